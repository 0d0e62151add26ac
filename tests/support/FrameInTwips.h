#pragma once
// The main window's frame checked in twips, the unit its placement is
// stored in, to within a pixel.
#include "shell/MainWindow.h"

#include <QRect>
#include <gtest/gtest.h>

inline void expectFrameInTwips(const MainWindow& window, int left, int top, int width, int height)
{
    const QRect frame = window.frameGeometry();
    const double tx = window.twipsPerPixelX();
    const double ty = window.twipsPerPixelY();
    EXPECT_NEAR(frame.x() * tx, left, tx);
    EXPECT_NEAR(frame.y() * ty, top, ty);
    EXPECT_NEAR(frame.width() * tx, width, tx);
    EXPECT_NEAR(frame.height() * ty, height, ty);
}
