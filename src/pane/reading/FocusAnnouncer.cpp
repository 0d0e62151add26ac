/*
 * Speaks a control's phrase as the focus arrives and sorts key releases by where the key went
 * down. Both share m_keysField and m_keysDown: an arrival empties the set, so the release of a Tab
 * pressed in the field before yields Follow, not Read.
 */
#include "pane/reading/FocusAnnouncer.h"

#include "platform/input/VirtualKeys.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

FocusAnnouncer::FocusAnnouncer(Speak speak, QObject* parent)
    : QObject(parent), m_speak(std::move(speak))
{
}

void FocusAnnouncer::announce(QWidget* control, Qt::FocusReason reason,
                              std::function<QString()> phrase)
{
    m_keysField = control;
    m_keysDown.clear();
    const quint64 arrival = ++m_arrivals;
    if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
        m_speak(phrase(), m_arrivalsQueued);
        return;
    }
    QTimer::singleShot(0, this, [this, arrival, target = QPointer<QWidget>(control),
                                 phrase = std::move(phrase)] {
        QWidget* focus = QApplication::focusWidget();
        // Focus inside a child of the control counts as its own; any arrival since, even one
        // spoken at once, drops this one.
        if (arrival != m_arrivals || !target || !focus || QApplication::activePopupWidget()
            || (focus != target && !target->isAncestorOf(focus)))
            return;
        m_speak(phrase(), false);
    });
}

void FocusAnnouncer::keyPressed(QWidget* field, int keyCode)
{
    if (m_keysField != field) {
        m_keysField = field;
        m_keysDown.clear();
    }
    m_keysDown.insert(keyCode);
}

FocusAnnouncer::Release FocusAnnouncer::keyReleased(QWidget* field, int keyCode)
{
    // Taken out of the set before the modifier check, so a released modifier leaves nothing
    // behind.
    const bool pressedHere = m_keysField == field && m_keysDown.remove(keyCode);
    // Control is the key to silence, and no modifier moves a caret.
    if (VirtualKeys::isModifierKey(keyCode))
        return Release::Ignore;
    return pressedHere ? Release::Read : Release::Follow;
}
