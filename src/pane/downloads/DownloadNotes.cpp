/*
 * Turns the browser's download signals into sentences for the user. Events go out as note(),
 * replies to a key as answer(), and PDF files as documentDue(). The last completed path is kept
 * for openLast(). The browser is held by reference and must outlive this object.
 */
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
    // The reported type settles it first; otherwise Qt judges by the file's name and content, and
    // inherits() also accepts types derived from PDF.
    if (mimeType == QLatin1String("application/pdf"))
        return true;
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/pdf"));
}
} // namespace

DownloadNotes::DownloadNotes(BrowserControl& browser, QObject* parent)
    : QObject(parent), m_browser(browser)
{
    connect(&browser, &BrowserControl::fileDownloadBegan, this,
            [this](const QString& name) { emit note(tr("Downloading %1").arg(name)); });
    connect(&browser, &BrowserControl::fileDownloadProgressed, this,
            [this](const QString& name, int percent) {
                // Checked at each signal, so switching progress on or off works in the middle of a
                // download.
                if (m_progressTold)
                    emit note(tr("%1: %2 percent").arg(name, QString::number(percent)));
            });
    connect(&browser, &BrowserControl::fileDownloadCompleted, this,
            [this](const QString& name, const QString& path, const QString& mimeType) {
                // Kept before the PDF branch returns, so openLast() can open a PDF as well.
                m_lastPath = path;
                if (isPdf(path, mimeType)) {
                    emit note(tr("Download complete: %1").arg(name));
                    emit documentDue(path);
                    return;
                }
                emit note(tr("Download complete: %1. Ctrl+Shift+O opens it").arg(name));
            });
    connect(&browser, &BrowserControl::fileDownloadFailed, this,
            [this](const QString& name, const QString& reason) {
                // Both places are filled in one arg() call. Chained calls would take the "%2" in a
                // file named "a%2b.zip" for a marker and put the reason there too.
                emit note(tr("Download failed: %1: %2").arg(name, reason));
            });
    connect(&browser, &BrowserControl::fileDownloadCancelled, this,
            [this](const QString& name) { emit note(tr("Download cancelled: %1").arg(name)); });
    connect(&browser, &BrowserControl::localFileAsked, this, [this](const QString& path) {
        // No type comes with a local file, so isPdf() goes by the file alone.
        if (isPdf(path, QString()))
            emit documentDue(path);
        else
            emit note(tr("Download refused: %1: it is a file on this computer")
                          .arg(QFileInfo(path).fileName()));
    });
    connect(&browser, &BrowserControl::downloadRefused, this,
            [this](const QString& name, const QString& reason) {
                emit note(reason.isEmpty() ? tr("Download refused: %1").arg(name)
                                           : tr("Download refused: %1: %2").arg(name, reason));
            });
}

void DownloadNotes::setProgressTold(bool told)
{
    m_progressTold = told;
    emit answer(told ? tr("Download progress on") : tr("Download progress off"));
}

QString DownloadNotes::underWay() const
{
    QStringList parts;
    for (const PageDownloads::UnderWay& download : m_browser.downloadsUnderWay()) {
        // A negative percent means the progress is not known: -1 gives "Downloading a.zip", 40
        // gives "Downloading a.zip, 40 percent".
        parts << (download.percent < 0
                      ? tr("Downloading %1").arg(download.name)
                      : tr("Downloading %1, %2 percent").arg(download.name, QString::number(download.percent)));
    }
    return parts.join(QStringLiteral(", "));
}

void DownloadNotes::openLast()
{
    // The file may have been moved or deleted since it was completed, so a remembered path is not
    // enough.
    if (m_lastPath.isEmpty() || !QFileInfo::exists(m_lastPath)) {
        emit answer(tr("No download to open"));
        return;
    }
    emit answer(tr("Opening %1").arg(QFileInfo(m_lastPath).fileName()));
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_lastPath));
}
