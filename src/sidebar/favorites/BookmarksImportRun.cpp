/*
 * Runs one import on a pool thread and brings its summary back as a signal on the owner's thread.
 * A watcher emits finished when the job ends; m_work tells start whether a job still runs and lets
 * the destructor wait for it.
 */
#include "sidebar/favorites/BookmarksImportRun.h"

#include "sidebar/favorites/BookmarksImport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

BookmarksImportRun::BookmarksImportRun(QObject* parent) : QObject(parent) {}

BookmarksImportRun::~BookmarksImportRun()
{
    // The flag must be set before the wait, or closing would last for the whole import. Reading
    // and parsing the file do not look at it, so the wait can still include them.
    m_cancel->store(true);
    m_work.waitForFinished();
}

bool BookmarksImportRun::isRunning() const
{
    return m_work.isRunning();
}

bool BookmarksImportRun::start(const QString& favorites, const QString& path)
{
    if (isRunning())
        return false;
    const bool big = QFileInfo(path).size() >= kBigFile;
    if (big)
        emit progress(tr("Importing favorites from %1").arg(QFileInfo(path).fileName()));
    // The worker reaches this object only through a guarded pointer and
    // queued calls; the destructor waits for it in any case.
    QPointer<BookmarksImportRun> self(this);
    auto cancel = m_cancel;
    m_work = QtConcurrent::run([self, cancel, favorites, path, big] {
        QElapsedTimer sinceTold;
        sinceTold.start();
        BookmarksImport::Progress progress;
        progress.cancel = cancel.get();
        if (big) {
            progress.step = [&](int done, int total) {
                if (sinceTold.elapsed() < kProgressEveryMs)
                    return;
                sinceTold.restart();
                const QString text =
                    BookmarksImportRun::tr("Importing favorites: %1 of %2").arg(done).arg(total);
                QMetaObject::invokeMethod(
                    self, [self, text] { if (self) emit self->progress(text); },
                    Qt::QueuedConnection);
            };
        }
        return BookmarksImport::summary(BookmarksImport::importFile(favorites, path, progress));
    });
    auto* watcher = new QFutureWatcher<QString>(this);
    // Connected before setFuture so that the end of a quick import is not missed. deleteLater
    // waits for the event loop, so the result can still be read after it.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        watcher->deleteLater();
        emit finished(watcher->result());
    });
    watcher->setFuture(m_work);
    return true;
}
