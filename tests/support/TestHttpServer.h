#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks. It listens on
// a port the system chooses and serves fixed routes from the UI thread's event
// loop. A route may trickle its body over a delay so that the page stays busy.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <utility>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    // A minimal HTML page with the given title and body markup.
    static QByteArray htmlPage(const QString& title, const QString& body);

    // Serves `body` at `path` ("/page.html"; the query part of a request is
    // ignored when matching). With delayMs > 0 the headers go out at once and
    // the body follows in slices over delayMs milliseconds.
    void route(const QString& path, const QByteArray& body,
               const QByteArray& contentType = "text/html; charset=utf-8", int delayMs = 0);
    // Requests for path wait unanswered until release(path): a page that is
    // slow to come for as long as the test needs.
    void hold(const QString& path);
    void release(const QString& path);
    // Serves a file's content; false when it cannot be read.
    bool routeFile(const QString& path, const QString& filePath,
                   const QByteArray& contentType = "text/html; charset=utf-8");

    // Serves every file under `folder` at `prefix` followed by its path in
    // the folder ("/doc/" + "library/stdtypes.html"), read when asked for,
    // with a content type by its suffix. A path with a ".." step is refused.
    void serveFolder(const QString& prefix, const QString& folder);

    quint16 port() const;
    // http://127.0.0.1:<port><path>; `host` may be "localhost" to make a
    // second origin on the same server.
    QUrl url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    // Every request line's target ("/path?query"), in arrival order.
    QStringList requests() const { return m_requests; }
    int requestCount(const QString& path) const;

signals:
    void requested(const QString& target);

private:
    struct Route {
        QByteArray contentType;
        QByteArray body;
        int delayMs = 0;
    };
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QString& target);
    void trickle(QTcpSocket* socket, const QByteArray& body, int delayMs);

    QTcpServer* m_server = nullptr;
    QHash<QString, Route> m_routes;
    QStringList m_held;
    QList<std::pair<QPointer<QTcpSocket>, QString>> m_waiting;
    QHash<QString, QString> m_folders;   // prefix -> folder
    QStringList m_requests;
};
