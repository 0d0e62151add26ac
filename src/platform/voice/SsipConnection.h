#pragma once
#include "platform/voice/SpeechDispatcherAddress.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QIODevice;
class QProcess;

// One connection to a Speech Dispatcher daemon, speaking SSIP without
// blocking: the socket is read and written from the event loop. One
// command is in flight at a time (SSIP is synchronous), and its answer must
// come within the deadline. Event notifications (7xx) may come between
// answers and are reported as they arrive.
//
// Anything that breaks the exchange ends the connection and is reported
// once through broken(): no answer within the deadline, an answer nobody
// asked for (the two sides are out of step), a line that is not SSIP, or
// the socket failing or closing.
class SsipConnection : public QObject {
    Q_OBJECT
public:
    explicit SsipConnection(std::chrono::milliseconds deadline, QObject* parent = nullptr);
    ~SsipConnection() override;

    // Connects; mayStartDaemon runs the address's spawn command once when
    // nobody listens yet, then tries again. Ends in opened() or broken().
    void open(const SpeechDispatcherAddress& address, bool mayStartDaemon);
    // Ends the connection without a report.
    void close();
    bool isOpen() const { return m_state == State::Open; }
    // A command or message text has been sent and its answer not yet come.
    bool isAwaitingAnswer() const { return m_awaiting; }

    // Sends one command line (without its line end). Call only while open
    // and not awaiting an answer.
    void send(const QByteArray& command);
    // Sends the text of a message after SPEAK was answered: line ends as
    // CR LF, a dot doubled at the start of a line, then the closing dot line.
    void sendText(const QString& text);

    // The escaped form sendText writes, closing dot line included.
    static QByteArray messageData(const QString& text);

signals:
    void opened();
    // The answer to the command in flight: its code and the text of each
    // line after the code ("225-21", "225 OK MESSAGE QUEUED" give "21" and
    // "OK MESSAGE QUEUED").
    void answered(int code, const QList<QByteArray>& lines);
    // A message began to be spoken (event 701).
    void messageBegan(qint64 messageId);
    // A message ended or was cancelled (events 702 and 703).
    void messageEnded(qint64 messageId);
    void broken(const QString& reason);

private:
    enum class State { Closed, Connecting, Starting, Open };
    void connectSocket();
    void onConnected();
    void onSocketFailed(const QString& reason);
    void onReadyRead();
    void handleLine(const QByteArray& line);
    void handleEvent(int code, const QList<QByteArray>& lines);
    void write(const QByteArray& bytes);
    void fail(const QString& reason);
    void startDaemon();

    std::chrono::milliseconds m_deadline;
    SpeechDispatcherAddress m_address;
    bool m_mayStartDaemon = false;
    State m_state = State::Closed;
    QIODevice* m_socket = nullptr;
    QPointer<QProcess> m_starter;
    QTimer m_timer;  // the deadline of whatever is awaited
    QByteArray m_buffer;
    bool m_awaiting = false;
    // The lines of a reply or event read so far ("NNN-..." continuation lines).
    int m_partCode = 0;
    QList<QByteArray> m_parts;
};
