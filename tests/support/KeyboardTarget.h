#pragma once
// Keys sent the way the user's keyboard sends them: to what has the
// keyboard now.
#include <QApplication>
#include <QTest>
#include <QWidget>

// A key to whatever has the keyboard: the open menu, else the focus widget,
// else the fallback.
inline void pressOnKeyboard(QWidget* fallback, Qt::Key key,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    QTest::keyClick(target ? target : fallback, key, modifiers);
}
