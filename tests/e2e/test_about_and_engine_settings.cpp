// The about box's speaking rules and the engine settings dialog, on the real
// main window with a recording voice.
#include "PaneParts.h"
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "shell/AboutBox.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

MainWindowHarness::Options noWait()
{
    // For tests that need the window but not a loaded home page.
    MainWindowHarness::Options o;
    o.waitForFirstPage = false;
    return o;
}

bool spokenSoon(MainWindowHarness& h, const QString& text)
{
    // Matches a whole utterance, not a part of one, and looks through everything recorded so far.
    // Callers therefore clear the record first where an earlier utterance could match.
    return waitFor([&] { return h.spoken().contains(text); }, 3000);
}

} // namespace

TEST(AboutBox, PlatformLineNamesLinuxAndTheVersion)
{
    // Minor and patch numbers follow the point with nothing between them: 3, 0, 0 gives "3.00" and
    // 1, 2, 13 gives "1.213".
    EXPECT_EQ(AboutBox::platformLine(3, 0, 0), QStringLiteral("For Linux, 3.00"));
    EXPECT_EQ(AboutBox::platformLine(1, 2, 13), QStringLiteral("For Linux, 1.213"));
    // The running system's version varies, so only the start of the line is fixed.
    EXPECT_TRUE(AboutBox::platformLine().startsWith(QStringLiteral("For Linux, ")));
}

TEST(AboutBox, FirstFocusAnnouncesEverythingLaterOnlyOK)
{
    MainWindowHarness harness(noWait());
    ASSERT_TRUE(harness.enableSpeech());
    // One box serves both openings, because whether the long announcement was already made is
    // remembered in this object.
    AboutBox about;
    // The whole box is spoken as one utterance, its lines parted by \r\n and the button's words
    // joined on without a space. The comparison is exact, so the text must match to the character.
    const QString longText = QStringLiteral("Orlavo 2000\r\nBrenmoor Speech Series\r\n") + AboutBox::platformLine()
        + QStringLiteral("\r\nCopyright 2000 Brenmoor. All rights reserved.\r\nContact Brenmoor for support.O.K. button");

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Otherwise the second round would find the long text left from the first.
        harness.speech().clear();
        // Needed on each opening, since closing the box drops the application object, as checked
        // at the end of the loop.
        about.setMainApp(&harness.app());
        about.show(harness.window());
        ASSERT_TRUE(about.window());
        EXPECT_EQ(about.window()->windowTitle(), QStringLiteral("About Orlavo 2000"));
        ASSERT_TRUE(spokenSoon(harness, opening == 0 ? longText : QStringLiteral("OK")))
            << harness.spoken().join(" | ").toStdString();
        // Can fail only on the second opening; on the first the long text is what must be heard.
        EXPECT_FALSE(harness.spoken().contains(longText) && opening == 1);
        // A text line speaks its own text when it takes the focus.
        QTest::keyClick(about.okButton(), Qt::Key_Tab);
        EXPECT_TRUE(spokenSoon(harness, QStringLiteral("Brenmoor Speech Series")));
        // Escape closes like OK and drops the application object.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return about.window() == nullptr; }, 3000));
        EXPECT_EQ(about.mainApp(), nullptr);
    }
}

// Each line shows its whole text at the box's own font, in a box that fits
// inside the screen, beside the program's icon (the window's icon too).
TEST(AboutBox, EveryLineShowsItsWholeTextBesideTheIcon)
{
    MainWindowHarness harness(noWait());
    EXPECT_FALSE(harness.window()->windowIcon().pixmap(32).isNull());
    AboutBox about;
    about.show(harness.window());
    ASSERT_TRUE(about.window());
    const QList<QLineEdit*> lines = about.window()->findChildren<QLineEdit*>();
    // As many fields as the long announcement has lines.
    ASSERT_EQ(lines.size(), 5);
    for (QLineEdit* line : lines) {
        SCOPED_TRACE(line->text().toStdString());
        const int textWidth = QFontMetrics(line->font()).horizontalAdvance(line->text());
        // Measures the unclipped text in the field's own font; a wider text would be cut off on
        // screen.
        EXPECT_LE(textWidth, line->width());
        EXPECT_TRUE(about.window()->rect().contains(line->geometry()));
    }
    const QList<QLabel*> labels = about.window()->findChildren<QLabel*>();
    // The only label is the one that carries the icon, as the text lines are line edits.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_FALSE(labels.first()->pixmap().isNull());
    EXPECT_LE(about.window()->width(), about.window()->screen()->availableGeometry().width());
    about.window()->close();
}

TEST(AboutBox, ASilentFirstOpeningStillSpendsTheLongAnnouncement)
{
    MainWindowHarness::Options speechOff = noWait();
    speechOff.speechOff = true;
    MainWindowHarness harness(speechOff);
    AboutBox about;
    about.setMainApp(&harness.app());
    about.show(harness.window());
    // The announcement counts as made even when nothing is spoken. Closing the box before this
    // flag is set could leave the long text for the next opening.
    ASSERT_TRUE(waitFor([&] { return about.firstAnnouncementDone(); }, 3000));
    QTest::keyClick(about.okButton(), Qt::Key_Return); // Enter presses OK
    ASSERT_TRUE(waitFor([&] { return about.window() == nullptr; }, 3000));
    EXPECT_TRUE(harness.spoken().isEmpty());

    ASSERT_TRUE(harness.enableSpeech());
    // Drops whatever turning speech on said, so that only the second opening is judged.
    harness.speech().clear();
    about.setMainApp(&harness.app());
    about.show(harness.window());
    ASSERT_TRUE(spokenSoon(harness, QStringLiteral("OK")));
    // Unlike the whole match above, filter finds the name inside any utterance, so even a part of
    // the long text would fail here.
    EXPECT_EQ(harness.spoken().filter(QStringLiteral("Brenmoor")), QStringList{});
}

TEST(AboutBox, TheWindowsAboutCommandReusesTheOneProcessBox)
{
    MainWindowHarness harness(noWait());
    MainWindow* w = harness.window();
    w->run(MainMenu::Command::About);
    // The command works on the shared instance, not on a box made by the test, so its state
    // outlasts this test within the process.
    AboutBox* box = AboutBox::instance();
    ASSERT_NE(box->window(), nullptr);
    EXPECT_EQ(box->window()->parentWidget(), w);
    // Not modal, so the main window stays usable while the box is open.
    EXPECT_FALSE(box->window()->isModal());
    EXPECT_EQ(box->mainApp(), &harness.app());
    ASSERT_TRUE(waitFor([&] { return box->firstAnnouncementDone(); }, 3000));
    box->window()->close();
    ASSERT_TRUE(waitFor([&] { return box->window() == nullptr; }, 3000));
    w->run(MainMenu::Command::About);
    // The object stays while its window comes and goes: window() is null after closing and set
    // again on reopening, and the announcement flag survives both.
    EXPECT_EQ(AboutBox::instance(), box);
    EXPECT_NE(box->window(), nullptr);
    EXPECT_TRUE(box->firstAnnouncementDone());
}

TEST(EngineSettings, EachControlAnnouncesItselfAndOKStoresAndApplies)
{
    TestHttpServer server;
    // The title shows whether scripts ran: "ran" if they did, "before" if not.
    server.route("/script.html", "<html><head><title>before</title></head><body>x"
                                 "<script>document.title='ran'</script></body></html>");
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserControl* browser = parts(harness.pane()).browser();

    EngineSettingsDialog dialog(harness.pane(), browser, harness.pane());
    dialog.show();
    dialog.activateWindow();
    // Focus changes and the announcements they trigger need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    harness.speech().clear();
    dialog.javaScriptBox()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(spokenSoon(harness, QStringLiteral("JavaScript check box checked")));
    QTest::keyClick(dialog.javaScriptBox(), Qt::Key_Space);
    EXPECT_TRUE(spokenSoon(harness, QStringLiteral("not checked")));
    QTest::keyClick(dialog.javaScriptBox(), Qt::Key_Tab);
    EXPECT_TRUE(spokenSoon(harness, QStringLiteral("Images check box checked")));
    // Keys pressed where the focus is, each with what it says (none: not
    // waited for).
    struct Step {
        Qt::Key key;
        const char* heard;
    };
    // The focused widget is looked up anew for each step, so after a Tab the next key goes to the
    // control just reached.
    const auto walk = [&](std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
            if (step.heard)
                EXPECT_TRUE(spokenSoon(harness, QString::fromUtf8(step.heard))) << step.heard;
        }
    };
    // One Up takes the font size from 0, shown as "Default", to 1, and the zoom from 100 to 125
    // percent. These are the values looked for in the store below.
    walk({{Qt::Key_Tab, "Minimum font size spin box Default"},
          {Qt::Key_Up, "1"},
          {Qt::Key_Tab, "Default zoom spin box 100 percent"},
          {Qt::Key_Up, nullptr},
          {Qt::Key_Tab, "Home page address edit box the start page"}});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("example.org"));
    walk({{Qt::Key_Tab, "Clear Cookies button"},
          {Qt::Key_Space, "Cookies cleared"},
          {Qt::Key_Tab, "Clear Cache button"}});
    // The platform decides where OK stands beside Cancel.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The cast gives null for a widget that is no push button, so such a stop is passed over.
        // If three Tabs do not reach OK, the check after the loop fails.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->text() == QLatin1String("OK"))
            break;
    }
    EXPECT_TRUE(spokenSoon(harness, QStringLiteral("OK button")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !dialog.isVisible(); }, 3000));

    auto read = [](const char* key) {
        // The fallback text tells a key that was never written from any real value.
        return SettingsStore::read(Store::kPane, Store::kSettings, key, "<absent>");
    };
    EXPECT_EQ(read("JavaScript"), "False");
    // Images was left as it was, yet it must be in the store: OK writes unchanged choices too.
    EXPECT_EQ(read("Images"), "True");
    EXPECT_EQ(read("MinimumFontSize"), "1");
    EXPECT_EQ(read("DefaultZoom"), "125");
    EXPECT_EQ(read("HomeAddress"), "example.org");
    QWebEngineView* view = browser->view();
    // The open view changes at once, without a restart; 125 percent becomes a factor of 1.25.
    EXPECT_FALSE(view->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.25);

    // Scripts are off for the next page, and the zoom holds across loads.
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/script.html").toString()));
    // The script that would have changed the title did not run.
    EXPECT_EQ(view->title(), QStringLiteral("before"));
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.25);
}

TEST(EngineSettings, StoredChoicesApplyAtStartAndBadValuesFallBack)
{
    MainWindowHarness::clearStore();
    // One valid value, one number out of range and one that is no number; JavaScript is left out
    // altogether.
    SettingsStore::write(Store::kPane, Store::kSettings, "Images", "False");
    SettingsStore::write(Store::kPane, Store::kSettings, "DefaultZoom", "9999");
    SettingsStore::write(Store::kPane, Store::kSettings, "MinimumFontSize", "abc");
    // The missing JavaScript key reads as on. The zoom of 9999 falls back to 100 instead of being
    // cut to the nearest limit, and "abc" gives 0, the default font size.
    const EngineSettingsDialog::Values v = EngineSettingsDialog::stored();
    EXPECT_TRUE(v.javaScript);
    EXPECT_FALSE(v.images);
    EXPECT_EQ(v.defaultZoom, 100);
    EXPECT_EQ(v.minimumFontSize, 0);

    MainWindowHarness::Options o = noWait();
    // Keeps the harness from clearing the values just written.
    o.clearStore = false;
    MainWindowHarness harness(o);
    BrowserControl* browser = parts(harness.pane()).browser();
    EngineSettingsDialog::applyStored(browser);
    QWebEngineSettings* s = browser->view()->page()->settings();
    EXPECT_FALSE(s->testAttribute(QWebEngineSettings::AutoLoadImages));
    EXPECT_TRUE(s->testAttribute(QWebEngineSettings::JavascriptEnabled));
    // The bad zoom reaches the view as its fallback, 100 percent, which is a factor of 1.0.
    EXPECT_DOUBLE_EQ(browser->view()->zoomFactor(), 1.0);
}
