#include "pane/FocusCycle.h"

FocusCycle::FocusCycle(QList<QWidget*> parts)
{
    for (QWidget* part : parts)
        m_parts.append(part);
}

bool FocusCycle::canTakeFocus(const QPointer<QWidget>& part)
{
    // A view hands its focus to its proxy: the proxy's policy is the one.
    const QWidget* taker = part && part->focusProxy() ? part->focusProxy() : part.data();
    return taker && part->isVisible() && part->isEnabled() && taker->focusPolicy() != Qt::NoFocus;
}

QWidget* FocusCycle::holding(const QWidget* focus) const
{
    for (const QPointer<QWidget>& part : m_parts) {
        if (part && focus && (part == focus || part->isAncestorOf(focus)))
            return part;
    }
    return nullptr;
}

QWidget* FocusCycle::next(const QWidget* focus, bool forward) const
{
    const int count = int(m_parts.size());
    if (count == 0)
        return nullptr;
    const int here = int(m_parts.indexOf(holding(focus)));
    // Outside the ring, forward starts at the first part and back at the last.
    const int start = here >= 0 ? here : (forward ? count - 1 : 0);
    for (int step = 1; step <= count; ++step) {
        const int i = ((start + (forward ? step : -step)) % count + count) % count;
        if (canTakeFocus(m_parts[i]))
            return m_parts[i];
    }
    return nullptr;
}
