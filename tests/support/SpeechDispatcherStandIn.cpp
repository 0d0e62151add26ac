/*
 * Serves SSIP over a local socket: each connection gets a Client, and readLines answers its lines
 * one by one. SPEAK switches that client to data mode, where lines are gathered until a lone dot;
 * the text is then stored and reported queued, begun and ended in one go. No timing or cancelling
 * is modelled, so CANCEL and STOP are merely acknowledged.
 */
#include "SpeechDispatcherStandIn.h"

#include <QLocalSocket>

struct SpeechDispatcherStandIn::Client {
    QLocalSocket* socket = nullptr;
    bool inData = false;
    QStringList data;
};

SpeechDispatcherStandIn::SpeechDispatcherStandIn(const QString& path)
{
    // A socket file left behind by an earlier run would make listen fail.
    QLocalServer::removeServer(path);
    m_server.listen(path);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            auto* client = new Client{socket};
            m_clients.append(client);
            connect(socket, &QLocalSocket::readyRead, this, [this, client] { readLines(*client); });
        }
    });
}

SpeechDispatcherStandIn::~SpeechDispatcherStandIn()
{
    // Frees only the Client records; the sockets are children of m_server and go with it.
    qDeleteAll(m_clients);
}

QString SpeechDispatcherStandIn::address() const
{
    return QStringLiteral("unix_socket:") + m_server.fullServerName();
}

void SpeechDispatcherStandIn::send(Client& client, const QByteArray& data)
{
    client.socket->write(data);
    client.socket->flush();
}

void SpeechDispatcherStandIn::readLines(Client& client)
{
    auto event = [&](int code, int id, const char* what) {
        // event(701, 3, "BEGIN") sends "701-3", "701-1" and "701 BEGIN". The 1 is the same client
        // id that the HISTORY reply gives to each connection.
        const QByteArray c = QByteArray::number(code);
        send(client, c + '-' + QByteArray::number(id) + "\r\n" + c + "-1\r\n" + c + ' ' + what + "\r\n");
    };
    // An incomplete line stays in the socket's buffer until the next readyRead.
    while (client.socket->canReadLine()) {
        QString line = QString::fromUtf8(client.socket->readLine());
        line.chop(line.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        if (client.inData) {
            if (line != QLatin1String(".")) {
                // A line starting with a dot is sent with the dot doubled.
                client.data << (line.startsWith(QLatin1String("..")) ? line.mid(1) : line);
                continue;
            }
            client.inData = false;
            m_texts << client.data.join(QLatin1Char('\n'));
            client.data.clear();
            // Ids start at 1 and are shared by all connections.
            const int id = ++m_lastMessage;
            send(client, "225-" + QByteArray::number(id) + "\r\n225 OK MESSAGE QUEUED\r\n");
            event(701, id, "BEGIN");
            event(702, id, "END");
            continue;
        }
        const QString command = line.toUpper();
        if (command == QLatin1String("SPEAK")) {
            client.inData = true;
            send(client, "230 OK RECEIVING DATA\r\n");
        } else if (command.startsWith(QLatin1String("HISTORY GET CLIENT_ID"))) {
            send(client, "245-1\r\n245 OK CLIENT ID SENT\r\n");
        } else if (command == QLatin1String("QUIT")) {
            send(client, "231 HAPPY HACKING\r\n");
        } else if (command.startsWith(QLatin1String("CANCEL")) || command.startsWith(QLatin1String("STOP"))) {
            send(client, "210 OK CANCELLED\r\n");
        } else {
            send(client, "200 OK\r\n");
        }
    }
}
