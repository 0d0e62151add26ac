// The pane's layout on a real pane: the toolbar host's bands, hiding the
// button bar, the toolbar pictures, and the splitter ratios kept and stored.
#include "WaitFor.h"
#include "test_layout_support.h"

#include "pane/CRebar.h"
#include "pane/PaneLayout.h"
#include "pane/PaneOptions.h"
#include "pane/ToolbarImages.h"
#include "pane/ctlWebBrowser.h"
#include "textpane/ctlText.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
// QIcon has no comparison of contents, so icons are rendered at one fixed size and compared as
// images.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

// Drags a splitter's handle by delta pixels along its orientation.
void dragHandle(QSplitter* splitter, int delta)
{
    // Handle 1 lies between the first and second widget; Qt keeps handle 0 hidden.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = splitter->orientation() == Qt::Horizontal ? from + QPoint(delta, 0)
                                                                : from + QPoint(0, delta);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    // Built by hand because the handle follows a move only while buttons() reports the left button
    // as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

QString stored(const QString& key)
{
    // The marker tells a key that was never written from one stored with an empty value.
    return SettingsStore::read(Store::kPane, Store::kSettings, key, "<absent>");
}
}

class PaneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettingsStore(); }
    // Content 0 means no side bar, and its region is then hidden unless hideWhenNone is false.
    // Settings the new pane should start with must be stored before this call.
    void makePane(int sideBarContent, bool hideWhenNone = true)
    {
        pane = std::make_unique<ctlWebBrowser>();
        PaneOptions::MenuToggleCheck(pane->options().mnuSideBarContent(), sideBarContent, nullptr);
        pane->ELASideBar()->setVisible(sideBarContent != 0 || !hideWhenNone);
        pane->resize(900, 600);
        pane->show();
        pane->timTimer()->stop();   // layout only: no home page
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // The pane goes first, so that anything it stores while closing is cleared as well.
        pane.reset();
        clearSettingsStore();
    }
    std::unique_ptr<ctlWebBrowser> pane;
};

TEST_F(PaneLayoutTest, TopRegionHoldsButtonBandAboveAddressBand)
{
    makePane(5);
    PaneLayout* layout = PaneLayout::of(*pane);
    ASSERT_NE(layout, nullptr);
    CRebar& rebar = layout->rebar();
    ASSERT_EQ(rebar.bandCount(), 2);
    EXPECT_EQ(rebar.bandChild(0), pane->ButtonContainer());
    EXPECT_EQ(rebar.bandChild(1), pane->cboAddress());
    EXPECT_EQ(rebar.bandText(1), "Address");
    EXPECT_EQ(rebar.bandRow(1), 1);
    EXPECT_EQ(rebar.hWnd()->parentWidget(), pane->ELATop());
    EXPECT_EQ(pane->ELATop()->height(), rebar.Heigth());
    EXPECT_EQ(rebar.hWnd()->width(), pane->ELATop()->width());
    EXPECT_TRUE(pane->cmdToolbar(0)->isVisible());
}

TEST_F(PaneLayoutTest, HidingTheButtonBarLeavesTheAddressBandAndShowingRestoresIt)
{
    makePane(5);
    CRebar& rebar = PaneLayout::of(*pane)->rebar();
    // Taken with both bands in place: hiding must go below this height and showing must return to
    // it exactly.
    const int full = pane->ELATop()->height();

    for (int repeat = 0; repeat < 2; ++repeat) {   // a second hide changes nothing more
        pane->setHideButtonToolBar(true);
        ASSERT_EQ(rebar.bandCount(), 1);
        // Bands are numbered by position, so the address band moves from index 1 to 0 while the
        // button band is gone.
        EXPECT_EQ(rebar.bandChild(0), pane->cboAddress());
        EXPECT_FALSE(pane->ButtonContainer()->isVisible());
        EXPECT_TRUE(pane->cboAddress()->isVisible());
        EXPECT_EQ(pane->ELATop()->height(), rebar.Heigth());
        EXPECT_LT(pane->ELATop()->height(), full);
    }
    for (int repeat = 0; repeat < 2; ++repeat) {
        pane->setHideButtonToolBar(false);
        ASSERT_EQ(rebar.bandCount(), 2);
        EXPECT_EQ(rebar.bandChild(0), pane->ButtonContainer());
        EXPECT_EQ(rebar.bandChild(1), pane->cboAddress());
        EXPECT_TRUE(pane->cmdToolbar(3)->isVisible());
        EXPECT_EQ(pane->ELATop()->height(), full);
    }
}

TEST_F(PaneLayoutTest, ButtonsCarryTheirPicturesAndTheTwoStopPicturesDiffer)
{
    makePane(5);
    for (int i = 0; i < 7; ++i) {
        // Buttons count from 0 and pictures from 1, so button 2 shows picture 3. Picture 8 belongs
        // to no button at the start; setStopPicture puts it on button 2. Numbers 0 and 9 give a
        // null icon.
        const QIcon icon = pane->cmdToolbar(i)->icon();
        ASSERT_FALSE(icon.isNull()) << i;
        EXPECT_EQ(imageOf(icon), imageOf(ToolbarImages::picture(i + 1))) << i;
        // The disabled picture is the normal one.
        EXPECT_EQ(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage(), imageOf(icon)) << i;
    }
    EXPECT_NE(imageOf(ToolbarImages::picture(3)), imageOf(ToolbarImages::picture(8)));
    EXPECT_NE(ToolbarImages::drawn(3).toImage(), ToolbarImages::drawn(8).toImage());
    pane->setStopPicture(8);
    EXPECT_EQ(imageOf(pane->cmdToolbar(2)->icon()), imageOf(ToolbarImages::picture(8)));
    pane->setStopPicture(3);
    EXPECT_EQ(imageOf(pane->cmdToolbar(2)->icon()), imageOf(ToolbarImages::picture(3)));
    EXPECT_TRUE(ToolbarImages::picture(0).isNull());
    EXPECT_TRUE(ToolbarImages::picture(9).isNull());
}

TEST_F(PaneLayoutTest, StoredRatiosSizeTheSplitters)
{
    SettingsStore::write(Store::kPane, Store::kSettings, "Splitter", "0.4");
    SettingsStore::write(Store::kPane, Store::kSettings, "SplitterH", "0.3");
    makePane(5);
    EXPECT_FLOAT_EQ(pane->sideBarRatio(), 0.4f);
    EXPECT_FLOAT_EQ(pane->textPaneRatio(), 0.3f);
    // The tolerance leaves room for whole pixels and the splitter handle: 0.01 of 900 is 9 pixels.
    EXPECT_NEAR(double(pane->ELASideBar()->width()) / pane->ELABottom()->width(), 0.4, 0.01);
    EXPECT_NEAR(double(pane->ctlText1()->height()) / pane->ELARight()->height(), 0.3, 0.01);
    // A resize keeps the ratios.
    pane->resize(700, 500);
    // Waits until the new width of 700 has reached the inner splitter, so that the shares are not
    // measured on the old layout.
    EXPECT_TRUE(waitFor([&] { return pane->ELABottom()->width() < 800; }, 2000));
    EXPECT_NEAR(double(pane->ELASideBar()->width()) / pane->ELABottom()->width(), 0.4, 0.01);
    EXPECT_NEAR(double(pane->ctlText1()->height()) / pane->ELARight()->height(), 0.3, 0.01);
    EXPECT_EQ(stored("Splitter"), "0.4");
    EXPECT_EQ(stored("SplitterH"), "0.3");
}

TEST_F(PaneLayoutTest, SmallDragStoresNothingVisibleDragStoresTheNewRatio)
{
    SettingsStore::write(Store::kPane, Store::kSettings, "Splitter", "0.5");
    makePane(5);
    QSplitter* bottom = pane->ELABottom();
    // One pixel in about 900 shifts the ratio by roughly 0.001: it still formats as .5, and the
    // stored text stays as written.
    dragHandle(bottom, 1);
    EXPECT_EQ(PaneLayout::formatRatio(pane->sideBarRatio()), ".5");
    EXPECT_EQ(stored("Splitter"), "0.5");

    const int target = bottom->width() / 3;
    // The delta is relative to the present width: from about 450 to 300 it is about -150, a drag
    // to the left. The new ratio of about 0.333 formats as .33, without a leading zero.
    dragHandle(bottom, target - pane->ELASideBar()->width());
    const float ratio = pane->sideBarRatio();
    EXPECT_EQ(PaneLayout::formatRatio(ratio), ".33");
    EXPECT_FLOAT_EQ(stored("Splitter").toFloat(), ratio);

    // The text pane's splitter: dragging up grows the text pane.
    dragHandle(pane->ELARight(), -60);
    EXPECT_GT(pane->textPaneRatio(), 0.3f);
    // SetUp cleared the store, and the "<absent>" marker converts to 0, so a match with a ratio
    // above 0.3 proves that the drag wrote the key.
    EXPECT_FLOAT_EQ(stored("SplitterH").toFloat(), pane->textPaneRatio());
}

TEST_F(PaneLayoutTest, NoSideBarStoresNoSideBarRatio)
{
    // The empty region stays visible, so the splitter still has a handle to drag. Neither the drag
    // nor the two resizes may write a ratio.
    makePane(0, false);
    dragHandle(pane->ELABottom(), 120);
    pane->resize(600, 400);
    QTest::qWait(50);
    pane->resize(1000, 700);
    QTest::qWait(50);
    EXPECT_FALSE(storeHas("Splitter"));
}
