#include "pane/downloads/DownloadNotes.h"

#include "platform/web/BrowserControl.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>

namespace {
bool isPdf(const QString& path, const QString& mimeType)
{
    if (mimeType == QLatin1String("application/pdf"))
        return true;
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/pdf"));
}
} // namespace

DownloadNotes::DownloadNotes(BrowserControl& browser, QObject* parent)
    : QObject(parent), m_browser(browser)
{
    connect(&browser, &BrowserControl::fileDownloadBegan, this,
            [this](const QString& name) { emit note(QStringLiteral("Downloading ") + name); });
    connect(&browser, &BrowserControl::fileDownloadProgressed, this,
            [this](const QString& name, int percent) {
                if (m_progressTold)
                    emit note(QStringLiteral("%1: %2 percent").arg(name).arg(percent));
            });
    connect(&browser, &BrowserControl::fileDownloadCompleted, this,
            [this](const QString& name, const QString& path, const QString& mimeType) {
                m_lastPath = path;
                if (isPdf(path, mimeType)) {
                    emit note(QStringLiteral("Download complete: ") + name);
                    emit documentDue(path);
                    return;
                }
                emit note(QStringLiteral("Download complete: %1. Ctrl+Shift+O opens it").arg(name));
            });
    connect(&browser, &BrowserControl::fileDownloadFailed, this,
            [this](const QString& name, const QString& reason) {
                emit note(QStringLiteral("Download failed: %1: %2").arg(name, reason));
            });
    connect(&browser, &BrowserControl::fileDownloadCancelled, this,
            [this](const QString& name) { emit note(QStringLiteral("Download cancelled: ") + name); });
    connect(&browser, &BrowserControl::localFileAsked, this, [this](const QString& path) {
        if (isPdf(path, QString()))
            emit documentDue(path);
        else
            emit note(QStringLiteral("Download refused: %1: it is a file on this computer")
                          .arg(QFileInfo(path).fileName()));
    });
    connect(&browser, &BrowserControl::downloadRefused, this,
            [this](const QString& name, const QString& reason) {
                emit note(reason.isEmpty() ? QStringLiteral("Download refused: ") + name
                                           : QStringLiteral("Download refused: %1: %2").arg(name, reason));
            });
}

void DownloadNotes::setProgressTold(bool told)
{
    m_progressTold = told;
    emit answer(told ? QStringLiteral("Download progress on") : QStringLiteral("Download progress off"));
}

QString DownloadNotes::underWay() const
{
    QStringList parts;
    for (const PageDownloads::UnderWay& download : m_browser.downloadsUnderWay()) {
        parts << (download.percent < 0
                      ? QStringLiteral("Downloading ") + download.name
                      : QStringLiteral("Downloading %1, %2 percent").arg(download.name).arg(download.percent));
    }
    return parts.join(QStringLiteral(", "));
}

void DownloadNotes::openLast()
{
    if (m_lastPath.isEmpty() || !QFileInfo::exists(m_lastPath)) {
        emit answer(QStringLiteral("No download to open"));
        return;
    }
    emit answer(QStringLiteral("Opening ") + QFileInfo(m_lastPath).fileName());
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_lastPath));
}
