#pragma once
// A stand-in for the Speech Dispatcher daemon on a UNIX socket, answering
// SSIP the way the daemon does: it reads one CR LF line at a time, answers
// each command with the daemon's codes and texts, takes SPEAK data up to the
// lone dot line (undoing the dot-stuffing), answers an empty message with
// "227 OK MESSAGE CANCELED", numbers messages and clients, and reports the
// events a client asked for ("702-<msg>", "702-<client>", "702 END").
//
// It "speaks" the messages of all clients one after another, each for the
// speaking time, honouring the priorities the way the daemon does for the
// ones that matter here: "message" queues, "text" (the daemon's default)
// cancels every earlier text message. What it received and what happened to
// each message is kept for the test.
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>

class QLocalSocket;

class StandInSpeechd : public QObject {
    Q_OBJECT
public:
    enum class Fate { Queued, Speaking, Ended, Cancelled };
    struct Message {
        int id = 0;
        int client = 0;
        QString text;      // line breaks as "\n"
        QString priority;  // as the client had set it
        int rate = 0;
        int pitch = 0;
        QString punctuation;  // "none" unless set
        int volume = 100;
        QString language;     // empty unless set
        Fate fate = Fate::Queued;
    };

    explicit StandInSpeechd(const QString& socketPath, QObject* parent = nullptr);
    ~StandInSpeechd() override;

    // "unix_socket:<path>", as SPEECHD_ADDRESS takes it.
    QString address() const;
    // How long each message is spoken; zero ends it at once.
    void setSpeakingTime(std::chrono::milliseconds time);
    // Off: reads everything and answers nothing, like a daemon stuck on its
    // audio output.
    void setAnswering(bool answering);
    // Off: takes every message and answers every command, but begins none
    // and reports nothing, like a daemon whose output module hangs.
    void setSpeaking(bool speaking) { m_speakingOn = speaking; }
    // The synthesis voices it lists: name and language.
    void setVoices(const QList<std::pair<QString, QString>>& voices) { m_voices = voices; }
    // Closes every client connection, as a daemon that went away.
    void dropClients();
    // Ends the message being spoken now.
    void endCurrent();

    const QList<Message>& messages() const { return m_messages; }
    // Texts of all messages received, in order.
    QStringList texts() const;
    QStringList textsWith(Fate fate) const;
    // Every command line received (message data excluded).
    const QStringList& commands() const { return m_commands; }
    int count(const QString& commandStart) const;
    // Lines of message data that are SSIP commands as a client writes them
    // ("CANCEL SELF", "SET SELF RATE 0"): a client that failed to end its
    // data before its next command.
    const QStringList& commandsInData() const { return m_commandsInData; }
    const QStringList& clientNames() const { return m_clientNames; }
    int connections() const { return m_nextClient - 1; }
    // Nothing queued or being spoken.
    bool isQuiet() const;

signals:
    // A command line came in (message data excluded).
    void commandReceived(const QString& line);
    // A message's data came in whole.
    void messageReceived(const QString& text);

private:
    QList<std::pair<QString, QString>> m_voices{{QStringLiteral("english"), QStringLiteral("en")}};
    struct Client;
    void accept();
    void read(Client* raw);
    void handleLine(Client* client, const QByteArray& line);
    QByteArray command(Client* client, const QByteArray& line);
    QByteArray endOfData(Client* client);
    void send(Client* client, const QByteArray& bytes);
    void event(int clientId, int code, int messageId, const char* what);
    void cancel(Message& message);
    void speakNext();
    void finishSpeaking();
    Client* clientById(int id) const;

    QLocalServer m_server;
    std::chrono::milliseconds m_speakingTime{0};
    bool m_answering = true;
    bool m_speakingOn = true;
    QList<std::shared_ptr<Client>> m_clients;
    QList<Message> m_messages;
    QStringList m_commands;
    QStringList m_commandsInData;
    QStringList m_clientNames;
    int m_nextClient = 1;
    int m_nextMessage = 1;
    int m_speaking = -1;  // index into m_messages
    QTimer m_speakTimer;
};

// A stand-in daemon on a socket in a folder of its own, ending each text as
// soon as it takes it.
struct InstantSpeechd {
    InstantSpeechd() { daemon.setSpeakingTime(std::chrono::milliseconds(0)); }
    QTemporaryDir dir;
    StandInSpeechd daemon{dir.filePath(QStringLiteral("speechd.sock"))};
};
