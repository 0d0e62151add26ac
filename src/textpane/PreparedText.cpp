#include "textpane/PreparedText.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace {
// What the build hands to the interface thread. Touched there only: the
// build's last step runs there.
struct Outcome {
    QTextDocument* document = nullptr;
    bool ready = false;
    bool abandoned = false;   // nobody holds the prepared text any more
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiters;
};
}

struct PreparedText::State {
    QString text;
    QString shown;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    ~State()
    {
        // A document nobody took is deleted, now or as soon as it is built.
        if (outcome->ready)
            delete outcome->document;
        else
            outcome->abandoned = true;
    }
};

PreparedText PreparedText::build(const QString& text, const QString& shown, const QFont& font,
                                 const QTextOption& option)
{
    PreparedText prepared;
    prepared.m_state = std::make_shared<State>();
    prepared.m_state->text = text;
    prepared.m_state->shown = shown;
    QThread* home = QCoreApplication::instance()->thread();
    std::shared_ptr<Outcome> outcome = prepared.m_state->outcome;
    QtConcurrent::run([shown, font, option, home] {
        // QTextDocument is reentrant: this one is built here, then handed
        // to the interface thread. Undo is off while it is built: there is
        // nothing to undo in a text that was never shown.
        auto* doc = new QTextDocument;
        doc->setDefaultFont(font);
        doc->setDefaultTextOption(option);
        doc->setUndoRedoEnabled(false);
        QTextCursor(doc).insertText(shown);
        // What the text box does to every block when it is given a document
        // (a layout object, one line until laid out, the box's own kind of
        // document layout attached) is done here already, so that taking
        // the document over is quick.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            block.layout();
            block.setLineCount(1);
        }
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
        doc->setUndoRedoEnabled(true);
        doc->moveToThread(home);
        return doc;
    }).then(QCoreApplication::instance(), [outcome](QTextDocument* doc) {
        if (outcome->abandoned) {
            delete doc;
            return;
        }
        outcome->document = doc;
        outcome->ready = true;
        for (auto& [context, done] : std::exchange(outcome->waiters, {}))
            if (context)
                done();
    });
    return prepared;
}

const QString& PreparedText::text() const
{
    static const QString none;
    return m_state ? m_state->text : none;
}

const QString& PreparedText::shown() const
{
    static const QString none;
    return m_state ? m_state->shown : none;
}

bool PreparedText::isReady() const
{
    return m_state && m_state->outcome->ready && m_state->outcome->document;
}

void PreparedText::whenReady(QObject* context, std::function<void()> done) const
{
    if (!m_state)
        return;
    if (m_state->outcome->ready) {
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
        return;
    }
    m_state->outcome->waiters.emplace_back(context, std::move(done));
}

QTextDocument* PreparedText::document() const
{
    return isReady() ? m_state->outcome->document : nullptr;
}

QTextDocument* PreparedText::takeDocument() const
{
    if (!isReady())
        return nullptr;
    return std::exchange(m_state->outcome->document, nullptr);
}
