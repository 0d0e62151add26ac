#include "platform/LaunchChannel.h"

#include "platform/OpenablePage.h"
#include "platform/SettingsStore.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kHeader = QByteArrayLiteral("orlavo-open 1");
const QByteArray kOk = QByteArrayLiteral("ok\n");
const QByteArray kRefused = QByteArrayLiteral("refused\n");
const char* const kBuffer = "launchRequest";

// True when the peer runs as our own user, or the system cannot tell (the
// socket's permissions then keep other users out).
bool peerIsOurUser(QLocalSocket* peer)
{
#ifdef Q_OS_LINUX
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
#else
    Q_UNUSED(peer);
    return true;
#endif
}

// The pages of a complete request (none: one window with the home page);
// nothing when it is malformed in any way.
std::optional<QList<QUrl>> parseRequest(const QByteArray& request)
{
    QByteArrayList lines = request.split('\n');
    // A complete request ends in an empty line: "...\n\n" splits into two
    // empty pieces at its end.
    if (lines.size() < 3 || lines.takeFirst() != kHeader || !lines.takeLast().isEmpty()
        || !lines.takeLast().isEmpty() || lines.size() > LaunchChannel::kMaxPages)
        return std::nullopt;
    QList<QUrl> pages;
    for (const QByteArray& line : std::as_const(lines)) {
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (line.isEmpty() || !OpenablePage::isOpenable(url))
            return std::nullopt;
        pages.append(url);
    }
    return pages;
}

} // namespace

LaunchChannel::LaunchChannel(QObject* parent) : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LaunchChannel::accept);
}

LaunchChannel::~LaunchChannel() = default;

QString LaunchChannel::socketPath()
{
    const QByteArray settings = SettingsStore::filePath().toUtf8();
    const QByteArray id = QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(16);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("orlavo-2000-") + QString::fromLatin1(id));
}

bool LaunchChannel::listen()
{
    const QString path = socketPath();
    // The server makes its socket under a temporary name and renames it into
    // place, which would take the place of a serving copy's: ask first.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;   // another copy serves
    }
    // Nobody answers: at most a socket left by a copy that ended abruptly.
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

void LaunchChannel::accept()
{
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!peerIsOurUser(peer)) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        // A peer that does not finish its request in time is dropped.
        QTimer::singleShot(kRequestTime, peer, [peer] {
            peer->abort();
            peer->deleteLater();
        });
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
        if (peer->bytesAvailable() > 0)
            readRequest(peer);
    }
}

void LaunchChannel::readRequest(QLocalSocket* peer)
{
    QByteArray request = peer->property(kBuffer).toByteArray();
    request += peer->read(kMaxRequestBytes + 1 - request.size());
    if (request.size() > kMaxRequestBytes) {
        answer(peer, false);
        return;
    }
    peer->setProperty(kBuffer, request);
    if (!request.endsWith("\n\n"))
        return;   // not complete yet
    const std::optional<QList<QUrl>> pages = parseRequest(request);
    answer(peer, pages.has_value());
    if (pages)
        emit pagesRequested(*pages);
}

void LaunchChannel::answer(QLocalSocket* peer, bool ok)
{
    disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
    peer->write(ok ? kOk : kRefused);
    peer->flush();
    peer->disconnectFromServer();
}

bool LaunchChannel::handOver(const QList<QUrl>& pages, std::chrono::milliseconds timeout)
{
    if (pages.size() > kMaxPages)
        return false;
    QByteArray request = kHeader + '\n';
    for (const QUrl& page : pages)
        request += page.toEncoded(QUrl::FullyEncoded) + '\n';
    request += '\n';
    if (request.size() > kMaxRequestBytes)
        return false;

    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray reply;
    while (!reply.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        reply += socket.readAll();
    }
    return reply == kOk;
}
