// End-to-end: the window's own keys that reach the address box, walk its
// panels and close it, pressed on the real main window.
#include "MainWindowHarness.h"
#include "PageKeys.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/page.html", TestHttpServer::htmlPage("Keys", "<p><a href='/a.html'>Alpha</a></p>"));
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        pane()->options().choose(PaneOptions::Group::SideBar, 2);   // Favorites
        ASSERT_TRUE(harness->typeAddressAndRead(server.url("/page.html").toString(), 30000));
        harness->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(harness->window()));
        ASSERT_TRUE(focusOn(pane()->textPane()->editor()));
    }
    void TearDown() override { harness.reset(); }
    BrowserPane* pane() const { return harness->pane(); }
    bool focusOn(QWidget* widget)
    {
        widget->setFocus();
        return waitFor([&] { return widget->hasFocus(); }, 5000);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Presses keys where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : harness->window(), key, mods);
    }
    // Whether the focus is in widget (or is it).
    bool focusIn(QWidget* widget)
    {
        return waitFor([&] { return focused() && (focused() == widget || widget->isAncestorOf(focused())); },
                       5000);
    }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

TEST_F(WindowKeys, CtrlLAndAltDReachTheAddressBoxAndSayItWithItsText)
{
    const QString address = server.url("/page.html").toString();
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier)}) {
        const Qt::Key key = mods == Qt::ControlModifier ? Qt::Key_L : Qt::Key_D;
        SCOPED_TRACE(key);
        ASSERT_TRUE(focusOn(pane()->textPane()->editor()));
        harness->speech().clear();
        press(key, mods);
        ASSERT_TRUE(focusIn(pane()->addressBox()));
        EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(address + QStringLiteral(" Address Box")); },
                            5000))
            << harness->spoken().join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(WindowKeys, F6WalksTheAddressBoxThePageTheTextPaneTheSideBarAndTheLinksRound)
{
    QWidget* text = pane()->textPane()->editor();
    const std::vector<QWidget*> forward{pane()->sideBarTree(), pane()->linksBox(), pane()->addressBox(),
                                        pane()->browser()->view(), text};
    for (QWidget* next : forward) {
        press(Qt::Key_F6);
        ASSERT_TRUE(focusIn(next)) << (focused() ? focused()->metaObject()->className() : "no focus");
    }
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(pane()->browser()->view()));
    // A hidden side bar is passed over (and the links list when it goes
    // with it).
    pane()->options().choose(PaneOptions::Group::SideBar, 0);
    ASSERT_FALSE(pane()->sideBarTree()->isVisibleTo(harness->window()));
    ASSERT_TRUE(focusOn(text));
    press(Qt::Key_F6);
    EXPECT_TRUE(focusIn(pane()->linksBox()->isVisibleTo(harness->window()) ? static_cast<QWidget*>(pane()->linksBox())
                                                                         : pane()->addressBox()))
        << (focused() ? focused()->metaObject()->className() : "no focus");
}

TEST_F(WindowKeys, CtrlWClosesTheWindowAndCtrlQEveryWindow)
{
    MainApp& app = harness->app();
    harness->window()->run(MainMenu::Command::NewWindow);
    ASSERT_TRUE(waitFor([&] { return app.windows().size() == 2; }, 10000));
    QPointer<MainWindow> second = app.windows().last();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    QTest::keyClick(second->focusWidget() ? second->focusWidget() : second.data(), Qt::Key_W,
                    Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return app.windows().size() == 1; }, 5000));

    harness->window()->run(MainMenu::Command::NewWindow);
    ASSERT_TRUE(waitFor([&] { return app.windows().size() == 2; }, 10000));
    MainWindow* first = app.windows().first();
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    QTest::keyClick(first->focusWidget() ? first->focusWidget() : first, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return app.windows().isEmpty(); }, 5000));
}

} // namespace
