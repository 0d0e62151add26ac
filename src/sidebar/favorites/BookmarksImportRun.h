#pragma once
#include <QFuture>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

// One import of a bookmarks file at a time, on a worker thread, so a big
// or hostile file never holds the window. A big file's import says how far
// it has come every few seconds. The worker touches only the files; what
// it has to tell comes back through the signals, on the owner's thread.
class BookmarksImportRun : public QObject {
    Q_OBJECT
public:
    // Files from this size on have their progress told.
    static constexpr qint64 kBigFile = qint64(1) << 20;
    static constexpr int kProgressEveryMs = 5000;

    explicit BookmarksImportRun(QObject* parent = nullptr);
    // Stops the import at its next entry and waits for it.
    ~BookmarksImportRun() override;

    bool isRunning() const;
    // Starts importing the file at path into favorites; false, and nothing
    // started, while an import is running.
    bool start(const QString& favorites, const QString& path);

signals:
    // Where a big file's import has come, as the user hears it.
    void progress(const QString& text);
    // The import's summary (BookmarksImport::summary).
    void finished(const QString& summary);

private:
    QFuture<QString> m_work;
    std::shared_ptr<std::atomic_bool> m_cancel = std::make_shared<std::atomic_bool>(false);
};
