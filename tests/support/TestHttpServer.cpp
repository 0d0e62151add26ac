/*
 * Answers HTTP requests from tables of routes and folders, entirely through socket and timer
 * signals on the event loop. A connection's bytes are gathered in onReadyRead until the blank line
 * that ends the headers, then respond looks the target up and picks how the body goes out: at
 * once, cut short, in timed slices, generated on demand or without end. Paths on hold are parked
 * in m_waiting and pass through respond again on release. A socket deletes itself once
 * disconnected, so code that keeps one beyond the current call holds it in a QPointer.
 */
#include "TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
constexpr int kSlices = 10;
constexpr qsizetype kMaxHeader = 64 * 1024;
constexpr qint64 kSlice = 256 * 1024;   // of a generated body

// The length is what the client is told to expect, not what is sent: a cut route declares its full
// body size here and then sends less, which is how the client can notice the loss.
QByteArray header(int status, const QByteArray& reason, const QByteArray& contentType,
                  qsizetype length, const QList<QByteArray>& extra = {})
{
    QByteArray lines;
    for (const QByteArray& line : extra)
        lines += line + "\r\n";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n"
           "Content-Type: " + contentType + "\r\n"
           "Content-Length: " + QByteArray::number(length) + "\r\n"
           + lines +
           "Cache-Control: no-store\r\n"
           "Connection: close\r\n\r\n";
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Closes gracefully: bytes already queued are still written before the connection ends, unlike
// abort(), which discards them. The disconnected signal then deletes the socket.
void finish(QTcpSocket* socket)
{
    socket->disconnectFromHost();
}

QByteArray contentTypeOf(const QString& path)
{
    static const QHash<QString, QByteArray> types{
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"},
        {"css", "text/css"}, {"js", "text/javascript"}, {"json", "application/json"},
        {"png", "image/png"}, {"svg", "image/svg+xml"}, {"txt", "text/plain; charset=utf-8"},
        {"xml", "application/xml"}};
    const QString suffix = path.section(u'.', -1).toLower();
    // Suffixes match in any letter case; a name without a known one, such as "data.bin", is sent
    // as plain bytes.
    return types.value(suffix, "application/octet-stream");
}
} // namespace

QByteArray TestHttpServer::htmlPage(const QString& title, const QString& body)
{
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the title
    // stays as written. Neither text is HTML-escaped.
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::route(const QString& path, const QByteArray& body,
                           const QByteArray& contentType, int delayMs)
{
    m_routes.insert(path, Route{contentType, body, delayMs});
}

void TestHttpServer::route(const QString& path, const Response& response)
{
    Route r{response.contentType, response.body, response.delayMs};
    r.status = response.status;
    r.headers = response.headers;
    r.cutAfter = response.cutAfter;
    // Inserting replaces an earlier route for the same path, so a test can change an answer
    // between requests.
    m_routes.insert(path, r);
}

void TestHttpServer::routeNeverEnding(const QString& path, const QByteArray& start,
                                      const QByteArray& contentType)
{
    Route r{contentType, start, 0};
    // This flag is tested before the other kinds of route, and its answer carries no
    // Content-Length, so the client cannot tell that the body is complete.
    r.neverEnding = true;
    m_routes.insert(path, r);
}

void TestHttpServer::routeGenerated(const QString& path, qint64 size, const QByteArray& contentType)
{
    Route r{contentType, {}, 0};
    // Zero or more marks the route as generated, so a size of 0 still takes that branch and sends
    // an empty body.
    r.generatedSize = size;
    m_routes.insert(path, r);
}

bool TestHttpServer::routeFile(const QString& path, const QString& filePath,
                               const QByteArray& contentType)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The content is read once, now; later changes to the file don't show, unlike files under
    // serveFolder.
    route(path, f.readAll(), contentType);
    return true;
}

void TestHttpServer::hold(const QString& path)
{
    m_held.append(path);
}

void TestHttpServer::release(const QString& path)
{
    m_held.removeAll(path);
    // The list is emptied before the loop because respond appends to m_waiting again for requests
    // whose own path is still held. Sockets that closed while waiting have become null and are
    // skipped.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& [socket, target] : waiting) {
        if (socket)
            respond(socket, target);
    }
}

void TestHttpServer::serveFolder(const QString& prefix, const QString& folder)
{
    m_folders.insert(prefix, folder);
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl TestHttpServer::url(const QString& path, const QString& host) const
{
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(host);
    u.setPort(port());
    // The query is split off first, since setPath would encode a "?" as part of the path.
    const int q = path.indexOf(u'?');
    u.setPath(q < 0 ? path : path.left(q));
    if (q >= 0)
        u.setQuery(path.mid(q + 1));
    return u;
}

int TestHttpServer::requestCount(const QString& path) const
{
    int n = 0;
    // "/a" counts "/a" and "/a?x=1" but not "/ab". A held request counts only once it is released.
    for (const QString& t : m_requests)
        if (t == path || t.startsWith(path + u'?'))
            ++n;
    return n;
}

void TestHttpServer::onConnection()
{
    // One signal may stand for several pending connections, so the queue is drained.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    // One request per connection: the response closes it.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // Headers may arrive in pieces; what came earlier is kept in a property of the socket and
    // joined with the new bytes.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxHeader)
            socket->abort();
        else
            socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2) {
        socket->write(header(400, "Bad Request", "text/plain", 0));
        finish(socket);
        return;
    }
    respond(socket, QString::fromLatin1(requestLine.at(1)));
}

void TestHttpServer::respond(QTcpSocket* socket, const QString& target)
{
    const QString path = target.left(target.indexOf(u'?'));
    // Checked before the request is recorded, so that a parked request is listed and signalled
    // once, when it is really answered.
    if (m_held.contains(path)) {
        m_waiting.append({socket, target});
        return;
    }
    m_requests.append(target);
    // Emitted before the lookup, so a directly connected slot can still add or change the route
    // for this very request.
    emit requested(target);
    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd()) {
        for (auto f = m_folders.constBegin(); f != m_folders.constEnd(); ++f) {
            if (!path.startsWith(f.key()))
                continue;
            // Decoding comes before the ".." check so that "%2e%2e" is caught too. The check
            // compares whole steps: "a..b" passes.
            const QString relative = QUrl::fromPercentEncoding(path.mid(f.key().size()).toUtf8());
            if (relative.split(u'/').contains(QStringLiteral("..")))
                break;
            QFile file(f.value() + u'/' + relative);
            if (!file.open(QIODevice::ReadOnly))
                break;
            const QByteArray body = file.readAll();
            socket->write(header(200, "OK", contentTypeOf(relative), body.size()) + body);
            finish(socket);
            return;
        }
        const QByteArray body = "Not found";
        socket->write(header(404, "Not Found", "text/plain", body.size()) + body);
        finish(socket);
        return;
    }
    if (it->neverEnding) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + it->contentType
                      + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + it->body);
        dripForever(socket);
        return;
    }
    if (it->generatedSize >= 0) {
        socket->write(header(200, "OK", it->contentType, it->generatedSize));
        generate(socket, it->generatedSize);
        return;
    }
    socket->write(header(it->status, reasonOf(it->status), it->contentType, it->body.size(), it->headers));
    const bool cut = it->cutAfter >= 0;
    const QByteArray sent = cut ? it->body.left(it->cutAfter) : it->body;
    if (it->delayMs <= 0) {
        socket->write(sent);
        if (cut) {
            // abort() drops unsent bytes, so the partial body is first pushed to the system.
            socket->flush();
            socket->abort();
            return;
        }
        finish(socket);
        return;
    }
    trickle(socket, sent, it->delayMs, cut);
}

void TestHttpServer::trickle(QTcpSocket* socket, const QByteArray& body, int delayMs, bool cut)
{
    // The body goes out in kSlices parts, the last one at delayMs.
    auto timer = new QTimer(socket);
    // The counters are shared because the lambda's captures are const, yet both must advance from
    // one tick to the next.
    auto sent = std::make_shared<int>(0);
    auto slice = std::make_shared<int>(0);
    timer->setInterval(std::max(1, delayMs / kSlices));
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [guard, timer, body, sent, slice, cut] {
        if (!guard)
            return;
        ++*slice;
        // With 25 bytes and delayMs 1000, ticks come every 100 ms and upTo runs 2, 5, 7 and so on
        // to 25. Computing from the whole size avoids adding up rounding losses; a body under ten
        // bytes has ticks that send nothing.
        const qsizetype upTo = *slice >= kSlices ? body.size() : body.size() * *slice / kSlices;
        if (upTo > *sent) {
            guard->write(body.mid(*sent, upTo - *sent));
            *sent = int(upTo);
        }
        if (*slice >= kSlices) {
            timer->stop();
            if (cut) {
                guard->flush();
                guard->abort();
                return;
            }
            finish(guard);
        }
    });
    timer->start();
}

void TestHttpServer::dripForever(QTcpSocket* socket)
{
    // Owned by the socket, so the dripping stops when the client disconnects and the socket is
    // deleted.
    auto timer = new QTimer(socket);
    timer->setInterval(200);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [guard] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            guard->write(" ");
    });
    timer->start();
}

void TestHttpServer::generate(QTcpSocket* socket, qint64 size)
{
    // Another slice goes out whenever the last one has been taken.
    auto left = std::make_shared<qint64>(size);
    const QByteArray slice(kSlice, 'x');
    QPointer<QTcpSocket> guard(socket);
    auto more = [guard, left, slice] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        if (*left <= 0) {
            finish(guard);
            return;
        }
        // Waits while more than one slice is unsent, which keeps the queue at two slices at most
        // however large the body is.
        if (guard->bytesToWrite() > kSlice)
            return;
        // The last slice may be short: 600 KiB goes out as 256, 256 and 88 KiB.
        const qint64 n = std::min(*left, kSlice);
        *left -= n;
        guard->write(slice.constData(), n);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    // The first call starts the chain; after it, each bytesWritten signal asks for more, and the
    // one that finds nothing left closes the connection.
    more();
}
