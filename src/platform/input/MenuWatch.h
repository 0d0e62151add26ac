#pragma once
#include <QAction>
#include <QList>
#include "platform/input/ApplicationWatch.h"
#include <QPointer>
class QMenu;
class QWidget;

// Reports every menu-item highlight in the program's menus and menu bars,
// once each, telling whether it is the first highlight in a menu that has
// just opened. It hooks each QMenu and QMenuBar as it first shows. (What
// the focus returns to when the menus close speaks for itself.)
class MenuWatch : public ApplicationWatch {
    Q_OBJECT
public:
    explicit MenuWatch(QObject* parent = nullptr);

signals:
    void highlighted(QAction* action, bool menuJustOpened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void switched(bool on) override;

private slots:
    void onHovered(QAction* action);

private:
    void hook(QWidget* menuOrBar);
    void submenuClosed(QMenu* submenu);

    QPointer<QAction> m_justReported;
    // Menus shown whose first highlight has not come yet.
    QList<QPointer<QWidget>> m_justOpened;
    bool m_forgetPending = false;
};
