// Stored window placements of any size are fitted to the screens there are.
#include "MainWindowHarness.h"

#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <limits>

// Checks how a stored window rectangle, possibly absurd, becomes one that fits the screens at
// hand. The first test calls the fitting function directly with made-up screens, so its results
// don't depend on the machine. The second goes the long way round: values written to the settings
// store are read by a real main window, whose frame is then compared with the primary screen.
TEST(WindowPlacement, FitsEveryWantedRectangleOntoAScreen)
{
    // The screens share the edge x = 1920 and the right one ends at 3200. A 500 wide window sent
    // far right therefore lands at 3200 - 500 = 2700. The straddling one, from 1800 to 2600, has
    // 120 pixels on the left screen and 680 on the right, so it moves to 1920.
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    // About 2e37, far outside the range of int. Such a value has to be bounded while it is still a
    // double, because converting it to int first is undefined.
    const double huge = 3.0e38 / 15;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        QRectF wanted;
        QRect expected;
    } cases[] = {
        {"fits as it is", {33, 23, 567, 433}, {33, 23, 567, 433}},
        {"on the second screen", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        {"huge size: the screen's size", {0, 0, huge, huge}, {0, 0, 1920, 1080}},
        {"far right: moved back onto the last screen", {1e9, 10, 500, 400}, {2700, 10, 500, 400}},
        {"far left and above", {-huge, -huge, 500, 400}, {0, 0, 500, 400}},
        {"tiny: the smallest usable size", {10, 10, 1, 0}, {10, 10, WindowPlacement::kMinWidth,
                                                           WindowPlacement::kMinHeight}},
        {"negative size", {10, 10, -500, -500}, {10, 10, WindowPlacement::kMinWidth,
                                                  WindowPlacement::kMinHeight}},
        {"straddling: the screen it overlaps most", {1800, 0, 800, 600}, {1920, 0, 800, 600}},
        {"not a number", {nan, nan, nan, nan}, {0, 0, WindowPlacement::kMinWidth,
                                                 WindowPlacement::kMinHeight}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::fitToScreens(c.wanted, {left, right}), c.expected) << c.name;

    // A screen smaller than the smallest usable size bounds it still.
    EXPECT_EQ(WindowPlacement::fitToScreens({5, 5, 1000, 1000}, {QRect(0, 0, 120, 90)}),
              QRect(0, 0, 120, 90));
    // Without a usable screen only the size is bounded below.
    EXPECT_EQ(WindowPlacement::fitToScreens({5, 5, 1, 1}, {QRect()}),
              QRect(5, 5, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight));
}

TEST(WindowPlacement, AHugeStoredSizeOpensAWindowTheSizeOfTheScreen)
{
    MainWindowHarness::clearStore();
    // Written after the store is cleared and before the harness exists, since the window has to
    // find these values when it is created.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        SettingsStore::write(Store::kTitle, Store::kSettings, key, "3.4e38");
    MainWindowHarness::Options options;
    // The harness must not clear the store again, or the four values above would be gone before
    // the window reads them.
    options.clearStore = false;
    options.waitForFirstPage = false;
    MainWindowHarness harness(options);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Lying inside the screen and having its size together mean that the frame covers exactly the
    // available area. The frame geometry is used so that the title bar and borders count too.
    EXPECT_TRUE(screen.contains(harness.window()->frameGeometry()))
        << harness.window()->frameGeometry().width() << "x" << harness.window()->frameGeometry().height();
    EXPECT_EQ(harness.window()->frameGeometry().size(), screen.size());
}
