#pragma once
#include "sidebar/AccessibleElement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The default action of one accessible element, carried out on the focus
// action, the only action web content offers on this engine.
//
// The element is given the focus through the accessibility layer, which
// focuses exactly the page node the element stands for. Once that node
// reports the focus, a key goes to the view that shows it, as a user would
// press it: Enter follows a link; Space presses a button and toggles a check
// box or radio button. Any other element keeps the focus and nothing more.
// The key is sent only while the element itself holds the focus, so a page
// that moves the focus elsewhere when its element is focused never gets a
// key press on another element of its choosing; if the focus does not
// arrive within a second, nothing is pressed. The key goes straight to the
// view, not through the application's key watchers: it is ours, not the
// user's, and keyboard echo does not speak it.
//
// Elements that offer a press or toggle action of their own (Qt widgets)
// have that action done instead. One action runs per view: starting another
// drops the one still waiting.
class AccessibleDefaultAction : public QObject {
    Q_OBJECT
public:
    enum class Key { None, Enter, Space };

    static void start(const AccessibleElement& element);

    // The element acted on: the element itself, or for page text and
    // graphics inside a link or button, that link or button.
    static AccessibleElement targetOf(const AccessibleElement& element);
    // The key that activates an element of the role; None when the focus is
    // all the element takes.
    static Key keyFor(int role);

    ~AccessibleDefaultAction() override;

private:
    AccessibleDefaultAction(const AccessibleElement& target, int role, Key key, QWidget* widget);
    void poll();
    void press();

    AccessibleElement m_target;
    int m_role = 0;
    Key m_key = Key::None;
    QPointer<QWidget> m_widget;
    QTimer m_poll;
    QElapsedTimer m_elapsed;
};
