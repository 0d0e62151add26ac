/*
 * Moves the keys between the text pane and a field of the page: enter keeps the caret position and
 * arms Escape, and leave, which Escape triggers, disarms it and puts the caret back.
 */
#include "pane/browsing/FocusMode.h"

#include "platform/Announcer.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QShortcut>
#include <algorithm>

FocusMode::FocusMode(TextPane& text, QWidget& page, Announcer& announcer, QObject* parent)
    : QObject(parent), m_text(text), m_announcer(announcer)
{
    // Escape is the page's own except in focus mode.
    m_escape = new QShortcut(QKeySequence(KeyMap::keysOf(KeyMap::Command::LeaveFocusMode)), &page);
    m_escape->setContext(Qt::WidgetWithChildrenShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &FocusMode::leave);
}

void FocusMode::enter(int textPosition)
{
    m_on = true;
    m_position = textPosition;
    if (m_escape)
        m_escape->setEnabled(true);
    m_announcer.sayQueued(tr("focus mode"));
}

void FocusMode::leave()
{
    if (!m_on)
        return;
    reset();
    m_announcer.say(tr("browse mode"), false);
    m_text.editor()->setFocus(Qt::ShortcutFocusReason);
    // The text may have shrunk since enter, so the position is held inside it: 500 becomes 320
    // when the text now ends at 320.
    m_text.setSelectionStart(std::clamp(m_position, 0, m_text.appendPosition()));
    emit caretMoved();
}

void FocusMode::reset()
{
    m_on = false;
    if (m_escape)
        m_escape->setEnabled(false);
}
