/*
 * Takes a PDF's text out on a worker thread and hands it to the browser as HTML. Each read gets a
 * number from m_reads, and a result is shown only while its number is still the latest.
 */
#include "pane/reading/DocumentReading.h"

#include "platform/documents/PdfPage.h"
#include "platform/documents/PdfText.h"
#include "platform/web/BrowserControl.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

DocumentReading::DocumentReading(BrowserControl& browser, QObject* parent)
    : QObject(parent), m_browser(browser)
{
}

bool DocumentReading::isDocument(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile()
        && QMimeDatabase().mimeTypeForFile(file).inherits(QStringLiteral("application/pdf"));
}

void DocumentReading::read(const QString& path)
{
    const quint64 reading = ++m_reads;
    emit this->reading(tr("Reading %1").arg(QFileInfo(path).fileName()));
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, path, reading] {
        watcher->deleteLater();
        // Reading A (1) and then B (2) leaves m_reads at 2, so A's result is dropped whenever it
        // ends; its watcher is already due for deletion by then.
        if (reading != m_reads)
            return;
        m_browser.showDocument(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()),
                               watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([path] { return PdfPage::html(PdfText::read(path)); }));
}
