// End-to-end: the window's keys that reach the address box (Ctrl+L, Alt+D),
// walk the window's parts (F6, Shift+F6) and close windows (Ctrl+W, Ctrl+Q),
// pressed wherever the focus is, the page included.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WindowFixture.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// A page that takes the keys it is given: Alt+D is its access key, and it
// retitles itself for any key press it sees.
const char kGreedyBody[] =
    "<p>Greedy page text</p>"
    "<button accesskey='d' onclick=\"document.title='button pressed'\">Do it</button>"
    "<input id='f' type='text' aria-label='Field'>"
    "<script>document.addEventListener('keydown', function (e) {"
    "  document.title = 'page saw ' + e.key; e.preventDefault(); }, true);"
    "document.getElementById('f').focus();</script>";

// The parts of the window that can hold the focus. The order here carries no meaning: the order in
// which F6 visits them is spelled out in the ring test.
enum class Part { AddressBox, Page, TextPane, SideBar, LinksList };

// Names a part for the failure traces. The empty string after the switch is reached only by a
// value outside the enum.
const char* partName(Part part)
{
    switch (part) {
    case Part::AddressBox: return "address box";
    case Part::Page: return "page";
    case Part::TextPane: return "text pane";
    case Part::SideBar: return "side bar";
    case Part::LinksList: return "links list";
    }
    return "";
}

// Each test starts with the greedy page loaded and read aloud, in a window opened by the base
// fixture. The helpers move the focus to a part, press a key there, and then wait for both the
// focus and the speech to arrive.
class WindowKeys : public WindowFixture {
protected:
    void SetUp() override
    {
        server.route("/greedy.html", TestHttpServer::htmlPage("Greedy", kGreedyBody));
        openWindow({}, TextHistory::Kept);
        // A fatal assertion inside a called function returns from that function only, so a failure
        // while opening the window has to be checked here before harness is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(harness->typeAddressAndRead(address(), 30000));
        QWebEnginePage* page = parts(pane()).browser()->view()->page();
        // The page's own script has run once its field holds the focus.
        ASSERT_TRUE(waitFor([&] { return !page->title().isEmpty(); }, 10000));
    }
    QString address() const { return server.url("/greedy.html").toString(); }
    // Stays "Greedy" as long as the page gets no key: its listener and its access key each write a
    // different title, which is how the tests detect a leaked key.
    QString pageTitle() const { return parts(pane()).browser()->view()->page()->title(); }

    QWidget* widgetOf(Part part) const
    {
        switch (part) {
        case Part::AddressBox: return parts(pane()).addressBox();
        case Part::Page: return parts(pane()).browser()->view();
        case Part::TextPane: return parts(pane()).textPane()->editor();
        case Part::SideBar: return parts(pane()).sideBarTree();
        case Part::LinksList: return parts(pane()).linksBox();
        }
        return nullptr;
    }
    // The focus may sit on a child of the part's widget, such as a line edit within a combo box,
    // so descendants count too. With no focus widget at all the answer is false.
    bool holds(Part part) const
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* w = widgetOf(part);
        return focus && (focus == w || w->isAncestorOf(focus));
    }
    // Waits for the focus rather than assuming that setFocus took effect at once; false means it
    // had not arrived within five seconds.
    bool focusOn(Part part)
    {
        widgetOf(part)->setFocus(Qt::OtherFocusReason);
        return waitFor([&] { return holds(part); }, 5000);
    }
    // Presses the key where the focus is, as the keyboard does.
    void press(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        // Drops what earlier steps said, including the arrival caused by focusOn, so heardArrival
        // can only be satisfied by speech that follows this key.
        harness->speech().clear();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, mods);
    }
    // What the arrival in a part says.
    QString arrival(Part part) const
    {
        switch (part) {
        case Part::AddressBox: return address() + QStringLiteral(" Address Box");
        case Part::Page: return QStringLiteral("Greedy Page");
        case Part::TextPane: return QString();   // the caret's line, whatever it is
        case Part::SideBar: return QStringLiteral(" Sidebar Item");
        case Part::LinksList: return QStringLiteral(" Links List");
        }
        return {};
    }
    // An empty expectation accepts any utterance, which proves something only because press
    // cleared the log first.
    bool heardArrival(Part part) const
    {
        const QString expected = arrival(part);
        return waitFor([&] {
            const QStringList said = harness->spoken();
            if (expected.isEmpty())
                return !said.isEmpty();
            for (const QString& text : said) {
                // The || binds before the ?:, so the address box and the page must match the whole
                // text, while the side bar and the links list need only the ending, whatever item
                // text comes before it.
                if (part == Part::AddressBox || part == Part::Page ? text == expected
                                                                   : text.endsWith(expected))
                    return true;
            }
            return false;
        }, 5000);
    }
    QString said() const { return harness->spoken().join(QStringLiteral(" | ")); }
};

TEST_F(WindowKeys, CtrlLAndAltDReachTheAddressBoxFromEveryPartAndSayIt)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_L, Qt::ControlModifier}, {Qt::Key_D, Qt::AltModifier}};
    // The address box is among the starting points as well. There the focus check passes at once,
    // and the speech and the selection are what show that the key worked.
    const Part from[] = {Part::TextPane, Part::Page, Part::SideBar, Part::LinksList,
                         Part::AddressBox};
    for (const auto& k : keys) {
        for (Part start : from) {
            SCOPED_TRACE(QKeySequence(k.key | k.mods.toInt()).toString().toStdString()
                         + " from the " + partName(start));
            ASSERT_TRUE(focusOn(start));
            press(k.key, k.mods);
            EXPECT_TRUE(waitFor([&] { return holds(Part::AddressBox); }, 5000));
            EXPECT_TRUE(heardArrival(Part::AddressBox)) << said().toStdString();
            // The text is selected, so typing replaces it.
            EXPECT_EQ(parts(pane()).addressBox()->lineEdit()->selectedText(), address());
            // Neither the page's key listener nor its access key had the key.
            EXPECT_EQ(pageTitle(), QStringLiteral("Greedy"));
        }
    }
}

TEST_F(WindowKeys, F6WalksThePartsInTheirRingAndShiftF6WalksItBack)
{
    const QList<Part> ring = {Part::AddressBox, Part::Page, Part::TextPane, Part::SideBar,
                              Part::LinksList};
    for (const bool forward : {true, false}) {
        // The text pane says its caret's line on arrival: one with text.
        parts(pane()).textPane()->setSelectionStart(0);
        ASSERT_TRUE(focusOn(Part::AddressBox));
        int at = 0;
        // As many steps as there are parts, so the walk must come back round to the address box
        // where it began.
        for (int step = 0; step < ring.size(); ++step) {
            // Going back adds size - 1 rather than subtracting 1, which keeps the index from
            // turning negative: from 0, (0 + 4) % 5 = 4, the links list, then 3, 2, 1, 0.
            at = int((at + (forward ? 1 : ring.size() - 1)) % ring.size());
            const Part next = ring[at];
            SCOPED_TRACE(std::string(forward ? "F6" : "Shift+F6") + " to the " + partName(next));
            press(Qt::Key_F6, forward ? Qt::NoModifier : Qt::ShiftModifier);
            // Fatal on failure, because the next key is pressed wherever the focus is and every
            // later step would start from the wrong part.
            ASSERT_TRUE(waitFor([&] { return holds(next); }, 5000));
            EXPECT_TRUE(heardArrival(next)) << said().toStdString();
        }
    }
    EXPECT_EQ(pageTitle(), QStringLiteral("Greedy"));
}

TEST_F(WindowKeys, F6PassesOverAHiddenSideBar)
{
    pane()->options().choose(PaneOptions::Group::SideBar, 0);   // None hides the panel
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).sideBarPanel()->isVisible(); }, 5000));
    ASSERT_TRUE(focusOn(Part::TextPane));
    press(Qt::Key_F6, Qt::NoModifier);
    // The links list follows the side bar in the ring, yet the next stop is the address box: with
    // the panel hidden, both are passed over.
    EXPECT_TRUE(waitFor([&] { return holds(Part::AddressBox); }, 5000)) << said().toStdString();
    EXPECT_TRUE(heardArrival(Part::AddressBox)) << said().toStdString();
}

TEST_F(WindowKeys, CtrlWClosesOnlyItsWindowAndCtrlQClosesThemAll)
{
    MainWindow* first = harness->window();
    // A QPointer turns null when its window is deleted, so the test can wait for a closed window
    // to go without touching a dangling pointer.
    QList<QPointer<MainWindow>> windows{first};
    for (int i = 0; i < 2; ++i) {
        windows.append(harness->app().openWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.last()));
    }
    bool ended = false;
    QObject::connect(&harness->app(), &MainApp::lastWindowDetached, [&] { ended = true; });

    // Ctrl+W in the last window opened closes that one alone.
    MainWindow* last = windows.last();
    last->activateWindow();
    // Activation is asynchronous, and a widget gets the application's focus only in the active
    // window.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == last; }, 5000));
    parts(last->pane()).textPane()->editor()->setFocus();
    // Sent straight to this window's editor, since focusOn and press work with the fixture's own
    // pane or the current focus.
    QTest::keyClick(parts(last->pane()).textPane()->editor(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return windows.last().isNull(); }, 5000));
    // Three windows were open, so two must remain, and the signal for the last one must not have
    // fired.
    EXPECT_EQ(harness->app().windows().size(), 2);
    EXPECT_FALSE(ended);

    // Ctrl+Q from the page of the first window closes every window.
    first->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == first; }, 5000));
    ASSERT_TRUE(focusOn(Part::Page));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(harness->app().windows().isEmpty());
}

} // namespace
