// The real main window, offscreen: first start, stored settings and their
// failures, placement, speech uses across windows, keyboard echo.
#include "PaneParts.h"
#include "BoxCatcher.h"
#include "FrameInTwips.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Starts the real main window on a settings store that was cleared or filled beforehand, works its
// menu items, and compares what the window has checked, what the pane's options hold and what was
// stored. A test that needs stored values writes them first and then builds the harness with
// clearing off, because the window loads them as it starts. Speech is followed through the app
// object, which counts the windows using it and has an engine only while that count is above zero.
// The constant marks a missing key, so that it can't be mistaken for one stored empty.
const QString kAbsent = QStringLiteral("<absent>");

QString stored(const QString& application, const QString& key)
{
    return SettingsStore::read(application, Store::kSettings, key, kAbsent);
}

// The keys present in one application's section of the store.
QStringList storedKeys(const QString& application)
{
    // Reads the file directly, because SettingsStore::read needs a key name and so can't show that
    // an unexpected key was written. The keys are sorted so that a comparison with a literal list
    // doesn't depend on their order in the file.
    QSettings s(SettingsStore::filePath(), QSettings::IniFormat);
    s.beginGroup(application + QStringLiteral("/") + Store::kSettings);
    QStringList keys = s.childKeys();
    keys.sort();
    return keys;
}

// Pass false after presetStore, or the values just written would be cleared before the window
// loads them.
MainWindowHarness::Options noWait(bool clearStore = true)
{
    MainWindowHarness::Options o;
    o.clearStore = clearStore;
    o.waitForFirstPage = false;
    return o;
}

// Starts from a store holding exactly these values.
void presetStore(std::initializer_list<std::tuple<QString, QString, QString>> values)
{
    // Without this, keys written by an earlier test would be loaded along with the listed ones.
    MainWindowHarness::clearStore();
    for (const auto& [application, key, value] : values)
        SettingsStore::write(application, Store::kSettings, key, value);
}

bool engineReady(MainApp& app)
{
    // The engine is asked for anew at each poll and tested for null first, since the app has none
    // while no window uses speech.
    return waitFor([&] { return app.engine() && app.engine()->isReady(); });
}

// Whether what the window says now is heard.
bool isHeard(MainWindowHarness& harness, MainWindow& window, const QString& text)
{
    // Clearing first keeps an earlier utterance of the same words from counting. The log is read
    // as soon as say() returns, without a wait, and an entry must equal the whole text to match.
    harness.speech().clear();
    window.say(text, false);
    return harness.spoken().contains(text);
}

} // namespace

// Checks the defaults in three places in turn: the window's menus, the pane's options and the
// store. The placement is looked for in the store only after close(), because the list of stored
// keys checked before it holds just Pitch and Rate.
TEST(MainWindow, FirstStartShowsEveryDefaultAndStoresOnlyTheAppliedIndexes)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    BrowserPane* pane = harness.pane();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orlavo 2000"));

    expectFrameInTwips(*w, 500, 350, 8500, 6500);

    // Positions count from 0 and include separators. Here None is 0, the separator 1, Favorites 2,
    // History 3, Page Structure 4 and Accessibility Browser 5.
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::SideBar), 5);
    EXPECT_EQ(w->groupItems(MainMenu::Group::SideBar).at(5)->text(), QStringLiteral("Accessibility Browser"));
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::TextHistory), 0);
    EXPECT_EQ(w->groupItems(MainMenu::Group::TextHistory).at(0)->text(), QStringLiteral("Clear with New Page"));
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Home), 3);
    EXPECT_EQ(w->groupItems(MainMenu::Group::Home).at(3)->text(), QStringLiteral("Use Orlavo's"));
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::AutoFocus), 3);
    EXPECT_EQ(w->groupItems(MainMenu::Group::AutoFocus).at(3)->text(), QStringLiteral("SideBar"));
    // The pane's own groups agree with the window's.
    EXPECT_EQ(pane->options().position(PaneOptions::Group::SideBar), 5);
    EXPECT_EQ(pane->options().position(PaneOptions::Group::TextHistory), 0);
    EXPECT_EQ(pane->options().position(PaneOptions::Group::Home), 3);
    EXPECT_EQ(pane->options().position(PaneOptions::Group::AutoFocus), 3);

    // Speech is on from the first start (no screen reader runs here), so
    // its menus are enabled and the greeting is heard; echo stays off.
    ASSERT_TRUE(waitFor([&] { return w->speechChecked(); }, 3000));
    EXPECT_TRUE(w->action(MainMenu::Command::EnableKeyboardEcho)->isEnabled()); // Enable Keyboard Echo
    EXPECT_FALSE(w->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::RateMenu)->isEnabled()); // Rate
    EXPECT_TRUE(w->action(MainMenu::Command::PitchMenu)->isEnabled()); // &Pitch
    // The greeting can be looked for only once the engine is ready; the checked menu item alone
    // doesn't show that.
    ASSERT_TRUE(engineReady(harness.app()));
    EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Hello, welcome to Orlavo 2000")));
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 2);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), 2);
    EXPECT_EQ(w->groupItems(MainMenu::Group::Rate).at(2)->text(), QStringLiteral("Normal"));
    EXPECT_FALSE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_FALSE(pane->options().statusChangeFeedback());
    EXPECT_TRUE(w->action(MainMenu::Command::Toolbar)->isChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::Statusbar)->isChecked());
    EXPECT_EQ(harness.app().speechUseCount(), 1);

    // Speech at a first start is no choice of the user's: not stored, so
    // the next start decides again.
    EXPECT_EQ(storedKeys(Store::kTitle), (QStringList{"Pitch", "Rate"}));
    // What is stored is the position in the group as decimal text, not the rate or pitch number
    // the engine uses.
    EXPECT_EQ(stored(Store::kTitle, "Rate"), "2");
    EXPECT_EQ(stored(Store::kTitle, "Pitch"), "2");
    EXPECT_EQ(stored(Store::kPane, "SideBar"), "5");
    EXPECT_EQ(stored(Store::kPane, "TextHistory"), "0");
    EXPECT_EQ(stored(Store::kPane, "Home"), "3");
    EXPECT_EQ(stored(Store::kPane, "Focus"), "3");

    // Closing writes the placement in twips.
    const double tx = w->twipsPerPixelX();
    const double ty = w->twipsPerPixelY();
    w->close();
    // The frame sits on whole pixels, so a value in twips can be off by up to one pixel. At 96 dpi
    // a pixel is 15 twips: 500 twips become 33 pixels, which read back as 495, within the
    // tolerance of 15.
    EXPECT_NEAR(stored(Store::kTitle, "MainLeft").toDouble(), 500, tx);
    EXPECT_NEAR(stored(Store::kTitle, "MainHeight").toDouble(), 6500, ty);
}

// Loads one store that mixes placement, flags and indexes, then switches speech on and off again
// to show which values follow the switch and which stay as loaded.
TEST(MainWindow, StoredPlacementAndFlagsAreApplied)
{
    presetStore({{Store::kTitle, "MainLeft", "1500"}, {Store::kTitle, "MainTop", "750"},
                 {Store::kTitle, "MainWidth", "9000"}, {Store::kTitle, "MainHeight", "6000"},
                 {Store::kTitle, "KeyEcho", "True"}, {Store::kTitle, "Speech", "true"},
                 {Store::kTitle, "StatusChange", "True"}, {Store::kTitle, "Rate", "4"},
                 {Store::kPane, "Focus", "1"}, {Store::kPane, "TextHistory", "1"}});
    MainWindowHarness harness(noWait(false));
    MainWindow* w = harness.window();
    const QRect frame = w->frameGeometry();
    // The frame is in pixels and the store in twips, so the pixels are converted back. At 15 twips
    // to the pixel, 1500 is pixel 100.
    EXPECT_NEAR(frame.x() * w->twipsPerPixelX(), 1500, w->twipsPerPixelX());
    EXPECT_NEAR(frame.y() * w->twipsPerPixelY(), 750, w->twipsPerPixelY());
    EXPECT_NEAR(frame.width() * w->twipsPerPixelX(), 9000, w->twipsPerPixelX());
    // "true" is not "True": speech stays off; echo is checked but disabled.
    EXPECT_FALSE(w->speechChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_FALSE(w->action(MainMenu::Command::EnableKeyboardEcho)->isEnabled());
    EXPECT_EQ(harness.app().engine(), nullptr);
    EXPECT_TRUE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_TRUE(harness.pane()->options().statusChangeFeedback());
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 4);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::AutoFocus), 1);   // the separator position
    EXPECT_EQ(harness.pane()->options().position(PaneOptions::Group::AutoFocus), 1);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::TextHistory), 1);
    // A flag that was "True" is rewritten; one that was not stays as it was.
    EXPECT_EQ(stored(Store::kTitle, "KeyEcho"), "True");
    EXPECT_EQ(stored(Store::kTitle, "Speech"), "true");

    // Turning speech on now starts keyboard echo at once.
    w->action(MainMenu::Command::EnableSpeech)->trigger();
    ASSERT_TRUE(engineReady(harness.app()));
    // Echo was loaded as checked but had no engine to act on. It takes effect here without its own
    // item being chosen again.
    EXPECT_TRUE(harness.app().engine()->keyboardEcho);
    EXPECT_EQ(stored(Store::kTitle, "Speech"), "True");
    // Off again: stored at once, dependants disabled but their checks kept.
    w->action(MainMenu::Command::EnableSpeech)->trigger();
    EXPECT_EQ(stored(Store::kTitle, "Speech"), "False");
    EXPECT_FALSE(w->action(MainMenu::Command::EnableKeyboardEcho)->isEnabled());
    EXPECT_FALSE(w->action(MainMenu::Command::RateMenu)->isEnabled());
    EXPECT_TRUE(w->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 4);
    // This window held the only use of speech, so switching it off leaves the app without an
    // engine.
    EXPECT_EQ(harness.app().engine(), nullptr);
}

// The cases together show the order of the load: placement, side bar, text history, home, focus,
// rate, then pitch. Whatever comes before the bad value keeps its default, and whatever comes
// after it is left unchecked, which reads as -1. With "abc" for Home, the side bar is at 5 and the
// text history at 0, but home, focus and rate are all -1.
TEST(MainWindow, AStoredValueThatIsNotANumberStopsTheLoadThere)
{
    struct Case {
        QString application, key;
        int sideBar, textHistory, home, focus, rate; // checked positions expected afterwards
    };
    const Case cases[] = {
        {Store::kPane, "Home", 5, 0, -1, -1, -1},
        {Store::kTitle, "Rate", 5, 0, 3, 3, -1},
        {Store::kTitle, "MainWidth", -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // StatusChange is preset to "True" because the item is off by default: only a stored
        // "True" makes its unchecked state below a sign that the load stopped early.
        presetStore({{c.application, c.key, "abc"}, {Store::kTitle, "StatusChange", "True"}});
        // Must exist before the harness, since the error box comes up while the window is
        // starting.
        BoxCatcher boxes;
        MainWindowHarness harness(noWait(false));
        MainWindow* w = harness.window();
        // Comparing the whole list also shows that there was just one box: the load stops at the
        // first bad value and doesn't report the ones after it.
        EXPECT_EQ(boxes.texts, QStringList{"FormLoad Error: Type mismatch"});
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::SideBar), c.sideBar);
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::TextHistory), c.textHistory);
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::Home), c.home);
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::AutoFocus), c.focus);
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), c.rate);
        EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), -1);
        EXPECT_FALSE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked()); // never reached
        // An index is stored when it is applied, so a group the load never reached leaves no key
        // behind.
        EXPECT_EQ(stored(Store::kTitle, "Pitch"), kAbsent);
        // The failed load doesn't keep the window from being shown.
        EXPECT_EQ(w->isVisible(), true);
    }
}

// Unlike text that isn't a number, a number outside its group doesn't end the load; only that
// group is left without a check.
TEST(MainWindow, AnIndexOutsideItsGroupIsReportedAndChecksNothing)
{
    // The side bar group has seven entries with its separator, positions 0 to 6, so 7 is the first
    // one past the end. Pitch has five, 0 to 4, so 9 is well outside.
    presetStore({{Store::kPane, "SideBar", "7"}, {Store::kTitle, "Pitch", "9"}});
    BoxCatcher boxes;
    MainWindowHarness harness(noWait(false));
    MainWindow* w = harness.window();
    // Without this check an empty list would pass the loop below unnoticed. The number of boxes is
    // left open; only their source is checked.
    ASSERT_FALSE(boxes.texts.isEmpty());
    for (const QString& text : boxes.texts)
        EXPECT_TRUE(text.startsWith(QStringLiteral("MenuToggleCheck Error: "))) << text.toStdString();
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::SideBar), -1);
    EXPECT_EQ(harness.pane()->options().position(PaneOptions::Group::SideBar), -1);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), -1);
    // The load went on, and the index is written back as it was.
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::TextHistory), 0);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 2);
    EXPECT_EQ(stored(Store::kPane, "SideBar"), "7");
    EXPECT_EQ(stored(Store::kTitle, "Pitch"), "9");
}

TEST(MainWindow, MinimisedCloseLeavesThePlacementStored)
{
    // Only the left edge is preset. If closing wrote a placement after all, MainTop would appear
    // in the store, even if the left edge happened to be written back with the same value.
    presetStore({{Store::kTitle, "MainLeft", "3000"}});
    MainWindowHarness harness(noWait(false));
    MainWindow* w = harness.window();
    w->showMinimized();
    // Minimising may take effect later than the call, and a close before then would be that of a
    // normal window, which does store its placement.
    ASSERT_TRUE(waitFor([&] { return w->isMinimized(); }, 3000));
    w->close();
    EXPECT_EQ(stored(Store::kTitle, "MainLeft"), "3000");
    EXPECT_EQ(stored(Store::kTitle, "MainTop"), kAbsent);
}

TEST(MainWindow, SpeechOffWindowStaysSilentAndStatusBarToggles)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    harness.speech().clear();
    w->say(QStringLiteral("nothing"), true);
    EXPECT_TRUE(harness.spoken().isEmpty());

    w->run(MainMenu::Command::Statusbar);
    EXPECT_FALSE(w->statusBar()->isVisible());
    EXPECT_FALSE(w->action(MainMenu::Command::Statusbar)->isChecked());
    // The message itself is compared because a hidden status bar still keeps its text. It shows
    // that the pane's status doesn't reach the bar while it is off, rather than merely being out
    // of sight.
    harness.pane()->writeStatus(QStringLiteral("hidden text"));
    EXPECT_NE(w->statusBar()->currentMessage(), QStringLiteral("hidden text"));
    w->run(MainMenu::Command::Statusbar);
    EXPECT_TRUE(w->statusBar()->isVisible());
    harness.pane()->writeStatus(QStringLiteral("shown text"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("shown text"));

    w->run(MainMenu::Command::Toolbar);
    EXPECT_FALSE(w->action(MainMenu::Command::Toolbar)->isChecked());
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also depend on
    // its parents being shown.
    EXPECT_TRUE(parts(harness.pane()).buttonBar()->isHidden());
    w->run(MainMenu::Command::Toolbar);
    EXPECT_TRUE(w->action(MainMenu::Command::Toolbar)->isChecked());
    EXPECT_FALSE(parts(harness.pane()).buttonBar()->isHidden());
    // Neither is stored.
    EXPECT_EQ(storedKeys(Store::kTitle), (QStringList{"Pitch", "Rate"}));
}

TEST(MainWindow, StatusChangeFeedbackFollowsTheItemAndTheStore)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    ASSERT_TRUE(harness.enableSpeech());
    // Emits the browser's own signal in place of a page changing its status. The short wait lets
    // queued work run, so false means the text wasn't spoken within 50 ms.
    auto statusSpoken = [&](const QString& text) {
        harness.speech().clear();
        emit parts(harness.pane()).browser()->statusTextChanged(text);
        QTest::qWait(50);
        return harness.spoken().contains(text);
    };
    EXPECT_FALSE(statusSpoken(QStringLiteral("status one")));
    w->action(MainMenu::Command::StatusChangeFeedback)->trigger();
    EXPECT_TRUE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_TRUE(harness.pane()->options().statusChangeFeedback());
    EXPECT_EQ(stored(Store::kTitle, "StatusChange"), "True");
    EXPECT_TRUE(statusSpoken(QStringLiteral("status two")));
    w->action(MainMenu::Command::StatusChangeFeedback)->trigger();
    EXPECT_EQ(stored(Store::kTitle, "StatusChange"), "False");
    EXPECT_FALSE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_FALSE(harness.pane()->options().statusChangeFeedback());
    EXPECT_FALSE(statusSpoken(QStringLiteral("status three")));
}

// Speech on in the first window, then "&New Window" whose stored setting
// switches speech on again: two uses, one engine; either may close first.
TEST(MainWindow, TwoWindowsWithSpeechShareOneEngine)
{
    // Each order of closing gets a fresh harness, so that the use count starts from one window
    // again.
    for (const bool closeFirstWindowFirst : {true, false}) {
        SCOPED_TRACE(closeFirstWindowFirst);
        MainWindowHarness harness(noWait());
        MainApp& app = harness.app();
        MainWindow* first = harness.window();
        ASSERT_TRUE(harness.enableSpeech());
        // Kept for comparison: the same pointer after the second window opens and after one closes
        // shows that the engine was shared and not replaced. It must not be used once the last
        // window has closed.
        SpeechEngine* engine = app.engine();
        EXPECT_EQ(app.speechUseCount(), 1);

        first->run(MainMenu::Command::NewWindow);
        ASSERT_EQ(app.windows().size(), 2);
        MainWindow* second = app.windows().last();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
        EXPECT_TRUE(second->speechChecked());
        // The count goes from 1 to 2 here, back to 1 when one window exits, and to 0 when the
        // other closes, which is when the engine goes.
        EXPECT_EQ(app.speechUseCount(), 2);
        EXPECT_EQ(app.engine(), engine);

        MainWindow* closing = closeFirstWindowFirst ? first : second;
        MainWindow* staying = closeFirstWindowFirst ? second : first;
        closing->run(MainMenu::Command::Exit); // E&xit
        EXPECT_EQ(app.windows(), QList<MainWindow*>{staying});
        EXPECT_EQ(app.speechUseCount(), 1);
        ASSERT_EQ(app.engine(), engine);
        EXPECT_TRUE(isHeard(harness, *staying, QStringLiteral("still here")));

        staying->close();
        EXPECT_EQ(app.speechUseCount(), 0);
        EXPECT_EQ(app.engine(), nullptr);
        EXPECT_FALSE(app.speechEnabled());
    }
}

TEST(MainWindow, ClosingAWindowWithoutSpeechTakesNothingFromAnother)
{
    MainWindowHarness::Options speechOff = noWait();
    speechOff.speechOff = true;
    MainWindowHarness harness(speechOff);
    MainApp& app = harness.app();
    MainWindow* first = harness.window();
    first->run(MainMenu::Command::NewWindow);
    ASSERT_EQ(app.windows().size(), 2);
    MainWindow* second = app.windows().last();
    EXPECT_FALSE(second->speechChecked());
    // Only the second window takes a use of speech; the first stays open without one, which is
    // what the closing steps below depend on.
    second->action(MainMenu::Command::EnableSpeech)->trigger();
    ASSERT_TRUE(engineReady(app));
    EXPECT_EQ(app.speechUseCount(), 1);

    // The speech-off window stays silent although the other has speech on.
    harness.speech().clear();
    first->say(QStringLiteral("from first"), false);
    second->say(QStringLiteral("from second"), false);
    // The exact list shows both that the second window was heard and that the first added nothing.
    EXPECT_EQ(harness.spoken(), QStringList{"from second"});

    // "keyboardEchoChanged" reaches both windows.
    second->action(MainMenu::Command::EnableKeyboardEcho)->trigger();
    EXPECT_TRUE(second->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_TRUE(first->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_TRUE(app.engine()->keyboardEcho);
    // Set on the app rather than through a menu item, so both windows have to learn of it from the
    // app.
    app.setKeyboardEcho(false);
    EXPECT_FALSE(first->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_FALSE(second->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());

    first->close();
    // A window that gave back a use it never took would bring the count to 0 here and end the
    // speech of the other one.
    EXPECT_EQ(app.speechUseCount(), 1);
    ASSERT_NE(app.engine(), nullptr);
    EXPECT_TRUE(isHeard(harness, *second, QStringLiteral("second goes on")));
    second->close();
    EXPECT_EQ(app.engine(), nullptr);
}

TEST(MainWindow, RateAndPitchReachTheEngineOnlyWhileSpeechIsOn)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    ASSERT_TRUE(harness.enableSpeech());
    SpeechEngine* engine = harness.app().engine();
    // The lowest rate and pitch are chosen first to give a baseline. The later checks compare
    // against it, so they hold whatever numbers the engine gives to each position.
    w->groupItems(MainMenu::Group::Rate).at(0)->trigger();
    w->groupItems(MainMenu::Group::Pitch).at(0)->trigger();
    const int slowRate = engine->rate();
    const int lowPitch = engine->pitch();
    w->groupItems(MainMenu::Group::Rate).at(4)->trigger();
    w->groupItems(MainMenu::Group::Pitch).at(3)->trigger();
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 4);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), 3);
    EXPECT_EQ(stored(Store::kTitle, "Rate"), "4");
    EXPECT_EQ(stored(Store::kTitle, "Pitch"), "3");
    EXPECT_GT(engine->rate(), slowRate);
    EXPECT_GT(engine->pitch(), lowPitch);
}

// Choices made before there is an engine must be kept and handed to it when speech comes on.
// Position 4 of Rate arrives as 250 and position 0 of Pitch as 50.
TEST(MainWindow, SpeechSwitchedOnLaterSpeaksAtTheChosenRateAndPitch)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    w->groupItems(MainMenu::Group::Rate).at(4)->trigger();    // "Very Fast", chosen while speech is off
    w->groupItems(MainMenu::Group::Pitch).at(0)->trigger();   // "Very Low"
    ASSERT_TRUE(harness.enableSpeech());
    SpeechEngine* engine = harness.app().engine();
    EXPECT_EQ(engine->rate(), 250);
    EXPECT_EQ(engine->pitch(), 50);
    harness.speech().clear();
    w->say(QStringLiteral("fast and low"), false);
    // The utterance carries the settings as tags ahead of the words, pitch before speed. With the
    // C++ escapes removed it reads \Pit=50\\Spd=250\fast and low.
    EXPECT_EQ(harness.speech().utterances(), QStringList{"\\Pit=50\\\\Spd=250\\fast and low"});
}

TEST(MainWindow, ContentsShowsTheShippedHelpOutlineAndFocusesThePane)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check below needs this first.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    BoxCatcher boxes;
    w->run(MainMenu::Command::Contents);
    QTreeWidget* tree = parts(harness.pane()).sideBarTree();
    EXPECT_GT(tree->topLevelItemCount(), 0);
    // The focus may arrive after the command has returned, and there may be none for a while,
    // hence the null test. Any widget inside the pane will do.
    ASSERT_TRUE(waitFor([&] {
        return QApplication::focusWidget() && harness.pane()->isAncestorOf(QApplication::focusWidget());
    }, 3000));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}
