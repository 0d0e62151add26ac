#include "platform/web/PageDownloads.h"

#include "platform/web/DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>

namespace {
// Why a download failed, in the user's words. The engine's own text names
// some reasons wrongly (a body shorter than announced is "canceled by the
// user"), so the reasons the user can act on are named here.
QString failureReason(const QWebEngineDownloadRequest& request)
{
    using R = QWebEngineDownloadRequest;
    constexpr int kShorterThanAnnounced = 38;   // the engine's own reason, beyond Qt's list
    const int reason = int(request.interruptReason());
    if (reason == R::FileNoSpace)
        return PageDownloads::tr("the disk is full");
    if (reason == R::FileAccessDenied)
        return PageDownloads::tr("the folder cannot be written to");
    if (reason >= R::FileFailed && reason < R::NetworkFailed)
        return PageDownloads::tr("the file could not be written");
    if (reason >= R::NetworkFailed && reason < R::ServerFailed)
        return PageDownloads::tr("the connection failed");
    if (reason == kShorterThanAnnounced || reason == R::UserCanceled || reason == R::NoReason)
        return PageDownloads::tr("it broke off before the end");
    const QString engine = request.interruptReasonString();
    return engine.isEmpty() ? PageDownloads::tr("it broke off before the end") : engine;
}
} // namespace

PageDownloads::PageDownloads(QObject* parent) : QObject(parent) {}

PageDownloads::~PageDownloads()
{
    for (const Running& running : std::as_const(m_running)) {
        if (!running.request)
            continue;
        running.request->disconnect(this);
        running.request->cancel();
    }
}

void PageDownloads::setAskWhere(bool ask, AskWhere askWhere)
{
    m_askWhere = ask;
    m_askWhereFn = std::move(askWhere);
}

QString PageDownloads::downloadFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder;
}

QList<PageDownloads::UnderWay> PageDownloads::underWay() const
{
    QList<UnderWay> list;
    for (const Running& running : m_running)
        if (running.request)
            list.append({running.name, percentOf(running.request)});
    return list;
}

int PageDownloads::percentOf(const QWebEngineDownloadRequest* request) const
{
    const qint64 total = request->totalBytes();
    if (total <= 0)
        return -1;
    return int(std::clamp<qint64>(request->receivedBytes() * 100 / total, 0, 100));
}

// The engine resumes a download that broke off by asking again: it goes on
// where it was, as the same download. False for a download not running.
bool PageDownloads::resume(QWebEngineDownloadRequest* request)
{
    const auto resumed = m_running.find(request->id());
    if (resumed == m_running.end())
        return false;
    const QFileInfo target(resumed->path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    request->accept();
    if (resumed->request != request) {
        if (resumed->request)
            resumed->request->disconnect(this);
        resumed->request = request;
        watch(request);
    }
    return true;
}

// A download the user did not ask for is refused; the first few of a round
// are told.
void PageDownloads::refuseUnasked(QWebEngineDownloadRequest* request, const QString& name)
{
    request->cancel();
    constexpr qint64 kRoundMs = 10000;
    const bool sameRound = m_sinceUnaskedRefusal.isValid() && m_sinceUnaskedRefusal.elapsed() < kRoundMs;
    m_unaskedRefusals = sameRound ? m_unaskedRefusals + 1 : 1;
    m_sinceUnaskedRefusal.start();
    if (m_unaskedRefusals <= kMaxToldRefusals)
        emit refused(name, QString());
}

// Asks the user where to save, path proposed; false when the download is
// over (cancelled, or the page or this object gone meanwhile).
bool PageDownloads::askWhere(QWebEngineDownloadRequest* request, const QString& name, QString& path)
{
    // The question runs a loop of its own: the request stays ours
    // until this returns, and the page may have gone meanwhile.
    QPointer<QWebEngineDownloadRequest> guard(request);
    QPointer<PageDownloads> self(this);
    m_asking = true;
    const QString chosen = m_askWhereFn(path);
    if (!self)
        return false;
    m_asking = false;
    if (!guard)
        return false;
    if (chosen.isEmpty()) {
        request->cancel();
        emit cancelled(name);
        return false;
    }
    // The user chose this path, an existing file included (the dialog
    // asked before replacing it).
    path = chosen;
    return true;
}

void PageDownloads::take(QWebEngineDownloadRequest* request, bool userAsked)
{
    if (resume(request))
        return;
    const QString name = DownloadTarget::safeFileName(request->downloadFileName());
    if (!userAsked) {
        refuseUnasked(request, name);
        return;
    }
    if (request->url().isLocalFile()) {
        request->cancel();
        emit localFileAsked(request->url().toLocalFile());
        return;
    }
    if (m_asking) {
        request->cancel();
        emit refused(name, tr("another download is being asked about"));
        return;
    }
    if (m_running.size() >= kMaxAtOnce) {
        request->cancel();
        emit refused(name, tr("%1 downloads are under way").arg(kMaxAtOnce));
        return;
    }
    QSet<QString> reserved;
    for (const Running& running : std::as_const(m_running))
        reserved.insert(running.path);
    QString path = DownloadTarget::freePath(downloadFolder(), name, reserved);
    if (m_askWhere && m_askWhereFn && !askWhere(request, name, path))
        return;
    if (path.isEmpty()) {
        request->cancel();
        emit failed(name, tr("no free file name in the download folder"));
        return;
    }
    const QFileInfo target(path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    request->accept();
    follow(request, path);
}

void PageDownloads::follow(QWebEngineDownloadRequest* request, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    m_running.insert(request->id(), Running{request, name, path, 0});
    watch(request);
    emit began(name);
    // A small file may be in before anyone hears of it.
    onStateChanged(request);
}

void PageDownloads::watch(QWebEngineDownloadRequest* request)
{
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this, request] { onProgress(request); });
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            [this, request] { onStateChanged(request); });
}

void PageDownloads::onProgress(QWebEngineDownloadRequest* request)
{
    auto it = m_running.find(request->id());
    if (it == m_running.end())
        return;
    const int percent = percentOf(request);
    // Tenths only while it runs; its end is told by itself.
    const int tenths = std::min(percent / 10, 9);
    if (percent < 0 || tenths <= it->tenths)
        return;
    it->tenths = tenths;
    emit progressed(it->name, tenths * 10);
}

void PageDownloads::onStateChanged(QWebEngineDownloadRequest* request)
{
    const auto state = request->state();
    if (state != QWebEngineDownloadRequest::DownloadCompleted
        && state != QWebEngineDownloadRequest::DownloadCancelled
        && state != QWebEngineDownloadRequest::DownloadInterrupted)
        return;
    const auto it = m_running.find(request->id());
    if (it == m_running.end())
        return;
    const Running running = *it;
    m_running.erase(it);
    request->disconnect(this);
    if (state == QWebEngineDownloadRequest::DownloadCompleted) {
        emit completed(running.name, running.path, request->mimeType());
        return;
    }
    // What came of a download that did not end is not the file it names.
    if (QFileInfo(running.path).isFile() && !QFileInfo(running.path).isSymLink())
        QFile::remove(running.path);
    if (state == QWebEngineDownloadRequest::DownloadCancelled) {
        emit cancelled(running.name);
        return;
    }
    emit failed(running.name, failureReason(*request));
}
