#pragma once
#include "platform/input/ApplicationWatch.h"

#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;

// Reports every key-down in any window of the program, auto-repeats
// included, as a Windows virtual-key code and the text the key typed (empty
// for keys that type nothing; a key without a code is reported when it
// types something). It watches the application's
// key events and never consumes one. A key Qt delivers more than once (a
// shortcut check first, then the press, then the press propagating to
// parent widgets) is reported once.
class KeyboardWatch : public ApplicationWatch {
    Q_OBJECT
public:
    explicit KeyboardWatch(QObject* parent = nullptr);

signals:
    void keyDown(int virtualKey, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void switched(bool on) override;

private:
    struct KeyIdentity {
        int key = 0;
        int modifiers = 0;
        bool autoRepeat = false;
        bool operator==(const KeyIdentity&) const = default;
    };
    static KeyIdentity identityOf(const QKeyEvent* event);
    bool isPropagation(const QEvent* event, QWidget* receiver) const;
    // A key pressed without a modifier's flag shows that modifier is up.
    void forgetReleasedModifiers(Qt::KeyboardModifiers held);

    // The delivery last seen, to recognise the same event climbing to parents.
    const QEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
    QPointer<QWidget> m_lastReceiver;
    KeyIdentity m_lastKey;
    // A shortcut check already reported whose press may follow.
    bool m_overridePending = false;
    // Modifier keys pressed and not yet released (Qt key codes).
    QSet<int> m_modifiersDown;
    KeyIdentity m_overrideKey;
};
