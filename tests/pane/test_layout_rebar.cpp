// The toolbar host: bands in rows over plain widgets, its height, and the
// hand-back of its children.
#include "pane/CRebar.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CRebar, NoParentNoWindow)
{
    CRebar rebar;
    EXPECT_FALSE(rebar.Create());
    EXPECT_EQ(rebar.hWnd(), nullptr);
    EXPECT_EQ(rebar.Heigth(), 0);
    rebar.AddBands("x", 0, nullptr, 1, 5);   // ignored, no failure
    rebar.DestroyRebar();
}

TEST(CRebar, BandsRowsHeightAndTeardown)
{
    QWidget panel;
    panel.resize(600, 200);
    auto* buttons = new QPushButton("Back", &panel);
    auto* address = new QComboBox(&panel);
    auto* extra = new QPushButton("Extra", &panel);
    CRebar rebar;
    rebar.setParent(&panel);
    ASSERT_TRUE(rebar.Create());
    ASSERT_NE(rebar.hWnd(), nullptr);
    EXPECT_EQ(rebar.hWnd()->parentWidget(), &panel);
    EXPECT_EQ(rebar.hWnd()->pos(), QPoint(0, 0));
    EXPECT_EQ(rebar.Heigth(), 8);   // no rows yet

    rebar.AddBands(QString(), 0, buttons, 1, 5);
    rebar.AddBands("Address", 0, address, 1, 5);
    rebar.AddBands(QString(), 1, extra, 0, 5);   // shares the address band's row
    rebar.Resize(&panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    ASSERT_EQ(rebar.bandCount(), 3);
    EXPECT_EQ(rebar.bandRow(0), 0);
    EXPECT_EQ(rebar.bandRow(1), 1);
    EXPECT_EQ(rebar.bandRow(2), 1);
    EXPECT_EQ(rebar.bandText(1), "Address");
    EXPECT_EQ(rebar.hWnd()->width(), 600);
    EXPECT_GE(buttons->parentWidget()->width(), 75);   // minimum width 5 * 15
    // Two rows: both taller than one row, shorter than three.
    const int oneRow = std::max(buttons->sizeHint().height(), address->sizeHint().height());
    EXPECT_GT(rebar.Heigth(), oneRow + 8);
    EXPECT_EQ(rebar.hWnd()->height(), rebar.Heigth());
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_TRUE(rebar.hWnd()->isAncestorOf(address));

    const int twoRows = rebar.Heigth();
    rebar.RemoveBands(0);
    EXPECT_EQ(rebar.bandCount(), 2);
    EXPECT_EQ(rebar.bandChild(0), address);
    EXPECT_EQ(buttons->parentWidget(), &panel);
    EXPECT_LT(rebar.Heigth(), twoRows);
    rebar.RemoveBands(7);   // no such band: nothing happens
    EXPECT_EQ(rebar.bandCount(), 2);

    rebar.DestroyRebar();
    EXPECT_EQ(rebar.hWnd(), nullptr);
    EXPECT_EQ(rebar.bandCount(), 0);
    EXPECT_EQ(address->parentWidget(), &panel);
    EXPECT_EQ(extra->parentWidget(), &panel);
    rebar.DestroyRebar();   // a second time finds no window
}
