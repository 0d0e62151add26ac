// The toolbar host: bands in rows over plain widgets, its height, and the
// hand-back of its children.
#include "pane/toolbar/ToolbarHost.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ToolbarHost, NoParentNoWindow)
{
    ToolbarHost host;
    EXPECT_FALSE(host.create());
    EXPECT_EQ(host.hostWindow(), nullptr);
    EXPECT_EQ(host.height(), 0);
    host.addBand("x", 0, nullptr, 1, 5);   // ignored, no failure
    host.destroy();
}

TEST(ToolbarHost, BandsRowsHeightAndTeardown)
{
    QWidget panel;
    panel.resize(600, 200);
    auto* buttons = new QPushButton("Back", &panel);
    auto* address = new QComboBox(&panel);
    auto* extra = new QPushButton("Extra", &panel);
    ToolbarHost host;
    host.setPanel(&panel);
    ASSERT_TRUE(host.create());
    ASSERT_NE(host.hostWindow(), nullptr);
    EXPECT_EQ(host.hostWindow()->parentWidget(), &panel);
    EXPECT_EQ(host.hostWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(host.height(), 8);   // no rows yet

    host.addBand(QString(), 0, buttons, 1, 5);
    host.addBand("Address", 0, address, 1, 5);
    host.addBand(QString(), 1, extra, 0, 5);   // shares the address band's row
    host.fitWidth(&panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    ASSERT_EQ(host.bandCount(), 3);
    EXPECT_EQ(host.bandRow(0), 0);
    EXPECT_EQ(host.bandRow(1), 1);
    EXPECT_EQ(host.bandRow(2), 1);
    EXPECT_EQ(host.bandText(1), "Address");
    EXPECT_EQ(host.hostWindow()->width(), 600);
    EXPECT_GE(buttons->parentWidget()->width(), 75);   // minimum width 5 * 15
    // Two rows: both taller than one row, shorter than three.
    const int oneRow = std::max(buttons->sizeHint().height(), address->sizeHint().height());
    EXPECT_GT(host.height(), oneRow + 8);
    EXPECT_EQ(host.hostWindow()->height(), host.height());
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_TRUE(host.hostWindow()->isAncestorOf(address));

    const int twoRows = host.height();
    host.removeBand(0);
    EXPECT_EQ(host.bandCount(), 2);
    EXPECT_EQ(host.bandChild(0), address);
    EXPECT_EQ(buttons->parentWidget(), &panel);
    EXPECT_LT(host.height(), twoRows);
    host.removeBand(7);   // no such band: nothing happens
    EXPECT_EQ(host.bandCount(), 2);

    host.destroy();
    EXPECT_EQ(host.hostWindow(), nullptr);
    EXPECT_EQ(host.bandCount(), 0);
    EXPECT_EQ(address->parentWidget(), &panel);
    EXPECT_EQ(extra->parentWidget(), &panel);
    host.destroy();   // a second time finds no window
}
