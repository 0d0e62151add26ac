// The home procedure by the home choice, on a pane of its own, and the
// engine's home page.
#include "WaitFor.h"
#include "TestHttpServer.h"
#include "test_layout_support.h"

#include "pane/HomePage.h"
#include "pane/PaneOptions.h"
#include "pane/ctlWebBrowser.h"
#include "platform/BrowserControl.h"

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
QByteArray page(const char* title)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body>x</body></html>";
}
}

class HomePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettingsStore();
        server.route("/last.html", page("Last"));
        server.route("/own-home.html", page("Own home"));
        pane = std::make_unique<ctlWebBrowser>();
    }
    void TearDown() override
    {
        pane.reset();
        clearSettingsStore();
    }
    // Checks position `choice` of the home group (-1: nothing checked).
    void choose(int choice)
    {
        for (QAction* a : pane->options().mnuHome())
            a->setChecked(false);
        if (choice >= 0)
            PaneOptions::MenuToggleCheck(pane->options().mnuHome(), choice, nullptr);
    }
    bool arrivesAt(const QUrl& url)
    {
        // Arrived and finished: the load's end (and its address-history
        // update) must not spill into the next case.
        return waitFor([&] {
            return QUrl(pane->brwWebBrowser()->LocationURL()) == url
                && !pane->brwWebBrowser()->Busy();
        }, 10000);
    }
    TestHttpServer server;
    std::unique_ptr<ctlWebBrowser> pane;
};

TEST_F(HomePageTest, StartPageShipsBesideTheProgram)
{
    EXPECT_TRUE(QFile::exists(HomePage::startPagePath()));
    EXPECT_EQ(HomePage::engineHomeUrl(), HomePage::startPageUrl());
    SettingsStore::write(Store::kPane, Store::kSettings, "HomeAddress", "http://127.0.0.1:9/x");
    EXPECT_EQ(HomePage::engineHomeUrl(), QUrl("http://127.0.0.1:9/x"));
}

TEST_F(HomePageTest, EachChoiceOpensItsPage)
{
    const QUrl last = server.url("/last.html");
    pane->setStartingAddress(last.toString());
    const struct {
        int choice;
        QUrl expected;
        QString addressText;
    } cases[] = {
        {3, HomePage::startPageUrl(), ""},
        {0, QUrl("about:blank"), ""},
        {4, last, last.toString()},
        {2, HomePage::startPageUrl(), ""},   // the engine's home: the start page
        {1, last, last.toString()},          // the separator's position: as "Last one Opened"
        {0, QUrl("about:blank"), ""},
        {-1, last, last.toString()},         // nothing checked
    };
    for (const auto& c : cases) {
        choose(c.choice);
        // Each page read keeps its own address as the last one opened.
        pane->setStartingAddress(last.toString());
        pane->cboAddress()->setEditText("typed before");
        pane->timTimer()->stop();
        pane->startHomePage();
        EXPECT_EQ(pane->cboAddress()->currentText(), c.addressText) << c.choice;
        EXPECT_TRUE(pane->timTimer()->isActive()) << c.choice;
        EXPECT_TRUE(arrivesAt(c.expected)) << c.choice << " at "
                                           << pane->brwWebBrowser()->LocationURL().toStdString();
    }
}

TEST_F(HomePageTest, ExplorersChoiceUsesTheEngineHomeTheUserSet)
{
    const QUrl own = server.url("/own-home.html");
    SettingsStore::write(Store::kPane, Store::kSettings, "HomeAddress", own.toString());
    choose(2);
    pane->startHomePage();
    EXPECT_TRUE(arrivesAt(own));
    EXPECT_EQ(pane->brwWebBrowser()->homeUrl(), own);
}

TEST_F(HomePageTest, LastOneOpenedWithNoAddressLeavesThePageAsItIs)
{
    choose(3);
    pane->startHomePage();
    ASSERT_TRUE(arrivesAt(HomePage::startPageUrl()));
    pane->setStartingAddress(QString());
    choose(4);
    pane->startHomePage();
    EXPECT_TRUE(pane->timTimer()->isActive());
    QTest::qWait(200);
    EXPECT_EQ(QUrl(pane->brwWebBrowser()->LocationURL()), HomePage::startPageUrl());
}
