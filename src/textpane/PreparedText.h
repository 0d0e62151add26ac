#pragma once
#include <QFont>
#include <QString>
#include <QTextOption>
#include <functional>
#include <memory>

class QObject;
class QTextDocument;

// A long text made ready to be shown: the text box's document for it is
// built on a worker thread, so a page's text costs the window nothing
// until it is shown (see TextPane::prepareText).
class PreparedText {
public:
    PreparedText() = default;
    // Starts building, on a worker thread, a document that holds `shown`
    // in `font` and with `option` (the text box's own, so that taking the
    // document over changes nothing about its lines). `text` is the text
    // as it was given.
    static PreparedText build(const QString& text, const QString& shown, const QFont& font,
                              const QTextOption& option);

    bool isNull() const { return !m_state; }
    const QString& text() const;
    // The text as the document holds it.
    const QString& shown() const;
    // Built and not taken yet.
    bool isReady() const;
    // Runs done once the document is built (from the event loop, also when
    // it already is); nothing if context is gone by then.
    void whenReady(QObject* context, std::function<void()> done) const;
    // The built document, still owned by the prepared text; null when it is
    // not ready or was taken.
    QTextDocument* document() const;
    // Hands the built document over to the caller, who owns it from then
    // on; null when it is not ready or was taken before.
    QTextDocument* takeDocument() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
