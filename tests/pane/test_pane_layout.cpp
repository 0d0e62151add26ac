// The pane's layout on a real pane: the toolbar host's bands, hiding the
// button bar, the toolbar pictures, and the splitter ratios kept and stored.
#include "PaneParts.h"
#include "PaneTestSupport.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneLayout.h"
#include "pane/PaneOptions.h"
#include "pane/toolbar/ToolbarHost.h"
#include "pane/toolbar/ToolbarImages.h"
#include "textpane/TextPane.h"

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
// Renders the icon at one fixed size, since QIcon has no equality operator and two icons can only
// be compared by their pixels.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

// Drags a splitter's handle by delta pixels along its orientation.
void dragHandle(QSplitter* splitter, int delta)
{
    // QSplitter numbers a handle for each widget, and handle 0, in front of the first widget, is
    // hidden. Handle 1 is the one between the first two widgets.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = splitter->orientation() == Qt::Horizontal ? from + QPoint(delta, 0)
                                                                : from + QPoint(0, delta);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    // The move names no button as its cause but lists the left one as held, because a splitter
    // handle ignores moves made without the left button down. sendEvent delivers it at once, so
    // the handle has moved before the release below.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

// Gives "<absent>" for a key that is not in the store, which keeps a missing key apart from one
// stored as an empty text.
QString stored(const QString& key)
{
    return SettingsStore::read(Store::kPane, Store::kSettings, key, "<absent>");
}
}

// The pane is built by makePane and not by SetUp, so a test can first write the settings that the
// new pane is to find in the emptied store.
class PaneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettingsStore(); }
    // The side bar panel is hidden only for content 0 with hideWhenNone left true. makePane(5)
    // shows it, makePane(0) hides it, and makePane(0, false) shows it although there is no
    // content.
    void makePane(int sideBarContent, bool hideWhenNone = true)
    {
        pane = std::make_unique<BrowserPane>();
        pane->options().choose(PaneOptions::Group::SideBar, sideBarContent);
        parts(pane).sideBarPanel()->setVisible(sideBarContent != 0 || !hideWhenNone);
        pane->resize(900, 600);
        pane->show();
        // The stop has to come before the waits below, because they run the event loop, and a
        // timer can only fire from there.
        parts(pane).pageReadTimer()->stop();   // layout only: no home page
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // The pane goes first, so that anything written while it is torn down is cleared too and
        // does not reach the next test.
        pane.reset();
        clearSettingsStore();
    }
    std::unique_ptr<BrowserPane> pane;
};

TEST_F(PaneLayoutTest, TopRegionHoldsButtonBandAboveAddressBand)
{
    makePane(5);
    PaneLayout* layout = &parts(pane).paneLayout();
    ASSERT_NE(layout, nullptr);
    ToolbarHost& host = layout->toolbarHost();
    ASSERT_EQ(host.bandCount(), 2);
    EXPECT_EQ(host.bandChild(0), parts(pane).buttonBar());
    EXPECT_EQ(host.bandChild(1), parts(pane).addressBox());
    EXPECT_EQ(host.bandText(1), "Address");
    EXPECT_EQ(host.bandRow(1), 1);
    EXPECT_EQ(host.hostWindow()->parentWidget(), parts(pane).topPanel());
    // The panel is exactly as tall as the host and the host exactly as wide as the panel, so
    // neither a gap nor a cut band can go unnoticed.
    EXPECT_EQ(parts(pane).topPanel()->height(), host.height());
    EXPECT_EQ(host.hostWindow()->width(), parts(pane).topPanel()->width());
    EXPECT_TRUE(parts(pane).toolbarButton(ToolbarButton::Back)->isVisible());
}

TEST_F(PaneLayoutTest, HidingTheButtonBarLeavesTheAddressBandAndShowingRestoresIt)
{
    makePane(5);
    ToolbarHost& host = parts(pane).paneLayout().toolbarHost();
    // Measured while both bands are there. Hiding must bring the height below this value, and
    // showing must bring back exactly this value.
    const int full = parts(pane).topPanel()->height();

    for (int repeat = 0; repeat < 2; ++repeat) {   // a second hide changes nothing more
        pane->setButtonBarHidden(true);
        ASSERT_EQ(host.bandCount(), 1);
        EXPECT_EQ(host.bandChild(0), parts(pane).addressBox());
        EXPECT_FALSE(parts(pane).buttonBar()->isVisible());
        EXPECT_TRUE(parts(pane).addressBox()->isVisible());
        EXPECT_EQ(parts(pane).topPanel()->height(), host.height());
        EXPECT_LT(parts(pane).topPanel()->height(), full);
    }
    // Showing twice must not add a second button band, and the band has to return in front of the
    // address band, at index 0, not at the end.
    for (int repeat = 0; repeat < 2; ++repeat) {
        pane->setButtonBarHidden(false);
        ASSERT_EQ(host.bandCount(), 2);
        EXPECT_EQ(host.bandChild(0), parts(pane).buttonBar());
        EXPECT_EQ(host.bandChild(1), parts(pane).addressBox());
        EXPECT_TRUE(parts(pane).toolbarButton(ToolbarButton::Refresh)->isVisible());
        EXPECT_EQ(parts(pane).topPanel()->height(), full);
    }
}

TEST_F(PaneLayoutTest, ButtonsCarryTheirPicturesAndTheTwoStopPicturesDiffer)
{
    makePane(5);
    // Buttons count from 0 and pictures from 1, so button 0 carries picture 1 and button 6 carries
    // picture 7. Picture 8 is no button's starting picture; the Stop button gets it through
    // setStopPicture.
    for (int i = 0; i < 7; ++i) {
        const QIcon icon = parts(pane).toolbarButton(ToolbarButton(i))->icon();
        // Checked first, because two null icons would give two equal null images and the
        // comparison below would pass.
        ASSERT_FALSE(icon.isNull()) << i;
        EXPECT_EQ(imageOf(icon), imageOf(ToolbarImages::picture(i + 1))) << i;
        // The disabled picture is the normal one.
        EXPECT_EQ(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage(), imageOf(icon)) << i;
    }
    // The two pictures have to differ, or the checks after setStopPicture could not tell whether
    // the icon had changed.
    EXPECT_NE(imageOf(ToolbarImages::picture(3)), imageOf(ToolbarImages::picture(8)));
    EXPECT_NE(ToolbarImages::drawn(3).toImage(), ToolbarImages::drawn(8).toImage());
    pane->setStopPicture(8);
    EXPECT_EQ(imageOf(parts(pane).toolbarButton(ToolbarButton::Stop)->icon()), imageOf(ToolbarImages::picture(8)));
    pane->setStopPicture(3);
    EXPECT_EQ(imageOf(parts(pane).toolbarButton(ToolbarButton::Stop)->icon()), imageOf(ToolbarImages::picture(3)));
    // 0 and 9 lie just outside the picture numbers 1 to 8 and give a null icon.
    EXPECT_TRUE(ToolbarImages::picture(0).isNull());
    EXPECT_TRUE(ToolbarImages::picture(9).isNull());
}

TEST_F(PaneLayoutTest, StoredRatiosSizeTheSplitters)
{
    // Written before makePane, since the pane is created there. At a splitter width of 900, a
    // ratio of 0.4 makes the side bar about 360 pixels wide; the tolerance of 0.01 leaves 9 pixels
    // for the handle and for rounding.
    SettingsStore::write(Store::kPane, Store::kSettings, "Splitter", "0.4");
    SettingsStore::write(Store::kPane, Store::kSettings, "SplitterH", "0.3");
    makePane(5);
    EXPECT_FLOAT_EQ(pane->sideBarRatio(), 0.4f);
    EXPECT_FLOAT_EQ(pane->textPaneRatio(), 0.3f);
    EXPECT_NEAR(double(parts(pane).sideBarPanel()->width()) / parts(pane).contentSplitter()->width(), 0.4, 0.01);
    EXPECT_NEAR(double(parts(pane).textPane()->height()) / parts(pane).pageSplitter()->height(), 0.3, 0.01);
    // A resize keeps the ratios.
    pane->resize(700, 500);
    // The new size reaches the splitter through the event loop. 800 lies between the pane's old
    // width of 900 and its new one of 700, so the ratios are measured only after the resize has
    // arrived.
    EXPECT_TRUE(waitFor([&] { return parts(pane).contentSplitter()->width() < 800; }, 2000));
    EXPECT_NEAR(double(parts(pane).sideBarPanel()->width()) / parts(pane).contentSplitter()->width(), 0.4, 0.01);
    EXPECT_NEAR(double(parts(pane).textPane()->height()) / parts(pane).pageSplitter()->height(), 0.3, 0.01);
    // Resizing must not write the ratios back. A rewrite in the form formatRatio gives would read
    // ".4", without the leading zero.
    EXPECT_EQ(stored("Splitter"), "0.4");
    EXPECT_EQ(stored("SplitterH"), "0.3");
}

TEST_F(PaneLayoutTest, SmallDragStoresNothingVisibleDragStoresTheNewRatio)
{
    SettingsStore::write(Store::kPane, Store::kSettings, "Splitter", "0.5");
    makePane(5);
    QSplitter* bottom = parts(pane).contentSplitter();
    // One pixel of several hundred moves the ratio by a few thousandths at most, which the two
    // decimals of formatRatio do not show. The store still holds "0.5" as written above, not a new
    // text.
    dragHandle(bottom, 1);
    EXPECT_EQ(PaneLayout::formatRatio(pane->sideBarRatio()), ".5");
    EXPECT_EQ(stored("Splitter"), "0.5");

    // The drag distance is the wanted width less the present one. With a splitter 900 wide and the
    // side bar at 450, that is 300 - 450 = -150, a drag to the left, and 300 / 900 is then told as
    // ".33".
    const int target = bottom->width() / 3;
    dragHandle(bottom, target - parts(pane).sideBarPanel()->width());
    const float ratio = pane->sideBarRatio();
    EXPECT_EQ(PaneLayout::formatRatio(ratio), ".33");
    EXPECT_FLOAT_EQ(stored("Splitter").toFloat(), ratio);

    // The text pane's splitter: dragging up grows the text pane.
    dragHandle(parts(pane).pageSplitter(), -60);
    EXPECT_GT(pane->textPaneRatio(), 0.3f);
    EXPECT_FLOAT_EQ(stored("SplitterH").toFloat(), pane->textPaneRatio());
}

TEST_F(PaneLayoutTest, NoSideBarStoresNoSideBarRatio)
{
    // The panel stays visible although it has no content, because QSplitter hides the handle of a
    // hidden widget and there would be nothing to drag.
    makePane(0, false);
    dragHandle(parts(pane).contentSplitter(), 120);
    pane->resize(600, 400);
    QTest::qWait(50);
    pane->resize(1000, 700);
    QTest::qWait(50);
    // Neither a long drag nor a resize in either direction may create the key, so the test asks
    // whether it exists and not what it holds.
    EXPECT_FALSE(storeHas("Splitter"));
}
