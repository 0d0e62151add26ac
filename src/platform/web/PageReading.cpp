/*
 * Reads one page into a DocumentSnapshot, either by running scripts in it or from a reading the
 * page sent beforehand, and hands out the results by signals. The text is told as soon as it
 * comes; the rest is parsed off the thread and meets it in parseWhenBothIn (one script, with the
 * element map) or in joinWhenAllIn (a head and separate link parts). Answers may come in any
 * order, so the meeting point is tried again after each. Success, failure and timeout all end in
 * finish, which lets one snapshot out. readElementMap is a separate request with a signal of its
 * own.
 */
#include "platform/web/PageReading.h"

#include "platform/web/EngineTitle.h"
#include "platform/web/PageScripts.h"
#include "platform/web/SnapshotJson.h"
#include "platform/web/SnapshotRead.h"

#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {
// A snapshot that has not come back by then (a page whose scripts hang the
// renderer) is given up: the reader gets an invalid snapshot.
constexpr int kSnapshotTimeoutMs = 20000;
using SnapshotRead::kInlineLinks;
using SnapshotRead::kLinkParts;
// A longer list is put together on a worker.
constexpr qsizetype kLinksJoinedAtOnce = 32768;

const QString& wholeScript()
{
    // Built at the first call and kept, so later readings share the same text.
    static const QString script = PageScripts::snapshot();
    return script;
}

const QString& headScript()
{
    static const QString script = PageScripts::snapshotHead(kInlineLinks);
    return script;
}
} // namespace

PageReading::PageReading(QWebEnginePage* page, bool withElementMap, QObject* parent)
    : QObject(parent), m_page(page), m_withElementMap(withElementMap)
{
    // One empty slot for each part: an empty slot means not answered yet, while a filled one may
    // hold an empty list.
    if (!withElementMap)
        m_linkParts.resize(kLinkParts);
}

void PageReading::start(const QString& titleScript, const QString& textScript,
                        std::optional<SentReading> sent)
{
    if (sent && sentWhole(*sent)) {
        // The page sent its reading already: it goes the same way a tick
        // later, as the answers of the scripts would.
        QTimer::singleShot(0, this, [this, sent = std::move(*sent)] { replay(sent); });
    } else {
        runScripts(titleScript, textScript);
    }
    // Started on both ways and never stopped: when the reading has ended before, finish drops this
    // late call.
    QTimer::singleShot(kSnapshotTimeoutMs, this, [this] { finish(DocumentSnapshot{}); });
}

void PageReading::answerLater(const DocumentSnapshot& snapshot)
{
    QTimer::singleShot(0, this, [this, snapshot] { finish(snapshot); });
}

void PageReading::cancel()
{
    // Scripts and workers already started run on; their answers are dropped when they come back.
    m_cancelled = true;
}

bool PageReading::sentWhole(const SentReading& sent) const
{
    // The number of parts must match exactly, as replay reads one for each index.
    return m_withElementMap ? sent.whole.has_value() : sent.linkParts.size() == size_t(kLinkParts);
}

void PageReading::runScripts(const QString& titleScript, const QString& textScript)
{
    // Without a page no answer will come, and the timeout set in start ends the reading.
    if (!m_page)
        return;
    // The engine and the workers may answer after this object is gone, so their callbacks hold a
    // guarded pointer and not this.
    QPointer<PageReading> self(this);
    const auto run = [this](const QString& script, std::function<void(const QVariant&)> answered) {
        m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, std::move(answered));
    };
    run(titleScript, [self](const QVariant& result) {
        if (self)
            self->titleAnswered(result);
    });
    // A second source for the title, should the script be slow or fail; giveTitle keeps whichever
    // comes first.
    QTimer::singleShot(kEngineTitleAfterMs, this, [this] {
        const QString title = m_page ? engineTitle(*m_page) : QString();
        if (!title.isEmpty())
            giveTitle(Title{title, false, -1, m_page->url().toString()});
    });
    run(textScript, [self](const QVariant& result) {
        if (self)
            self->textAnswered(result);
    });
    if (m_withElementMap) {
        run(wholeScript(), [self](const QVariant& result) {
            if (self)
                self->wholeAnswered(result);
        });
        return;
    }
    run(headScript(), [self](const QVariant& result) {
        if (self)
            self->headAnswered(result);
    });
    for (int part = 0; part < kLinkParts; ++part)
        run(PageScripts::linkPart(part, kLinkParts), [self, part](const QVariant& result) {
            if (self)
                self->partAnswered(part, result);
        });
}

void PageReading::replay(const SentReading& sent)
{
    // The text goes first, so it is there when the rest is parsed. No titleRead is sent on this
    // way: the title comes with textRead.
    textAnswered(QVariantList{sent.title, sent.bodyText, sent.cut});
    if (m_withElementMap) {
        wholeAnswered(*sent.whole);
        return;
    }
    headAnswered(sent.head);
    for (int part = 0; part < kLinkParts; ++part)
        partAnswered(part, sent.linkParts[size_t(part)]);
}

void PageReading::titleAnswered(const QVariant& result)
{
    const QVariantList parts = result.toList();
    // An answer of another shape is passed over without ending the reading; the engine's title can
    // still take its place.
    if (parts.size() != 4 || parts[0].typeId() != QMetaType::QString)
        return;
    giveTitle(Title{parts[0].toString().left(SnapshotJson::kMaxTitle), parts[1].toBool(),
                    qMax<qsizetype>(0, parts[2].toLongLong()),
                    parts[3].toString().left(SnapshotJson::kMaxLongText)});
}

void PageReading::giveTitle(const Title& title)
{
    if (!open() || m_titled)
        return;
    m_titled = true;
    emit titleRead(title);
}

void PageReading::textAnswered(const QVariant& result)
{
    if (!open())
        return;
    const QVariantList parts = result.toList();
    if (parts.size() == 3 && parts[0].typeId() == QMetaType::QString
        && parts[1].typeId() == QMetaType::QString) {
        m_title = parts[0].toString().left(SnapshotJson::kMaxTitle);
        m_bodyText = parts[1].toString().left(SnapshotJson::kMaxPageText);
        m_cut = parts[2].toBool();
        m_textRead = true;
        emit textRead(m_title, m_bodyText);
        // A slot of textRead may have cancelled the reading, so this is asked again.
        if (!open())
            return;
    }
    // Set even when the answer was unusable: m_textIn says the wait is over, m_textRead that there
    // is a text to use. With the first alone, the snapshot keeps its own title and text.
    m_textIn = true;
    if (m_withElementMap)
        parseWhenBothIn();
    else
        joinWhenAllIn();
}

void PageReading::wholeAnswered(const QVariant& result)
{
    if (!open())
        return;
    // A null string marks an answer that is no text; an unset m_restJson means none has come yet.
    m_restJson = result.typeId() == QMetaType::QString ? result.toString() : QString();
    parseWhenBothIn();
}

void PageReading::headAnswered(const QVariant& result)
{
    if (!open())
        return;
    // Nothing can be joined without the head, so its failure ends the reading, unlike that of a
    // link part.
    if (result.typeId() != QMetaType::QString) {
        finish(DocumentSnapshot{});
        return;
    }
    QPointer<PageReading> self(this);
    SnapshotRead::parseOffThread(result.toString(), std::nullopt, [self](const DocumentSnapshot& head) {
        if (self)
            self->headParsed(head);
    });
}

void PageReading::headParsed(const DocumentSnapshot& head)
{
    if (!head.valid) {
        finish(DocumentSnapshot{});
        return;
    }
    m_head = head;
    joinWhenAllIn();
}

void PageReading::partAnswered(int part, const QVariant& result)
{
    // The slots are cleared once joined, so the range check also turns away a part that comes
    // after that.
    if (!open() || size_t(part) >= m_linkParts.size())
        return;
    // A part that cannot be read adds no links.
    if (result.typeId() != QMetaType::QString) {
        // The slot must still be filled, or the join would wait until the timeout.
        partParsed(part, {});
        return;
    }
    QPointer<PageReading> self(this);
    SnapshotRead::parseOffThread(result.toString(), std::nullopt,
                                 [self, part](const DocumentSnapshot& links) {
                                     if (self)
                                         self->partParsed(part, links.links);
                                 });
}

void PageReading::partParsed(int part, const QVector<ElementInfo>& links)
{
    if (!open() || size_t(part) >= m_linkParts.size())
        return;
    m_linkParts[size_t(part)] = links;
    joinWhenAllIn();
}

void PageReading::parseWhenBothIn()
{
    if (!m_textIn || !m_restJson)
        return;
    if (m_restJson->isNull()) {
        finish(DocumentSnapshot{});
        return;
    }
    QPointer<PageReading> self(this);
    // The worker gets the same text that withText later puts in the snapshot, so that the
    // elements' positions fit it.
    SnapshotRead::parseOffThread(*m_restJson,
                                 m_textRead ? std::optional<QString>(m_bodyText) : std::nullopt,
                                 [self](const DocumentSnapshot& snapshot) {
                                     if (self)
                                         self->finish(self->withText(snapshot));
                                 });
}

bool PageReading::allPartsIn() const
{
    for (const auto& part : m_linkParts)
        if (!part)
            return false;
    return true;
}

void PageReading::joinWhenAllIn()
{
    if (!open() || !m_textIn || !m_head || !allPartsIn())
        return;
    // Counted before the lists are moved away. A count of 32768 is still joined here, 32769 goes
    // to a worker.
    qsizetype count = m_head->links.size();
    for (const auto& part : m_linkParts)
        count += part->size();
    // Runs once, as it moves its lists out. The head's links come first, then the parts by index,
    // whatever order they were answered in.
    auto join = [head = std::move(*m_head), parts = std::move(m_linkParts), count]() mutable {
        head.links.reserve(count);
        for (auto& part : parts)
            head.links.append(std::move(*part));
        return std::move(head);
    };
    // A moved-from optional still counts as set. The reset keeps a later call from joining again,
    // since allPartsIn is true for an empty list of parts.
    m_head.reset();
    m_linkParts.clear();
    if (count <= kLinksJoinedAtOnce) {
        finish(withText(join()));
        return;
    }
    // A hundred thousand links take the window tens of milliseconds to put
    // together: that is done on a worker too.
    QPointer<PageReading> self(this);
    SnapshotRead::offThread(std::move(join), [self](const DocumentSnapshot& snapshot) {
        if (self)
            self->finish(self->withText(snapshot));
    });
}

DocumentSnapshot PageReading::withText(DocumentSnapshot snapshot) const
{
    // The title and text read apart take the place of the snapshot's own.
    if (snapshot.valid && m_textRead) {
        snapshot.title = m_title;
        snapshot.nameProp = m_title;
        snapshot.readInPart = m_cut;
        snapshot.bodyText = m_bodyText;
    }
    return snapshot;
}

void PageReading::finish(DocumentSnapshot snapshot)
{
    if (!open())
        return;
    // Set before the signal goes out, so that a slot calling back in finds the reading answered.
    m_answered = true;
    // A page that could not be read (its renderer gone: one nested too deep
    // brings it down) is read as far as the engine still knows it.
    if (!snapshot.valid && m_page)
        snapshot.title = engineTitle(*m_page);
    emit snapshotRead(snapshot);
}

void PageReading::readElementMap(const QString& script, const QString& bodyText)
{
    // Asks for m_cancelled and not open(), as the map may be wanted after the snapshot was given.
    // No timeout runs for it.
    if (!m_page || m_cancelled)
        return;
    QPointer<PageReading> self(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self, bodyText](const QVariant& result) {
                              if (self)
                                  self->elementMapAnswered(bodyText, result);
                          });
}

void PageReading::elementMapAnswered(const QString& bodyText, const QVariant& result)
{
    if (m_cancelled)
        return;
    // An empty map is sent, so whoever waits for it gets an answer.
    if (result.typeId() != QMetaType::QString) {
        emit elementMapRead({});
        return;
    }
    // Parsed and placed on a worker thread, as a snapshot is.
    QPointer<PageReading> self(this);
    SnapshotRead::parseOffThread(result.toString(), bodyText, [self](const DocumentSnapshot& map) {
        // The reading may have been cancelled while the worker was parsing.
        if (self && !self->m_cancelled)
            emit self->elementMapRead(map.elements);
    });
}
