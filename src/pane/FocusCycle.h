#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

// The ring of the pane's parts that F6 walks: the next (or previous) part
// from the one holding the focus, passing over parts that are hidden or
// disabled. A focus outside every part starts the ring at its first part.
class FocusCycle {
public:
    explicit FocusCycle(QList<QWidget*> parts);

    // The part after (forward) or before the one that holds focus (the
    // focused widget or one of its ancestors); null when no part can take
    // the focus.
    QWidget* next(const QWidget* focus, bool forward) const;
    // The part that holds focus, or null.
    QWidget* holding(const QWidget* focus) const;

private:
    static bool canTakeFocus(const QPointer<QWidget>& part);
    QList<QPointer<QWidget>> m_parts;
};
