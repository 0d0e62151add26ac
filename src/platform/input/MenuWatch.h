#pragma once
#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
class QWidget;

// Reports every menu-item highlight in the program's menus and menu bars,
// once each, telling whether it is the first highlight in a menu that has
// just opened, and the moment the menu system closes (no menu left open).
// It hooks each QMenu and QMenuBar as it first shows.
class MenuWatch : public QObject {
    Q_OBJECT
public:
    explicit MenuWatch(QObject* parent = nullptr);
    ~MenuWatch() override;

    void setOn(bool on);

signals:
    void highlighted(QAction* action, bool menuJustOpened);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onHovered(QAction* action);
    void onAboutToHide();

private:
    void hook(QWidget* menuOrBar);
    void checkClosed();

    bool m_on = false;
    bool m_closeCheckPending = false;
    QPointer<QAction> m_justReported;
    // Menus shown whose first highlight has not come yet.
    QList<QPointer<QWidget>> m_justOpened;
    bool m_forgetPending = false;
};
