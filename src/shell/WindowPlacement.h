#pragma once
#include <QList>
#include <QRect>
#include <QRectF>

// Where a window may go: a stored placement (any numbers at all, from a
// settings file that may be old, hand-edited or broken) made to fit the
// screens there are, so the window is never off every screen, larger than
// its screen, or too small to use.
namespace WindowPlacement {

constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;

// The frame rectangle, in pixels, nearest to wanted that lies on one of
// the screens' available areas: the screen it overlaps most (else the one
// nearest to it), its size bounded by that screen, then moved onto it.
// With no screen the size is only bounded below.
QRect fitToScreens(const QRectF& wanted, const QList<QRect>& screens);

}
