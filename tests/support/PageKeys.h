#pragma once
// Sending keys into a web page the way a user does.
#include "WaitFor.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>

// The widget that takes a web view's keys.
inline QWidget* keyTarget(QWebEngineView* view)
{
    return view->focusProxy() ? view->focusProxy() : view;
}

// Waits until the page itself has the keyboard focus the view was given.
// Right after a load the engine takes it a moment later, and a Tab pressed
// before then leaves the page to the window's next control.
inline bool waitUntilPageHasFocus(QWebEngineView* view, int timeoutMs = 5000)
{
    if (!waitFor([&] { return keyTarget(view)->hasFocus(); }, timeoutMs))
        return false;
    return waitFor([&] {
        auto answer = std::make_shared<std::optional<bool>>();
        view->page()->runJavaScript(QStringLiteral("document.hasFocus()"),
                                    QWebEngineScript::ApplicationWorld,
                                    [answer](const QVariant& v) { *answer = v.toBool(); });
        waitFor([&] { return answer->has_value(); }, 1000);
        return answer->value_or(false);
    }, timeoutMs);
}

// What a script gives in the page, as text, read in a world of its own;
// none when the page did not answer within the wait.
inline std::optional<QString> pageAnswer(QWebEngineView* view, const QString& script,
                                         int timeoutMs = 5000)
{
    auto answer = std::make_shared<std::optional<QString>>();
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                [answer](const QVariant& v) { *answer = v.toString(); });
    waitFor([&] { return answer->has_value(); }, timeoutMs);
    return *answer;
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
