// The keyboard watch reports each key-down once, as the user pressed it.
#include "platform/input/KeyboardWatch.h"
#include "platform/input/VirtualKeys.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Step {
    QEvent::Type type;
    Qt::Key key;
    Qt::KeyboardModifiers held;
};

TEST(KeyboardWatch, AModifierHeldDownIsOnePressHoweverOftenItIsDelivered)
{
    QLineEdit field;
    field.show();
    KeyboardWatch watch;
    watch.setOn(true);
    QList<int> downs;
    QObject::connect(&watch, &KeyboardWatch::keyDown, [&](int code) { downs << code; });
    const QEvent::Type press = QEvent::KeyPress, release = QEvent::KeyRelease;
    const Step steps[] = {
        // Shift delivered twice as it comes on (without and with its own flag).
        {press, Qt::Key_Shift, Qt::NoModifier}, {press, Qt::Key_Shift, Qt::ShiftModifier},
        {press, Qt::Key_A, Qt::ShiftModifier}, {release, Qt::Key_A, Qt::ShiftModifier},
        {release, Qt::Key_Shift, Qt::NoModifier},
        // Pressed again: a new press.
        {press, Qt::Key_Shift, Qt::NoModifier}, {release, Qt::Key_Shift, Qt::NoModifier},
        // A release that went elsewhere: a key without the flag shows it is up.
        {press, Qt::Key_Control, Qt::NoModifier}, {press, Qt::Key_B, Qt::NoModifier},
        {press, Qt::Key_Control, Qt::NoModifier},
    };
    for (const Step& s : steps)   // as the window system delivers them
        QTest::simulateEvent(&field, s.type == press, s.key, s.held, QString(), false);
    const QList<int> expected{VirtualKeys::kShift, 'A', VirtualKeys::kShift, VirtualKeys::kControl, 'B',
                              VirtualKeys::kControl};
    EXPECT_EQ(downs, expected);
    // A key the program sends itself is not the user's.
    downs.clear();
    QKeyEvent own(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&field, &own);
    EXPECT_TRUE(downs.isEmpty());
}

} // namespace
