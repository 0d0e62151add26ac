// A settings file as version 1.0 writes it - both groups, every key, no
// value at its default - still loads with every choice kept, and closing
// the window leaves every choice in the file as it was.
#include "PaneParts.h"
#include "BoxCatcher.h"
#include "FrameInTwips.h"
#include "MainWindowHarness.h"
#include "TestPrinting.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/WebSearch.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QStringLiteral(ORLAVO_TEST_DATA_DIR "/orlavo-settings-1.0.ini");

// Every value of the file, by "group/section/key".
QMap<QString, QString> valuesOf(const QString& file)
{
    QSettings s(file, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString& key : s.allKeys())
        values.insert(key, s.value(key).toString());
    return values;
}

bool isPlacement(const QString& key)
{
    return key.contains(QLatin1String("/Main"));
}

} // namespace

TEST(StoredSettings, AFileOfVersionOnePointZeroKeepsEveryChoice)
{
    const QString store = SettingsStore::filePath();
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    ASSERT_TRUE(QFile::copy(kFixture, store));
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    const QMap<QString, QString> before = valuesOf(kFixture);
    ASSERT_EQ(before.size(), 22);

    MainWindowHarness::Options options;
    options.clearStore = false;
    options.waitForFirstPage = false;
    MainWindowHarness harness(options);
    MainWindow* w = harness.window();
    BrowserPane* pane = harness.pane();

    // The window's placement, in twips.
    expectFrameInTwips(*w, 1500, 750, 9000, 6000);
    const double tx = w->twipsPerPixelX();   // a pixel, for the placement stored at the close

    // Speech on, keyboard echo on, "Very Fast" and "Very Low", status feedback on.
    ASSERT_TRUE(waitFor([&] { return harness.app().engine() && harness.app().engine()->isReady(); }));
    SpeechEngine* engine = harness.app().engine();
    EXPECT_TRUE(w->speechChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::EnableKeyboardEcho)->isChecked());
    EXPECT_TRUE(engine->keyboardEcho);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 4);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), 0);
    EXPECT_EQ(engine->rate(), 250);
    EXPECT_EQ(engine->pitch(), 50);
    EXPECT_TRUE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_TRUE(pane->options().statusChangeFeedback());

    // The pane's options, and the menus showing them.
    EXPECT_EQ(pane->options().sideBarContent(), SideBarContent::Favorites);
    EXPECT_EQ(pane->options().textHistory(), TextHistory::NeverClear);
    EXPECT_EQ(pane->options().home(), HomeChoice::LastOneOpened);
    EXPECT_EQ(pane->options().autoFocus(), AutoFocus::TextBox);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::SideBar), 2);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::TextHistory), 1);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Home), 4);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::AutoFocus), 5);

    // Splitters, the search service and the browser engine's settings.
    EXPECT_FLOAT_EQ(pane->sideBarRatio(), 0.3f);
    EXPECT_FLOAT_EQ(pane->textPaneRatio(), 0.4f);
    EXPECT_EQ(WebSearch::searchAddress(), QStringLiteral("http://127.0.0.1:1/search?q="));
    const EngineSettingsDialog::Values engineValues = EngineSettingsDialog::stored();
    EXPECT_FALSE(engineValues.javaScript);
    EXPECT_FALSE(engineValues.images);
    EXPECT_EQ(engineValues.minimumFontSize, 12);
    EXPECT_EQ(engineValues.defaultZoom, 150);
    EXPECT_EQ(engineValues.homeAddress, QStringLiteral("example.org"));
    QWebEngineView* view = parts(pane).browser()->view();
    QWebEngineSettings* settings = view->page()->settings();
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::AutoLoadImages));
    EXPECT_EQ(settings->fontSize(QWebEngineSettings::MinimumFontSize), 12);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.5);

    // "Last one Opened" goes back to the stored address and reads it.
    EXPECT_TRUE(waitFor([&] { return pane->startingAddress() == QLatin1String("about:blank"); }));

    // Closing rewrites the placement, and the pane its last address; every
    // other choice is as it was.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QMap<QString, QString> after = valuesOf(store);
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (isPlacement(it.key()))
            EXPECT_NEAR(after.value(it.key()).toDouble(), it.value().toDouble(), 2 * tx) << it.key().toStdString();
        else
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A damaged settings file: a flag that is neither "True" nor "False" keeps
// its default, and each kind of fault raises one box, however many values
// share it.
TEST(StoredSettings, ABadFileKeepsTheDefaultsAndRaisesOneBoxPerCause)
{
    const QString store = SettingsStore::filePath();
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Orlavo%202000]\nSettings\\Rate=9\nSettings\\Pitch=9\n"
                   "[pnlBrowser]\nSettings\\SideBar=9\nSettings\\TextHistory=9\nSettings\\Home=9\n"
                   "Settings\\Focus=9\nSettings\\JavaScript=yes\nSettings\\Images=1\n");
    }
    BoxCatcher boxes;
    MainWindowHarness::Options options;
    options.clearStore = false;
    options.waitForFirstPage = false;
    MainWindowHarness harness(options);
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    runEventsFor(1000);
    EXPECT_EQ(boxes.texts, QStringList{"MenuToggleCheck Error: Subscript out of range"});

    const EngineSettingsDialog::Values engineValues = EngineSettingsDialog::stored();
    EXPECT_TRUE(engineValues.javaScript);
    EXPECT_TRUE(engineValues.images);
    QWebEngineSettings* settings = parts(harness.pane()).browser()->view()->page()->settings();
    EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::AutoLoadImages));
}

TEST(StoredSettings, ThePunctuationLevelReachesEveryUtterance)
{
    const struct {
        const char* stored;   // null: absent
        Punctuation heard;
    } cases[] = {{nullptr, Punctuation::Some}, {"most", Punctuation::Most},
                 {"None", Punctuation::None}, {"plenty", Punctuation::Some}};
    for (const auto& c : cases) {
        MainWindowHarness::clearStore();
        if (c.stored)
            SettingsStore::write(Store::kTitle, Store::kSettings, Store::kPunctuation,
                                 QString::fromLatin1(c.stored));
        MainWindowHarness::Options options;
        options.clearStore = false;
        MainWindowHarness harness(options);
        ASSERT_TRUE(harness.enableSpeech());
        harness.speech().clear();
        harness.window()->say(QStringLiteral("a < b"), false);
        ASSERT_FALSE(harness.speech().events().empty());
        EXPECT_EQ(harness.speech().events().back().spoken.punctuation, c.heard)
            << (c.stored ? c.stored : "absent");
    }
}
