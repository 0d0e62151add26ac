#pragma once
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Hands one control's focus, key and double-click events to its owner's
// handlers, each key converted to its virtual-key code once. A handler left
// empty lets its events pass. The owner keeps the object and drops it
// before the handlers' state goes.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(Qt::FocusReason reason)> focusIn;
        // True takes the key from the control.
        std::function<bool(const QKeyEvent& key, int virtualKey)> keyPress;
        std::function<void(int virtualKey)> keyRelease;
        std::function<void()> doubleClick;
    };
    ControlEvents(QWidget& control, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_control;
    Handlers m_handlers;
};
