// The form speakers in the real main window: what a user focusing and typing
// in a page's fields finds in the text pane and hears.
#include "PaneParts.h"
#include "PageKeys.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The labels are bare text in front of the fields, not label elements, so the expected phrases
// "Name:" and "Password:" must come from the text around a field. The order user, pw, submit, link
// is also the Tab order the test walks.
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

// Controls made from other elements by a role alone; the page's script
// flips a control's aria-checked or aria-pressed on Space, and flips a
// check box that does not have the focus every tenth of a second.
const QByteArray kRolesPage = R"html(<!DOCTYPE html>
<html><head><title>Roles</title></head><body>
<div role="button" tabindex="0">Send</div>
<div role="checkbox" aria-checked="true" tabindex="0">Keep me</div>
<span role="switch" aria-checked="false" tabindex="0" aria-label="Dark mode"></span>
<div role="button" aria-pressed="false" tabindex="0">Mute</div>
<div role="radio" aria-checked="false" tabindex="0">Small</div>
<div role="checkbox" aria-checked="false" id="busy">Elsewhere</div>
<p><span role="link" tabindex="0">Help</span></p>
<div role="tablist"><div role="tab" aria-selected="true" tabindex="0">Prices</div>
<div role="tab" aria-selected="false" tabindex="0">Maps</div><div role="tab" tabindex="0"></div></div>
<div role="menu"><div role="menuitem" tabindex="0">Open</div>
<div role="menuitemcheckbox" aria-checked="false" tabindex="0">Word wrap</div>
<div role="menuitemradio" aria-checked="false" tabindex="0">Large</div></div>
<script>
document.addEventListener('keydown', function (e) {
  var el = e.target;
  if (e.key !== ' ' || !el.getAttribute) return;
  e.preventDefault();
  if (el.getAttribute('role') === 'tab') {
    el.parentNode.querySelectorAll('[role=tab]').forEach(function (tab) {
      tab.setAttribute('aria-selected', tab === el ? 'true' : 'false');
    });
    return;
  }
  var name = el.hasAttribute('aria-pressed') ? 'aria-pressed' : 'aria-checked';
  if (el.hasAttribute(name))
    el.setAttribute(name, el.getAttribute(name) === 'true' ? 'false' : 'true');
});
setInterval(function () {
  var b = document.getElementById('busy');
  b.setAttribute('aria-checked', b.getAttribute('aria-checked') === 'true' ? 'false' : 'true');
}, 100);
</script>
</body></html>)html";

class FormMainWindow : public ::testing::Test {
protected:
    void SetUp() override { open(QStringLiteral("/signin.html")); }
    void open(const QString& path)
    {
        server.route(QStringLiteral("/signin.html"), kPage);
        server.route(QStringLiteral("/controls.html"), kControlsPage);
        server.route(QStringLiteral("/roles.html"), kRolesPage);
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        ASSERT_TRUE(harness->typeAddressAndRead(server.url(path).toString()));
        QWebEngineView* view = parts(harness->pane()).browser()->view();
        harness->window()->activateWindow();
        parts(harness->pane()).browser()->setFocus();
        ASSERT_TRUE(waitUntilPageHasFocus(view));
        keys = keyTarget(view);
        harness->speech().clear();
    }
    void TearDown() override { harness.reset(); }

    bool heard(const QString& text)
    {
        return waitFor([&] { return harness->spoken().contains(text); }, 5000);
    }
    QString pane() const { return parts(harness->pane()).textPane()->text(); }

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

// A control with a role alone speaks as a native one: on focus its name,
// what it is and its state; its new state when the page changes it while
// it has the focus, and nothing for another control the page changes.
class RoleControls : public FormControls {
protected:
    void SetUp() override { open(QStringLiteral("/roles.html")); }
};

TEST_F(RoleControls, SayNameRoleAndStateOnFocusAndToggle)
{
    struct Case {
        const char* focus;
        const char* toggled;   // null: Space changes nothing
    };
    const Case cases[] = {
        {"Send, button", nullptr},
        {"Keep me, check box, checked", "not checked"},
        {"Dark mode, switch, off", "on"},
        {"Mute, toggle button, not pressed", "pressed"},
        {"Small, radio button, not selected", "selected"},
        {"Help, link", nullptr},
        {"Prices, tab, selected, 1 of 3", nullptr},
        {"Maps, tab, not selected, 2 of 3", "selected"},
        {"tab, not selected, 3 of 3", nullptr},
        {"Open, menu item", nullptr},
        {"Word wrap, check menu item, not checked", "checked"},
        {"Large, radio menu item, not checked", "checked"},
    };
    bool first = true;
    for (const Case& c : cases) {
        const QString focus = QString::fromUtf8(c.focus);
        // What is heard from here on comes after this control took the focus.
        harness->speech().clear();
        if (first)
            tabIntoPage(keys, [&] { return !harness->spoken().isEmpty(); });
        else
            QTest::keyClick(keys, Qt::Key_Tab);
        first = false;
        ASSERT_TRUE(heard(focus)) << c.focus << " | " << said();
        if (!c.toggled)
            continue;
        harness->speech().clear();
        QTest::keyClick(keys, Qt::Key_Space);
        ASSERT_TRUE(heard(QString::fromUtf8(c.toggled))) << c.focus << " | " << said();
    }
    // The check box the page flips ten times a second without the focus
    // was not heard since the last control took it.
    harness->speech().clear();
    QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(heard(QStringLiteral("Word wrap, check menu item, checked"))) << said();
    EXPECT_FALSE(waitFor([&] {
        return harness->spoken().contains(QStringLiteral("checked"))
               || harness->spoken().contains(QStringLiteral("not checked"));
    }, 500)) << said();
    const QStringList spoken = harness->spoken();
    for (const QString& text : spoken)
        EXPECT_FALSE(text.contains(QStringLiteral(", ,"))) << text.toStdString();
}

// The controls made from a button, check box, radio or switch role are
// fields of the page's elements list, named and stated as native ones;
// links, tabs and menu items made from a role are not.
TEST_F(RoleControls, AreListedWithTheFormFieldsAndButtons)
{
    harness->pane()->options().choose(PaneOptions::Group::SideBar, 6);   // Headings and Landmarks
    ASSERT_TRUE(harness->typeAddressAndRead(server.url(QStringLiteral("/roles.html")).toString()));
    QTreeWidget* tree = parts(harness->pane()).sideBarTree();
    ASSERT_TRUE(waitFor([&] { return tree->topLevelItemCount() == 1; }, 10000));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    root->setExpanded(true);
    QTreeWidgetItem* fields = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < root->childCount() && !fields; ++i)
            if (root->child(i)->text(0) == QStringLiteral("Form Fields and Buttons"))
                fields = root->child(i);
        return fields != nullptr;
    }, 5000));
    fields->setExpanded(true);
    ASSERT_TRUE(waitFor([&] { return fields->childCount() >= 6; }, 5000)) << fields->childCount();
    const char* const expected[] = {
        "Send, button", "Keep me, check box, checked", "Dark mode, switch, off",
        "Mute, button", "Small, radio button, not checked",
        "Elsewhere, check box",   // the page flips it: its state is either
    };
    ASSERT_EQ(fields->childCount(), int(std::size(expected)));
    for (int i = 0; i < fields->childCount(); ++i)
        EXPECT_TRUE(fields->child(i)->text(0).startsWith(QString::fromLatin1(expected[i])))
            << fields->child(i)->text(0).toStdString();
}

}  // namespace
