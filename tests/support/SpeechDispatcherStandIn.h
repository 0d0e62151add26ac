#pragma once
// A stand-in for the Speech Dispatcher daemon on a local socket, answering
// the SSIP commands the way the daemon does: every command succeeds, each
// message is queued and then reported begun and ended at once, as a
// synthesizer with nothing to say would. It keeps the text of every message.
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

class SpeechDispatcherStandIn : public QObject {
public:
    // Listens at path (a file name in a folder of the test's own).
    explicit SpeechDispatcherStandIn(const QString& path);
    ~SpeechDispatcherStandIn() override;

    // The value for SPEECHD_ADDRESS.
    QString address() const;
    // The text of every message spoken, in order.
    QStringList texts() const { return m_texts; }

private:
    struct Client;
    void readLines(Client& client);
    void send(Client& client, const QByteArray& data);

    QLocalServer m_server;
    QList<Client*> m_clients;
    QStringList m_texts;
    int m_lastMessage = 0;
};
