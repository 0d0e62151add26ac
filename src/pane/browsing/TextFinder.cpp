/*
 * Searches the text pane from the caret and speaks the line of the match. The event filter on the
 * editor turns the find keys into ask() or findAgain(), and both end in find(), which does the
 * search. They share the last text asked for; a text passed straight to find() does not replace
 * it.
 */
#include "pane/browsing/TextFinder.h"

#include "platform/Announcer.h"
#include "platform/MessageBox.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

TextFinder::TextFinder(TextPane& text, Announcer& announcer, QObject* parent)
    : QObject(parent), m_text(text), m_announcer(announcer)
{
    m_text.editor()->installEventFilter(this);
}

bool TextFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text.editor()
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    using C = KeyMap::Command;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyMap::Binding* b = KeyMap::find(*key, KeyMap::Scope::TextPane);
    if (!b || (b->command != C::Find && b->command != C::FindNext && b->command != C::FindPrevious))
        return false;
    // Qt sends this event ahead of the key press; accepting it makes the key arrive as a KeyPress,
    // and the search runs only then.
    if (event->type() == QEvent::ShortcutOverride) {
        key->accept();   // the pane's key, ahead of any shortcut
        return true;
    }
    if (b->command == C::Find)
        ask();
    else
        findAgain(b->command == C::FindNext);
    return true;
}

void TextFinder::ask()
{
    // The prompt edits a copy, so cancelling or an empty answer keeps the last text.
    QString text = m_last;
    if (!MessageBox::prompt(m_text.editor()->window(), &m_announcer, tr("Find what?"),
                            &text, tr("Find")))
        return;
    if (text.isEmpty())
        return;
    m_last = text;
    find(text, true);
}

bool TextFinder::findAgain(bool forward)
{
    if (m_last.isEmpty()) {
        ask();
        return false;
    }
    return find(m_last, forward);
}

bool TextFinder::find(const QString& text, bool forward)
{
    QTextDocument* document = m_text.textBox()->document();
    const int caret = m_text.selectionStart();
    // From the character after the caret forward, from the one before it back.
    QTextCursor from(document);
    // With the caret on a match at 10, forward starts at 11, or the same match would be found
    // again. The last valid cursor position is characterCount() - 1, which is 0 in an empty pane.
    from.setPosition(std::clamp(forward ? caret + 1 : caret, 0, document->characterCount() - 1));
    const QTextDocument::FindFlags flags =
        forward ? QTextDocument::FindFlags() : QTextDocument::FindBackward;
    QTextCursor found = document->find(text, from, flags);
    QString wrapped;
    if (found.isNull()) {
        // This second search covers the whole text, so a sole match already under the caret is
        // found again and announced as wrapped.
        QTextCursor end(document);
        end.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
        found = document->find(text, end, flags);
        wrapped = forward ? tr("wrapped to top") : tr("wrapped to bottom");
    }
    if (found.isNull()) {
        m_announcer.say(tr("not found"), false);
        return false;
    }
    m_text.setSelectionStart(found.selectionStart());
    emit caretMoved();
    const QString line = m_text.shownLineAt(found.selectionStart()).text;
    if (!wrapped.isEmpty()) {
        m_announcer.say(wrapped, false);
        m_announcer.sayQueued(line);
    } else {
        m_announcer.say(line, false);
    }
    return true;
}
