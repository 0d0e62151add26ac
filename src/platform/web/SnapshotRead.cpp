#include "platform/web/SnapshotRead.h"

#include "platform/web/PageScripts.h"
#include "platform/web/SnapshotJson.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {
using SnapshotRead::kInlineLinks;
using SnapshotRead::kLinkParts;
// A page read at its load's end has at most this many elements and links
// (a long article: a page of many links reads as fast after its load), and
// no text longer than this goes through the channel (a megabyte holds the
// window about 10 ms there).
constexpr int kMostElementsReadAtLoad = 50000;
constexpr int kMostLinksReadAtLoad = 4096;
constexpr qsizetype kMostCharsSentAtLoad = 1 << 20;
} // namespace

void SnapshotRead::offThread(std::function<DocumentSnapshot()> work, Done done)
{
    // The watcher outlives its caller until the work is done: one deleted
    // while its future still runs can be sent the result after it went.
    auto* watcher = new QFutureWatcher<DocumentSnapshot>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
        const DocumentSnapshot snapshot = watcher->result();
        watcher->deleteLater();
        done(snapshot);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void SnapshotRead::parseOffThread(QString json, std::optional<QString> bodyText, Done done)
{
    offThread(
        [json = std::move(json), bodyText = std::move(bodyText)] {
            return bodyText ? SnapshotJson::parseSnapshot(json.toUtf8(), *bodyText)
                            : SnapshotJson::parseSnapshot(json.toUtf8());
        },
        std::move(done));
}

QString SnapshotRead::atLoadScript(qsizetype maxTextChars, bool withElementMap)
{
    return PageScripts::loadReading(maxTextChars, SnapshotJson::kMaxTitle, kInlineLinks, kLinkParts,
                                    kMostElementsReadAtLoad, kMostLinksReadAtLoad,
                                    kMostCharsSentAtLoad, withElementMap);
}
