#include "platform/input/MenuWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

MenuWatch::MenuWatch(QObject* parent) : ApplicationWatch(parent) {}

void MenuWatch::switched(bool on)
{
    if (!on)
        return;
    // Menus and menu bars shown before the watch came on.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
            hook(w);
    }
}

bool MenuWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Polish) {
        if (qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            hook(static_cast<QWidget*>(watched));
    }
    if (type == QEvent::Show || type == QEvent::Hide) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            m_justOpened.removeAll(nullptr);
            m_justOpened.removeAll(menu);
            if (type == QEvent::Show)
                m_justOpened.append(menu);
            else
                submenuClosed(menu);
        }
    }
    return false;
}

void MenuWatch::submenuClosed(QMenu* submenu)
{
    // Escape or Left from a submenu leaves the menu it came from open on the
    // submenu's item, which Qt does not highlight anew: it is reported here,
    // once the menus have settled, if the user is still in that menu.
    QPointer<QAction> item = submenu->menuAction();
    QTimer::singleShot(0, this, [this, item] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!isOn() || !item || !open || open->activeAction() != item || item == m_justReported)
            return;
        emit highlighted(item, false);
    });
}

void MenuWatch::hook(QWidget* menuOrBar)
{
    if (auto* menu = qobject_cast<QMenu*>(menuOrBar)) {
        connect(menu, &QMenu::hovered, this, &MenuWatch::onHovered, Qt::UniqueConnection);
    } else if (auto* bar = qobject_cast<QMenuBar*>(menuOrBar)) {
        connect(bar, &QMenuBar::hovered, this, &MenuWatch::onHovered, Qt::UniqueConnection);
    }
}

void MenuWatch::onHovered(QAction* action)
{
    if (!isOn() || !action)
        return;
    // One highlight reaches us several times: the menus that opened the
    // submenu repeat it, and every menu holding the item (the menu bar's
    // overflow menu too) relays it. Take it from a menu that holds the
    // item, once in this pass of the event loop.
    auto* source = qobject_cast<QWidget*>(sender());
    if (!source || !source->actions().contains(action) || action == m_justReported)
        return;
    m_justReported = action;
    if (!m_forgetPending) {
        m_forgetPending = true;
        QTimer::singleShot(0, this, [this] {
            m_forgetPending = false;
            m_justReported = nullptr;
        });
    }
    const bool first = m_justOpened.removeAll(source) > 0;
    emit highlighted(action, first);
}
