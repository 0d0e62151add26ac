#include "shell/MenuBarKeyboardMode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalBlocker>

void MenuBarKeyboardMode::enter(QMenuBar& bar)
{
    if (bar.hasFocus() || QApplication::activePopupWidget())
        return;
    // The bar enters it on Alt pressed and released alone (where the style
    // has it). These keys are the program's own, sent to the window, not
    // the user's (the key watch passes them over); the first title the bar
    // highlights on the way is not announced, the menu opened next is.
    const QSignalBlocker quiet(&bar);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.window(), &press);
    QCoreApplication::sendEvent(bar.window(), &release);
}
