// The form speakers in the real main window: what a user focusing and typing
// in a page's fields finds in the text pane and hears.
#include "PageKeys.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QByteArray kPage = R"(<!DOCTYPE html>
<html><head><title>Sign in</title></head><body>
<form>
Name: <input type="text" name="user">
Password: <input type="password" name="pw">
<input type="submit" value="Sign in">
</form>
<a href="/help.html">Help</a>
</body></html>)";

// Buttons outside any form, a toggle button whose script flips its state,
// and a check box with a label but no name.
const QByteArray kControlsPage = R"html(<!DOCTYPE html>
<html><head><title>Controls</title></head><body>
<p><button type="button">Send now</button>
<button type="button" aria-pressed="false"
 onclick="this.setAttribute('aria-pressed', this.getAttribute('aria-pressed') === 'true' ? 'false' : 'true')">Bold</button>
<input type="checkbox" id="x"><label for="x">Exact match</label></p>
</body></html>)html";

class FormMainWindow : public ::testing::Test {
protected:
    void SetUp() override { open(QStringLiteral("/signin.html")); }
    void open(const QString& path)
    {
        server.route(QStringLiteral("/signin.html"), kPage);
        server.route(QStringLiteral("/controls.html"), kControlsPage);
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        ASSERT_TRUE(harness->typeAddressAndRead(server.url(path).toString()));
        QWebEngineView* view = harness->pane()->browser()->view();
        harness->window()->activateWindow();
        harness->pane()->browser()->setFocus();
        ASSERT_TRUE(waitUntilPageHasFocus(view));
        keys = keyTarget(view);
        harness->speech().clear();
    }
    void TearDown() override { harness.reset(); }

    bool heard(const QString& text)
    {
        return waitFor([&] { return harness->spoken().contains(text); }, 5000);
    }
    QString pane() const { return harness->pane()->textPane()->text(); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
    QWidget* keys = nullptr;
};

TEST_F(FormMainWindow, FocusAndTypingReachTheTextPaneAndSpeech)
{
    tabIntoPage(keys, [&] { return !harness->spoken().isEmpty(); });
    ASSERT_TRUE(heard(QStringLiteral("text, user, Name:")))
        << harness->spoken().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pane().contains(QStringLiteral("text, user, Name:")));

    QTest::keyClicks(keys, QStringLiteral("ann"));
    ASSERT_TRUE(waitFor([&] {
        return harness->spoken().count(QStringLiteral("n")) == 2;
    }, 5000)) << harness->spoken().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(harness->spoken().contains(QStringLiteral("a")));

    QTest::keyClick(keys, Qt::Key_Tab);
    ASSERT_TRUE(heard(QStringLiteral("password, pw, Password:")));
    QTest::keyClicks(keys, QStringLiteral("hunter"));
    QTest::keyClick(keys, Qt::Key_Tab);
    ASSERT_TRUE(heard(QStringLiteral("submit, Sign in")));
    QTest::keyClick(keys, Qt::Key_Tab);
    ASSERT_TRUE(heard(QStringLiteral("Help link")));

    // Nothing of the password was spoken or written.
    const QStringList spoken = harness->spoken();
    const int pw = int(spoken.indexOf(QStringLiteral("password, pw, Password:")));
    const int submit = int(spoken.indexOf(QStringLiteral("submit, Sign in")));
    EXPECT_EQ(submit, pw + 1) << spoken.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(pane().contains(QStringLiteral("hunter")));
    for (const QString& text : spoken)
        EXPECT_FALSE(text.contains(QStringLiteral("hunter")));
}

// Each control says its name, what it is and its state as it takes the
// focus, and its new state when pressed; nothing is an empty place.
class FormControls : public FormMainWindow {
protected:
    void SetUp() override { open(QStringLiteral("/controls.html")); }
    std::string said() const { return harness->spoken().join(QLatin1Char('|')).toStdString(); }
};

TEST_F(FormControls, ButtonsAndAnUnnamedCheckBoxSayNameRoleAndState)
{
    tabIntoPage(keys, [&] { return !harness->spoken().isEmpty(); });
    ASSERT_TRUE(heard(QStringLiteral("Send now, button"))) << said();
    QTest::keyClick(keys, Qt::Key_Tab);
    ASSERT_TRUE(heard(QStringLiteral("Bold, toggle button, not pressed"))) << said();
    harness->speech().clear();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(heard(QStringLiteral("pressed"))) << said();
    harness->speech().clear();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(heard(QStringLiteral("not pressed"))) << said();
    QTest::keyClick(keys, Qt::Key_Tab);
    ASSERT_TRUE(heard(QStringLiteral("checkbox, Exact match, unchecked"))) << said();
    QTest::keyClick(keys, Qt::Key_Space);
    ASSERT_TRUE(heard(QStringLiteral("checked"))) << said();
    EXPECT_TRUE(pane().contains(QStringLiteral("Send now, button")));
    for (const QString& text : harness->spoken())
        EXPECT_FALSE(text.contains(QStringLiteral(", ,"))) << text.toStdString();
}

}  // namespace
