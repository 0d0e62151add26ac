#include "platform/web/SnapshotRead.h"

#include "platform/web/PageScripts.h"
#include "platform/web/SnapshotJson.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QtConcurrent/QtConcurrentRun>
#include <vector>

namespace {
// A snapshot that has not come back by then (a page whose scripts hang the
// renderer) is given up: the caller gets an invalid snapshot.
constexpr int kSnapshotTimeoutMs = 20000;
using SnapshotRead::kInlineLinks;
using SnapshotRead::kLinkParts;
// A page read at its load's end has at most this many elements and links
// (a long article: a page of many links reads as fast after its load), and
// no text longer than this goes through the channel (a megabyte holds the
// window about 10 ms there).
constexpr int kMostElementsReadAtLoad = 50000;
constexpr int kMostLinksReadAtLoad = 4096;
constexpr qsizetype kMostCharsSentAtLoad = 1 << 20;
// A longer list is put together on a worker.
constexpr qsizetype kLinksJoinedAtOnce = 32768;

const QString& wholeScript()
{
    static const QString script = PageScripts::snapshot();
    return script;
}

const QString& headScript()
{
    static const QString script = PageScripts::snapshotHead(kInlineLinks);
    return script;
}

// Makes a snapshot on a worker thread and hands it to done on the interface
// thread. The watcher outlives its caller until the work is done: one
// deleted while its future still runs can be sent the result after it went.
template <typename Work>
void offThread(Work work, SnapshotRead::Done done)
{
    auto* watcher = new QFutureWatcher<DocumentSnapshot>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
        const DocumentSnapshot snapshot = watcher->result();
        watcher->deleteLater();
        done(snapshot);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}
} // namespace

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

void SnapshotRead::read(QWebEnginePage& page, const QString& textScript, bool withElementMap,
                        QObject* context, Done done, TextFirst textFirst,
                        std::optional<SentReading> sent)
{
    // Reads answered in the order asked: the title and body text first, then
    // everything else. The snapshot is given once all are in, or empty at
    // the time limit. With the element map, the rest is one read, parsed
    // once the text is in (the page's elements are placed in that text).
    // Without it, the rest comes as a head and the parts of a long list of
    // links, each parsed on a worker as it comes while the next is read.
    struct Read {
        bool answered = false;
        bool textIn = false;     // the text's read has answered
        bool textRead = false;   // ...with a title and a text
        bool cut = false;        // ...cut at their bounds
        QString title;
        QString bodyText;
        std::optional<QString> restJson;                       // with the map
        std::optional<DocumentSnapshot> head;                  // without it
        std::vector<std::optional<QVector<ElementInfo>>> linkParts;
    };
    auto read = std::make_shared<Read>();
    QPointer<QObject> self(context);
    auto finish = [read, done, self](const DocumentSnapshot& snapshot) {
        if (read->answered)
            return;
        read->answered = true;
        if (self)
            done(snapshot);
    };
    // The title and text read apart take the place of the snapshot's own.
    auto withText = [read](DocumentSnapshot snapshot) {
        if (snapshot.valid && read->textRead) {
            snapshot.title = read->title;
            snapshot.nameProp = read->title;
            snapshot.readInPart = read->cut;
            snapshot.bodyText = read->bodyText;
        }
        return snapshot;
    };
    // Nothing arrives after the context has gone.
    auto parseWhenBothIn = [self, read, finish, withText] {
        if (!read->textIn || !read->restJson)
            return;
        if (read->restJson->isNull()) {
            finish(DocumentSnapshot{});
            return;
        }
        parseOffThread(*read->restJson,
                       read->textRead ? std::optional<QString>(read->bodyText) : std::nullopt,
                       [finish, self, withText](const DocumentSnapshot& snapshot) {
                           if (self)
                               finish(withText(snapshot));
                       });
    };
    auto joinWhenAllIn = [read, finish, withText] {
        if (read->answered || !read->textIn || !read->head)
            return;
        for (const auto& part : read->linkParts)
            if (!part)
                return;
        qsizetype count = read->head->links.size();
        for (const auto& part : read->linkParts)
            count += part->size();
        auto join = [head = std::move(*read->head), parts = std::move(read->linkParts), count]() mutable {
            head.links.reserve(count);
            for (auto& part : parts)
                head.links.append(std::move(*part));
            return std::move(head);
        };
        read->head.reset();
        read->linkParts.clear();
        if (count <= kLinksJoinedAtOnce) {
            finish(withText(join()));
            return;
        }
        // A hundred thousand links take the window tens of milliseconds to
        // put together: that is done on a worker too.
        offThread(std::move(join), [finish, withText](const DocumentSnapshot& snapshot) {
            finish(withText(snapshot));
        });
    };
    // The answers, each as its script returns it.
    auto textAnswered = [self, read, textFirst, parseWhenBothIn, joinWhenAllIn,
                         withElementMap](const QVariant& result) {
        if (!self || read->answered)
            return;
        const QVariantList parts = result.toList();
        if (parts.size() == 3 && parts[0].typeId() == QMetaType::QString
            && parts[1].typeId() == QMetaType::QString) {
            read->title = parts[0].toString().left(SnapshotJson::kMaxTitle);
            read->bodyText = parts[1].toString().left(SnapshotJson::kMaxPageText);
            read->cut = parts[2].toBool();
            read->textRead = true;
            if (textFirst)
                textFirst(read->title, read->bodyText);
        }
        read->textIn = true;
        if (withElementMap)
            parseWhenBothIn();
        else
            joinWhenAllIn();
    };
    auto headAnswered = [self, read, finish, joinWhenAllIn](const QVariant& result) {
        if (!self || read->answered)
            return;
        if (result.typeId() != QMetaType::QString) {
            finish(DocumentSnapshot{});
            return;
        }
        parseOffThread(result.toString(), std::nullopt,
                       [self, read, finish, joinWhenAllIn](const DocumentSnapshot& head) {
                           if (!self)
                               return;
                           if (!head.valid) {
                               finish(DocumentSnapshot{});
                               return;
                           }
                           read->head = head;
                           joinWhenAllIn();
                       });
    };
    auto partAnswered = [self, read, joinWhenAllIn](int part, const QVariant& result) {
        if (!self || read->answered || size_t(part) >= read->linkParts.size())
            return;
        // A part that cannot be read adds no links.
        if (result.typeId() != QMetaType::QString) {
            read->linkParts[size_t(part)] = QVector<ElementInfo>{};
            joinWhenAllIn();
            return;
        }
        parseOffThread(result.toString(), std::nullopt,
                       [self, read, joinWhenAllIn, part](const DocumentSnapshot& links) {
                           if (!self || read->answered || size_t(part) >= read->linkParts.size())
                               return;
                           read->linkParts[size_t(part)] = links.links;
                           joinWhenAllIn();
                       });
    };
    auto wholeAnswered = [self, read, parseWhenBothIn](const QVariant& result) {
        if (!self || read->answered)
            return;
        read->restJson = result.typeId() == QMetaType::QString ? result.toString() : QString();
        parseWhenBothIn();
    };
    if (!withElementMap)
        read->linkParts.resize(kLinkParts);
    if (sent && (withElementMap ? sent->whole.has_value()
                                : sent->linkParts.size() == size_t(kLinkParts))) {
        // The page sent its reading already: it goes the same way a tick
        // later, as the answers of the scripts would.
        QTimer::singleShot(0, context, [sent = std::move(*sent), withElementMap, textAnswered,
                                        wholeAnswered, headAnswered, partAnswered] {
            textAnswered(QVariantList{sent.title, sent.bodyText, sent.cut});
            if (withElementMap) {
                wholeAnswered(*sent.whole);
                return;
            }
            headAnswered(sent.head);
            for (int part = 0; part < kLinkParts; ++part)
                partAnswered(part, sent.linkParts[size_t(part)]);
        });
    } else {
        page.runJavaScript(textScript, QWebEngineScript::ApplicationWorld, textAnswered);
        if (withElementMap) {
            page.runJavaScript(wholeScript(), QWebEngineScript::ApplicationWorld, wholeAnswered);
        } else {
            page.runJavaScript(headScript(), QWebEngineScript::ApplicationWorld, headAnswered);
            for (int part = 0; part < kLinkParts; ++part)
                page.runJavaScript(PageScripts::linkPart(part, kLinkParts),
                                   QWebEngineScript::ApplicationWorld,
                                   [partAnswered, part](const QVariant& result) {
                                       partAnswered(part, result);
                                   });
        }
    }
    QTimer::singleShot(kSnapshotTimeoutMs, context, [finish] { finish(DocumentSnapshot{}); });
}
