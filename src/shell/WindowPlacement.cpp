/*
 * Turns a frame rectangle of any numbers into one that fits a screen. The values are first bounded
 * to finite integers; then a screen is picked by the largest overlap, or else by the shortest
 * distance from the rectangle's centre. Size is clamped before position, because the range left
 * for the position depends on it.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WindowPlacement {
namespace {

// A coordinate as an int, whatever the double held (huge, negative, NaN).
int toInt(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    // Clamping comes before rounding, so lround never gets a value outside the range of int.
    return static_cast<int>(std::lround(std::clamp(value, double(low), double(high))));
}

double overlap(const QRectF& a, const QRect& b)
{
    const QRectF common = a.intersected(QRectF(b));
    return common.isEmpty() ? 0.0 : common.width() * common.height();
}

// How far a point lies outside a rectangle (0 inside).
double distance(const QPointF& p, const QRect& r)
{
    const double dx = std::max({double(r.left()) - p.x(), 0.0, p.x() - double(r.left() + r.width())});
    const double dy = std::max({double(r.top()) - p.y(), 0.0, p.y() - double(r.top() + r.height())});
    return std::hypot(dx, dy);
}

} // namespace

QRect fitToScreens(const QRectF& wanted, const QList<QRect>& screens)
{
    constexpr int kLimit = 1 << 24;   // beyond any screen, far from int overflow
    QList<QRect> usable;
    for (const QRect& s : screens) {
        if (!s.isEmpty())
            usable.append(s);
    }
    if (usable.isEmpty()) {
        return QRect(toInt(wanted.x(), -kLimit, kLimit), toInt(wanted.y(), -kLimit, kLimit),
                     toInt(wanted.width(), kMinWidth, kLimit),
                     toInt(wanted.height(), kMinHeight, kLimit));
    }
    const QRectF finite(toInt(wanted.x(), -kLimit, kLimit), toInt(wanted.y(), -kLimit, kLimit),
                        toInt(wanted.width(), 0, kLimit), toInt(wanted.height(), 0, kLimit));
    QRect screen = usable.first();
    double best = 0.0;
    for (const QRect& s : usable) {
        const double o = overlap(finite, s);
        // Strictly greater, so the earlier screen in the list wins a tie.
        if (o > best) {
            best = o;
            screen = s;
        }
    }
    if (best == 0.0) {
        double nearest = distance(finite.center(), screen);
        for (const QRect& s : usable) {
            if (const double d = distance(finite.center(), s); d < nearest) {
                nearest = d;
                screen = s;
            }
        }
    }
    // The lower bound shrinks on a screen smaller than the minimum, since std::clamp needs its low
    // bound not to exceed the high one.
    const int width = std::clamp(int(finite.width()), std::min(kMinWidth, screen.width()), screen.width());
    const int height =
        std::clamp(int(finite.height()), std::min(kMinHeight, screen.height()), screen.height());
    // On a screen from 0 to 1920, a window 500 wide wanted at 3000 lands at 1420.
    const int left = std::clamp(int(finite.x()), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(int(finite.y()), screen.top(), screen.top() + screen.height() - height);
    return QRect(left, top, width, height);
}

}
