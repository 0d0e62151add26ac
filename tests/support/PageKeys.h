#pragma once
// Sending keys into a web page the way a user does.
#include "WaitFor.h"

#include <QTest>
#include <QWebEngineView>
#include <functional>

// The widget that takes a web view's keys.
inline QWidget* keyTarget(QWebEngineView* view)
{
    return view->focusProxy() ? view->focusProxy() : view;
}

// Presses Tab in the page until answered() holds. Right after a load the
// engine can drop a key it has not started listening for yet; a key it did
// take is answered well within the wait, so a retry never doubles one.
inline bool tabIntoPage(QWidget* keys, const std::function<bool()>& answered)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::keyClick(keys, Qt::Key_Tab);
        if (waitFor(answered, 2000))
            return true;
    }
    return false;
}
