// End-to-end: browse mode and focus mode. Enter on a field's line of the
// text pane, or Tab onto a field, is focus mode: the keys type into the
// page. Escape is browse mode again, the caret on that field's line.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WindowFixture.h"
#include "PageKeys.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/BrowseMode.h"
#include "pane/browsing/QuickNavigator.h"
#include "platform/SettingsGroup.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The page counts the Escapes it is given in its title.
const char kFormBody[] =
    "<h1>Order form</h1><p>Fill in the form below.</p>"
    "<form><p><label for='q'>Search words</label> <input id='q' type='text'></p>"
    "<p><a id='terms' href='#terms'>Terms</a></p>"
    "<p><label for='town'>Town</label> <input id='town' type='text'></p>"
    "<p><label for='notes'>Notes</label> <textarea id='notes'></textarea></p>"
    "<p><button type='button'>Go</button></p></form>"
    "<p>After the form.</p>"
    "<script>var escapes = 0; document.addEventListener('keydown', function (e) {"
    "  if (e.key === 'Escape') document.title = 'escapes ' + (++escapes); }, true);</script>";

class BrowseAndFocusMode : public WindowFixture {
protected:
    void SetUp() override
    {
        server.route("/form.html", TestHttpServer::htmlPage("Order", kFormBody));
        openWindow({}, TextHistory::Kept);
        harness->window()->activateWindow();
    }
    QWebEngineView* view() const { return parts(pane()).browser()->view(); }
    bool load()
    {
        if (!harness->typeAddressAndRead(server.url("/form.html").toString(), 30000))
            return false;
        editor()->setFocus();
        return waitFor([&] { return editor()->hasFocus(); }, 5000);
    }
    bool heard(const QString& text) const
    {
        return waitFor([&] { return harness->spoken().contains(text); }, 5000);
    }
    QString said() const { return harness->spoken().join(QStringLiteral(" | ")); }
    QString fieldValue() const
    {
        return pageAnswer(view(), QStringLiteral("document.getElementById('q').value"))
            .value_or(QStringLiteral("<no answer>"));
    }
    QString activeElementId() const
    {
        return pageAnswer(view(), QStringLiteral("document.activeElement ? document.activeElement.id : ''"))
            .value_or(QString());
    }
        QString caretLine() const
    {
        TextPane* text = parts(pane()).textPane();
        return text->lineText(text->lineOfPosition(text->selectionStart()));
    }
    // Enter on a field's line, reached by the quick key F from the top
    // (pressed once for the first field, twice for the second, ...).
    void enterFromTextPane(int fieldNumber = 1, const char* label = "Search words")
    {
        if (!parts(pane()).quickNavigator().isOn())
            parts(pane()).quickNavigator().setOn(true);
        ASSERT_TRUE(waitFor([&] { return !parts(pane()).quickNavigator().awaitingMap(); }, 10000));
        parts(pane()).textPane()->setSelectionStart(0);
        for (int i = 0; i < fieldNumber; ++i)
            QTest::keyClick(editor(), Qt::Key_F);
        ASSERT_TRUE(waitFor([&] { return caretLine().contains(QString::fromLatin1(label)); },
                            5000)) << caretLine().toStdString();
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Tab from the window's controls into the page, which lands on its
    // first field (nothing in the page holding the focus).
    void tabIntoField()
    {
        bool blurred = false;
        view()->page()->runJavaScript(
            QStringLiteral("if (document.activeElement !== document.body) document.activeElement.blur()"),
            QWebEngineScript::ApplicationWorld, [&blurred](const QVariant&) { blurred = true; });
        ASSERT_TRUE(waitFor([&] { return blurred; }, 5000));
        harness->speech().clear();
        view()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([&] {
            return harness->spoken().join(QLatin1Char(' ')).contains(QStringLiteral("Search words"));
        }, 5000)) << said().toStdString();
    }
};

TEST_F(BrowseAndFocusMode, EnterOrTabIsFocusModeAndEscapeReturnsToTheFieldsLine)
{
    const struct {
        const char* name;
        std::function<void()> reach;
        const char* typed;
    } ways[] = {
        {"Enter on the field's line", [this] { enterFromTextPane(); }, "ab"},
        {"Tab onto the field", [this] { tabIntoField(); }, "cd"},
    };
    ASSERT_TRUE(load());
    const QString paneText = parts(pane()).textPane()->text();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.reach();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(heard(QStringLiteral("focus mode"))) << said().toStdString();
        EXPECT_TRUE(parts(pane()).browseMode().inFocusMode());
        ASSERT_TRUE(waitFor([&] { return keyTarget(view())->hasFocus(); }, 5000));
        ASSERT_TRUE(waitFor([&] { return activeElementId() == QStringLiteral("q"); }, 5000));

        // The keys type into the page's field, not into the text pane.
        const QString typed = QString::fromLatin1(way.typed);
        QTest::keyClicks(keyTarget(view()), typed);
        EXPECT_TRUE(waitFor([&] { return fieldValue().endsWith(typed); }, 5000))
            << fieldValue().toStdString();
        EXPECT_EQ(parts(pane()).textPane()->text().left(paneText.size()), paneText);

        // Escape: browse mode, then the field's line; the page never had the key.
        parts(pane()).textPane()->setSelectionStart(0);
        harness->speech().clear();
        QTest::keyClick(keyTarget(view()), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000)) << said().toStdString();
        EXPECT_TRUE(caretLine().contains(QStringLiteral("Search words"))) << caretLine().toStdString();
        ASSERT_TRUE(waitFor([&] { return harness->spoken().size() >= 2; }, 5000));
        EXPECT_EQ(harness->spoken().first(), QStringLiteral("browse mode")) << said().toStdString();
        EXPECT_TRUE(harness->spoken().at(1).contains(QStringLiteral("Search words")))
            << said().toStdString();
        EXPECT_FALSE(parts(pane()).browseMode().inFocusMode());
        EXPECT_EQ(view()->page()->title(), QStringLiteral("Order"));
    }
}

TEST_F(BrowseAndFocusMode, AFieldFocusedByThePageOrGivenBackByAMenuSwitchesNothing)
{
    ASSERT_TRUE(load());
    view()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntilPageHasFocus(view()));
    const struct {
        const char* name;
        std::function<void()> focusField;
    } ways[] = {
        {"the page's script", [this] {
             view()->page()->runJavaScript(QStringLiteral("document.getElementById('q').focus()"));
         }},
        {"a menu closing", [this] {
             QTest::keyClick(keyTarget(view()), Qt::Key_F10);
             ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
             // Escape from the menu, then from the menu bar, as a user does.
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, 5000));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        harness->speech().clear();
        way.focusField();
        ASSERT_TRUE(waitFor([&] {
            return !QApplication::activePopupWidget()
                   && harness->spoken().join(QLatin1Char(' ')).contains(QStringLiteral("Search words"));
        }, 5000)) << said().toStdString();
        EXPECT_FALSE(harness->spoken().contains(QStringLiteral("focus mode"))) << said().toStdString();
        EXPECT_FALSE(parts(pane()).browseMode().inFocusMode());
    }
}

// Tab from a field onto an element one does not type into is browse mode
// again, said after that element's phrase; onto a field it stays focus mode.
TEST_F(BrowseAndFocusMode, TabFromAFieldOntoALinkOrButtonIsBrowseMode)
{
    const struct {
        const char* name;
        int field;                   // the field entered by Enter on its line: 1 first, 2 second
        const char* label;
        const char* id;
        Qt::KeyboardModifiers shift; // then Tab or Shift+Tab pressed in the page
        bool switchOnTab;
        const char* phrase;          // what the element reached says of itself
        bool browseMode;
    } cases[] = {
        {"Tab onto a link", 1, "Search words", "q", Qt::NoModifier, true, "Terms link", true},
        {"Shift+Tab onto a link", 2, "Town", "town", Qt::ShiftModifier, true, "Terms link", true},
        {"Tab onto a button", 3, "Notes", "notes", Qt::NoModifier, true, "Go, button", true},
        {"Tab onto the next field", 2, "Town", "town", Qt::NoModifier, true, "Notes", false},
        {"Shift+Tab onto a field", 3, "Notes", "notes", Qt::ShiftModifier, true, "Town", false},
        {"the switch on Tab off", 1, "Search words", "q", Qt::NoModifier, false, "Terms link", false},
    };
    ASSERT_TRUE(load());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parts(pane()).browseMode().setSwitchesOnTab(c.switchOnTab);
        editor()->setFocus();
        ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
        enterFromTextPane(c.field, c.label);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(heard(QStringLiteral("focus mode"))) << said().toStdString();
        ASSERT_TRUE(waitFor([&] { return activeElementId() == QString::fromLatin1(c.id); }, 5000));
        harness->speech().clear();
        QTest::keyClick(keyTarget(view()), Qt::Key_Tab, c.shift);
        const QString phrase = QString::fromLatin1(c.phrase);
        ASSERT_TRUE(waitFor([&] { return said().contains(phrase); }, 5000)) << said().toStdString();
        if (c.browseMode) {
            ASSERT_TRUE(heard(QStringLiteral("browse mode"))) << said().toStdString();
            EXPECT_EQ(harness->spoken().last(), QStringLiteral("browse mode")) << said().toStdString();
            EXPECT_TRUE(harness->spoken().first().contains(phrase)) << said().toStdString();
        } else {
            // Nothing more is coming: the element's phrase was the last word.
            EXPECT_FALSE(waitFor([&] { return harness->spoken().contains(QStringLiteral("browse mode")); }, 500))
                << said().toStdString();
        }
        EXPECT_EQ(parts(pane()).browseMode().inFocusMode(), !c.browseMode);
        // Escape ends focus mode where it is left on.
        if (parts(pane()).browseMode().inFocusMode()) {
            QTest::keyClick(keyTarget(view()), Qt::Key_Escape);
            ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
        }
    }
    parts(pane()).browseMode().setSwitchesOnTab(true);
}

// A page script's focus switches nothing, also right after the user's Tab.
TEST_F(BrowseAndFocusMode, APageScriptFocusingALinkStaysInFocusMode)
{
    ASSERT_TRUE(load());
    enterFromTextPane();
    ASSERT_TRUE(heard(QStringLiteral("focus mode"))) << said().toStdString();
    ASSERT_TRUE(waitFor([&] { return activeElementId() == QStringLiteral("q"); }, 5000));
    QTest::keyClick(keyTarget(view()), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return activeElementId() == QStringLiteral("terms"); }, 5000));
    ASSERT_TRUE(heard(QStringLiteral("browse mode"))) << said().toStdString();
    // Tab onto a field is focus mode again; the page's script then moves on.
    QTest::keyClick(keyTarget(view()), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return activeElementId() == QStringLiteral("town"); }, 5000));
    ASSERT_TRUE(waitFor([&] { return parts(pane()).browseMode().inFocusMode(); }, 5000)) << said().toStdString();
    harness->speech().clear();
    view()->page()->runJavaScript(QStringLiteral("document.getElementById('terms').focus()"));
    ASSERT_TRUE(heard(QStringLiteral("Terms link"))) << said().toStdString();
    EXPECT_FALSE(waitFor([&] { return harness->spoken().contains(QStringLiteral("browse mode")); }, 500))
        << said().toStdString();
    EXPECT_TRUE(parts(pane()).browseMode().inFocusMode());
}

TEST_F(BrowseAndFocusMode, ANewPageStartsInBrowseModeAndItsEscapeIsItsOwn)
{
    ASSERT_TRUE(load());
    enterFromTextPane();
    ASSERT_TRUE(heard(QStringLiteral("focus mode"))) << said().toStdString();
    ASSERT_TRUE(waitFor([&] { return keyTarget(view())->hasFocus(); }, 5000));
    // The page goes on to another while the keys are in its field.
    pane()->navigate(server.url("/form.html?next").toString());
    ASSERT_TRUE(harness->waitForPageRead(30000));
    EXPECT_FALSE(parts(pane()).browseMode().inFocusMode());
    view()->setFocus();
    ASSERT_TRUE(waitUntilPageHasFocus(view()));
    harness->speech().clear();
    // Right after a load the engine may drop a key it was not yet taking;
    // one it took is answered well within the wait.
    bool pageHadIt = false;
    for (int attempt = 0; attempt < 3 && !pageHadIt; ++attempt) {
        QTest::keyClick(keyTarget(view()), Qt::Key_Escape);
        pageHadIt = waitFor([&] { return view()->page()->title().startsWith(QStringLiteral("escapes")); }, 2000);
    }
    EXPECT_TRUE(pageHadIt) << view()->page()->title().toStdString();
    EXPECT_FALSE(harness->spoken().contains(QStringLiteral("browse mode"))) << said().toStdString();
}

TEST_F(BrowseAndFocusMode, TheSettingTurnsTheSwitchOnTabOffAndIsStored)
{
    EXPECT_TRUE(SettingsGroup(Store::kPane).flag(Store::kFocusModeOnTab));
    QAction* item = harness->window()->action(MainMenu::Command::FocusModeOnTab);
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(SettingsGroup(Store::kPane).flag(Store::kFocusModeOnTab));

    ASSERT_TRUE(load());
    tabIntoField();
    EXPECT_FALSE(parts(pane()).browseMode().inFocusMode());
    // Escape is the page's, as before; Enter on the line still switches.
    QTest::keyClick(keyTarget(view()), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return view()->page()->title() == QStringLiteral("escapes 1"); }, 5000))
        << view()->page()->title().toStdString();
    EXPECT_TRUE(keyTarget(view())->hasFocus());
    EXPECT_FALSE(harness->spoken().contains(QStringLiteral("focus mode"))) << said().toStdString();
    EXPECT_FALSE(harness->spoken().contains(QStringLiteral("browse mode"))) << said().toStdString();

    editor()->setFocus();
    ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
    enterFromTextPane();
    EXPECT_TRUE(heard(QStringLiteral("focus mode"))) << said().toStdString();
}

} // namespace
