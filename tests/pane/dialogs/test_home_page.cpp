// The home procedure by the home choice, on a pane of its own, and the
// engine's home page.
#include "PaneParts.h"
#include "PaneTestSupport.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/HomePage.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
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
        pane = std::make_unique<BrowserPane>();
        // Shown, the pane runs its first page as the program does; the
        // home procedure the tests start after that is the only navigation.
        pane->show();
        ASSERT_TRUE(waitFor([&] { return !parts(pane).pageReadTimer()->isActive(); }));
    }
    void TearDown() override
    {
        pane.reset();
        clearSettingsStore();
    }
    // Chooses position `choice` of the home group (-1: nothing chosen, which
    // is reported by a box).
    void choose(int choice)
    {
        ModalBoxCatcher boxes;
        pane->options().choose(PaneOptions::Group::Home, choice);
    }
    bool arrivesAt(const QUrl& url)
    {
        // Arrived and finished: the load's end (and its address-history
        // update) must not spill into the next case.
        return waitFor([&] {
            return QUrl(parts(pane).browser()->locationUrl()) == url
                && !parts(pane).browser()->isBusy();
        }, 10000);
    }
    TestHttpServer server;
    std::unique_ptr<BrowserPane> pane;
};

TEST_F(HomePageTest, StartPageShipsBesideTheProgram)
{
    EXPECT_TRUE(QFile::exists(HomePage::startPagePath()));
    EXPECT_EQ(HomePage::engineHomeUrl(), HomePage::startPageUrl());
    SettingsStore::write(Store::kPane, Store::kSettings, "HomeAddress", "http://127.0.0.1:9/x");
    EXPECT_EQ(HomePage::engineHomeUrl(), QUrl("http://127.0.0.1:9/x"));
}

TEST(HomePage, AStartPageThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    EXPECT_EQ(HomePage::startPageProblem(), QString());
    EXPECT_EQ(HomePage::startPageProblem(dir.filePath("start.html")),
              "The start page " + dir.filePath("start.html") + " is missing");
    EXPECT_EQ(HomePage::startPageProblem(dir.path()),
              "The start page " + dir.path() + " is missing");   // a folder is no page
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
        parts(pane).addressBox()->setEditText("typed before");
        parts(pane).pageReadTimer()->stop();
        pane->startHomePage();
        EXPECT_EQ(parts(pane).addressBox()->currentText(), c.addressText) << c.choice;
        EXPECT_TRUE(parts(pane).pageReadTimer()->isActive()) << c.choice;
        EXPECT_TRUE(arrivesAt(c.expected)) << c.choice << " at "
                                           << parts(pane).browser()->locationUrl().toStdString();
    }
}

TEST_F(HomePageTest, ExplorersChoiceUsesTheEngineHomeTheUserSet)
{
    const QUrl own = server.url("/own-home.html");
    SettingsStore::write(Store::kPane, Store::kSettings, "HomeAddress", own.toString());
    choose(2);
    pane->startHomePage();
    EXPECT_TRUE(arrivesAt(own));
    EXPECT_EQ(parts(pane).browser()->homeUrl(), own);
}

TEST_F(HomePageTest, LastOneOpenedWithNoAddressLeavesThePageAsItIs)
{
    choose(3);
    pane->startHomePage();
    ASSERT_TRUE(arrivesAt(HomePage::startPageUrl()));
    pane->setStartingAddress(QString());
    choose(4);
    pane->startHomePage();
    EXPECT_TRUE(parts(pane).pageReadTimer()->isActive());
    QTest::qWait(200);
    EXPECT_EQ(QUrl(parts(pane).browser()->locationUrl()), HomePage::startPageUrl());
}
