// End-to-end: the first start opens the shipped start page, reads it aloud
// and lists its links; Home from the Go menu and the toolbar returns to it;
// Help > Contents fills the tree from the shipped outline.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/HomePage.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
QUrl location(BrowserPane* pane)
{
    return QUrl(parts(pane).browser()->locationUrl());
}
}

TEST(HomeWindow, FirstStartReadsTheStartPageAndHomeReturnsToIt)
{
    TestHttpServer server;
    server.route("/away.html",
                 "<html><head><title>Away</title></head><body><p>elsewhere</p></body></html>");
    MainWindowHarness harness;   // empty store: "Use Orlavo's"
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    // The first page may have been read before speech was on: read it again.
    harness.speech().clear();
    pane->startHomePage();
    ASSERT_TRUE(harness.waitForPageRead());
    EXPECT_EQ(location(pane), HomePage::startPageUrl());
    EXPECT_TRUE(harness.spoken().contains("Welcome to Orlavo 2000"))
        << harness.spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(pane).textPane()->text().contains("Control"));
    EXPECT_GE(parts(pane).linksBox()->count(), 7);   // the page entry and its links
    EXPECT_GE(parts(pane).linksBox()->findText("The links list"), 1);

    // Go > Home.
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/away.html").toString()));
    harness.window()->action(MainMenu::Command::Home)->trigger();
    ASSERT_TRUE(harness.waitForPageRead());
    EXPECT_EQ(location(pane), HomePage::startPageUrl());

    // The toolbar's Home button.
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/away.html").toString()));
    QTest::mouseClick(parts(pane).toolbarButton(ToolbarButton::Home), Qt::LeftButton);
    ASSERT_TRUE(harness.waitForPageRead());
    EXPECT_EQ(location(pane), HomePage::startPageUrl());
}

TEST(HomeWindow, HelpContentsFillsTheTreeAndSpeaksTheFirstTopic)
{
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    harness.speech().clear();
    harness.window()->action(MainMenu::Command::Contents)->trigger();
    QTreeWidget* tree = parts(harness.pane()).sideBarTree();
    ASSERT_GE(tree->topLevelItemCount(), 8);
    const QString firstHelp = tree->topLevelItem(0)->data(0, Qt::UserRole).toString();
    EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(firstHelp); }))
        << harness.spoken().join(" | ").toStdString();
}
