// End-to-end: the browser pane's navigation, status, address history and
// toolbar focus rules, on a real main window and pages served locally.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Each test gets its own local server with two small linked pages and its own main window with
// speech on. A test drives the pane by typed addresses, commands, key clicks or direct calls, then
// reads the outcome from the recorded speech, the status bar and the widgets that parts() reaches.
// Speech piles up until it is cleared, so a test that cares about order or about one step clears
// it first.
class PaneCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/a.html", TestHttpServer::htmlPage("Page A", "<p>Alpha text</p><a href='/b.html'>to B</a>"));
        server.route("/b.html", TestHttpServer::htmlPage("Page B", "<p>Beta text</p>"));
        harness = std::make_unique<MainWindowHarness>();
        // A fatal failure here makes gtest skip the test body, so no test runs against a silent
        // window.
        ASSERT_TRUE(harness->enableSpeech());
    }
    // The window goes first, while the server it loads from is still alive.
    void TearDown() override { harness.reset(); }

    BrowserPane* pane() const { return harness->pane(); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

TEST_F(PaneCore, TypedAddressIsSpokenThenWorkingAndStatusShowsEngineText)
{
    const QString address = server.url("/a.html").toString();
    QStringList statusTexts;
    QObject::connect(parts(pane()).browser(), &BrowserControl::statusTextChanged,
                     [&](const QString& t) { statusTexts << t; });
    harness->speech().clear();
    bool workingInTextPane = false;
    QObject::connect(parts(pane()).browser(), &BrowserControl::downloadBegan, [&] {
        // Looking one turn of the event loop later lets the other slots directly connected to this
        // signal finish, so the result does not hang on the order of connection.
        QTimer::singleShot(0, [&] {
            workingInTextPane = parts(pane()).textPane()->text().endsWith(QStringLiteral("Working...\n"));
        });
    });
    ASSERT_TRUE(harness->typeAddressAndRead(address));

    const QStringList said = harness->spoken();
    const int addressAt = said.indexOf(address);
    ASSERT_GE(addressAt, 0) << said.join(" | ").toStdString();
    // The search starts at the address, so an earlier "Working..." cannot satisfy the test; if
    // none follows, indexOf gives -1 and the comparison below fails.
    const int workingAt = said.indexOf(QStringLiteral("Working..."), addressAt);
    EXPECT_GT(workingAt, addressAt) << said.join(" | ").toStdString();
    EXPECT_TRUE(workingInTextPane);
    // The status bar's panel showed the engine's status texts as they came.
    ASSERT_FALSE(statusTexts.isEmpty());
    EXPECT_FALSE(harness->window()->statusBar()->currentMessage().isEmpty());
}

TEST_F(PaneCore, AddressLoadedTwiceStandsOnceAtTheTop)
{
    const QString a = server.url("/a.html").toString();
    const QString b = server.url("/b.html").toString();
    ASSERT_TRUE(harness->typeAddressAndRead(a));
    ASSERT_TRUE(harness->typeAddressAndRead(b));
    // Loading a, b, a must give the list a, b: the repeated address moves back to the top and its
    // older entry goes.
    ASSERT_TRUE(harness->typeAddressAndRead(a));
    QComboBox* box = parts(pane()).addressBox();
    EXPECT_EQ(box->itemText(0), a);
    EXPECT_EQ(box->itemText(1), b);
    int copies = 0;
    for (int i = 0; i < box->count(); ++i)
        copies += box->itemText(i) == a;
    EXPECT_EQ(copies, 1);

    // An "about" address, in any letter case, leaves the list as it was.
    const QStringList before = [&] {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }();
    ASSERT_TRUE(harness->typeAddressAndRead(QStringLiteral("ABOUT:blank")));
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(box->itemText(i), before.at(i));
    // The loop compares only the entries that were there before; the count also catches one added
    // at the end.
    EXPECT_EQ(box->count(), before.size());
}

TEST_F(PaneCore, TabFromToolbarButtonGoesToAddressBoxShiftTabToTextPane)
{
    QPushButton* back = parts(pane()).toolbarButton(ToolbarButton::Back);
    pane()->run(PaneCommand::FocusToolbar);
    ASSERT_TRUE(waitFor([&] { return back->hasFocus(); }));
    harness->speech().clear();
    QTest::keyClick(back, Qt::Key_Tab);
    EXPECT_TRUE(parts(pane()).addressBox()->hasFocus());

    parts(pane()).toolbarButton(ToolbarButton::Refresh)->setFocus();
    EXPECT_TRUE(harness->spoken().contains(QStringLiteral("Refresh Button")))
        << harness->spoken().join(" | ").toStdString();
    // Qt reports Shift+Tab as Key_Backtab, so Key_Tab with Shift would not be the same key press.
    QTest::keyClick(parts(pane()).toolbarButton(ToolbarButton::Refresh), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(parts(pane()).textPane()->editor()->hasFocus());
}

TEST_F(PaneCore, CutCopyPastePlainTextOfTheTextPane)
{
    // A reading still under way would add its page to the text mid-test.
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).pageReadTimer()->isActive(); }, 10000));
    // An idle timer may only mean that the next reading has not begun; after this pause the second
    // wait catches one that started meanwhile.
    runEventsFor(200);
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).pageReadTimer()->isActive(); }, 10000));
    TextPane* text = parts(pane()).textPane();
    text->clearText();
    text->addText(QStringLiteral("bold words here"), true);
    // Characters 5 to 9 of "bold words here" are "words". Cutting them leaves the spaces on both
    // sides, hence the two spaces in the expected text.
    text->setSelectionStart(5);
    text->setSelectionLength(5);
    pane()->edit(EditCommand::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("words"));
    pane()->edit(EditCommand::Cut);
    EXPECT_EQ(text->text(), QStringLiteral("bold  here"));
    QApplication::clipboard()->setText(QStringLiteral("new"));
    // The selection covers "bold", so pasting must replace it and not merely insert before it.
    text->setSelectionStart(0);
    text->setSelectionLength(4);
    pane()->edit(EditCommand::Paste);
    EXPECT_EQ(text->text(), QStringLiteral("new  here"));
}

TEST_F(PaneCore, StatusWritesStopWithoutAStatusBarAndResume)
{
    QStatusBar* bar = harness->window()->statusBar();
    pane()->setStatusBar(nullptr);
    // This goes straight to the bar, past the pane, so the text changes only if the pane still
    // writes there.
    bar->showMessage(QStringLiteral("before"));
    pane()->writeStatus(QStringLiteral("hidden"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("before"));
    pane()->setStatusBar(bar);
    pane()->writeStatus(QStringLiteral("shown"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("shown"));
}

TEST_F(PaneCore, SearchButtonPrefillsTheAddressBox)
{
    pane()->clickToolbarButton(ToolbarButton::Search);
    QComboBox* box = parts(pane()).addressBox();
    EXPECT_EQ(box->currentText(), QStringLiteral("Search "));
    // "Search " is seven characters with its space, so position 7 is the end and typed words
    // follow the prefix.
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 7);
}
