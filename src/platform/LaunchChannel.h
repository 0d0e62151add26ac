#pragma once
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>
#include <chrono>

class QLocalSocket;

// Lets a second start of the program hand the pages it was asked to open to
// the copy already running with the same settings, which opens each of them
// in a new window: all windows then share one voice, as they do when opened
// from the File menu.
//
// The channel is a local socket in the user's runtime folder, named after
// the settings file, that only the same user may reach. The running copy
// also checks the peer's user where the system tells it, reads a bounded
// request for a bounded time, and takes nothing but openable page addresses:
// any malformed request is refused whole.
//
// The request: the line "orlavo-open 1", one encoded address per line (none
// asks for one window with the home page, as a start without an address
// does), and an empty line. The answer: "ok" or "refused", one line.
class LaunchChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPages = 64;
    static constexpr qint64 kMaxRequestBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds kRequestTime{3000};

    explicit LaunchChannel(QObject* parent = nullptr);
    ~LaunchChannel() override;

    // Starts serving. False when another running copy serves already, or
    // the socket cannot be made; a stale socket left by a crash is replaced.
    bool listen();
    bool isListening() const { return m_server.isListening(); }

    // Hands pages to the running copy (none: a window with the home page).
    // True when it took them; false when none runs, or it refused or did
    // not answer within timeout. Blocks.
    static bool handOver(const QList<QUrl>& pages, std::chrono::milliseconds timeout);

    // The socket's path for the current settings.
    static QString socketPath();

signals:
    // Each page in a window of its own; none: one window with the home page.
    void pagesRequested(const QList<QUrl>& pages);

private:
    void accept();
    void readRequest(QLocalSocket* peer);
    void answer(QLocalSocket* peer, bool ok);

    QLocalServer m_server;
};
