/*
 * Turns picture numbers, counted from 1, into icons by two routes: a themed icon looked up by
 * name, or a drawing made with QPainter. imageList() calls buttonIcon() for each number, which
 * takes its source from picture(); that prepares the drawn set first and hands it back when the
 * theme has no match. Shapes are placed by fractions of the picture's side, so one drawing serves
 * every size. Nothing is cached: each call builds its icons again.
 */
#include "pane/toolbar/ToolbarImages.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

namespace {
const char* const kThemeNames[ToolbarImages::kCount] = {
    "go-previous", "go-next", "process-stop", "view-refresh",
    "go-home",     "edit-find", "document-print", ""};

// The corners start at 22.5 degrees rather than 0, which makes the top, bottom, left and right
// sides flat. With size 24 and inset 1.2 the radius is 10.8 and the first corner lies near (22.0,
// 16.1).
QPolygonF octagon(double size, double inset)
{
    QPolygonF p;
    const double c = size / 2.0;
    const double r = c - inset;
    for (int k = 0; k < 8; ++k) {
        const double a = (22.5 + 45.0 * k) * M_PI / 180.0;
        p << QPointF(c + r * std::cos(a), c + r * std::sin(a));
    }
    return p;
}

// Sets only the brush; the outline comes from the pen the caller left in g. With s = 24 the tip is
// at x = 2.4 for the left arrow and 21.6 for the right one.
void drawArrow(QPainter& g, double s, bool left)
{
    // Drawn pointing left; the right arrow is its mirror image.
    auto x = [&](double f) { return s * (left ? f : 1.0 - f); };
    QPainterPath path;
    path.moveTo(x(0.1), s * 0.5);
    path.lineTo(x(0.5), s * 0.12);
    path.lineTo(x(0.5), s * 0.34);
    path.lineTo(x(0.9), s * 0.34);
    path.lineTo(x(0.9), s * 0.66);
    path.lineTo(x(0.5), s * 0.66);
    path.lineTo(x(0.5), s * 0.88);
    path.closeSubpath();
    g.setBrush(QColor(0x2e, 0x7d, 0x32));
    g.drawPath(path);
}

void drawStop(QPainter& g, double s, const QColor& fill, bool busy)
{
    g.setBrush(fill);
    // Drawn before the pen changes, so that its edge keeps the caller's outline and the white mark
    // lands on top.
    g.drawPolygon(octagon(s, s * 0.05));
    QPen cross(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap);
    g.setPen(cross);
    if (busy) {
        // Three dots: the page is still coming.
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        // The centres fall at 0.28, 0.50 and 0.72 of the side, even about the middle, with 0.06
        // between neighbouring dots.
        for (int k = 0; k < 3; ++k)
            g.drawEllipse(QPointF(s * (0.28 + 0.22 * k), s * 0.5), s * 0.08, s * 0.08);
    } else {
        g.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        g.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
    }
}
}

QString ToolbarImages::themeName(int n)
{
    if (n < 1 || n > kCount)
        return QString();
    return QString::fromLatin1(kThemeNames[n - 1]);
}

QPixmap ToolbarImages::drawn(int n, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined pixels. Clearing it before the range check means an unknown
    // number gives a blank picture.
    pixmap.fill(Qt::transparent);
    if (n < 1 || n > kCount)
        return pixmap;
    QPainter g(&pixmap);
    g.setRenderHint(QPainter::Antialiasing);
    // The outline grows with the picture but stays at least one pixel wide: 16 gives 1, 48 gives
    // 2.
    g.setPen(QPen(Qt::black, std::max(1.0, size / 24.0)));
    const double s = size;
    switch (n) {
    case 1: drawArrow(g, s, true); break;
    case 2: drawArrow(g, s, false); break;
    case 3: drawStop(g, s, QColor(0xc6, 0x28, 0x28), false); break;
    case 4: {
        QPen pen(QColor(0x15, 0x65, 0xc0), s * 0.12, Qt::SolidLine, Qt::FlatCap);
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one runs from twelve o'clock round to three, leaving the upper right quarter open; the
        // triangle below sits on its upper end.
        g.drawArc(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64), 90 * 16, 270 * 16);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x15, 0x65, 0xc0));
        g.drawPolygon(QPolygonF({QPointF(s * 0.5, s * 0.02), QPointF(s * 0.72, s * 0.18),
                                 QPointF(s * 0.5, s * 0.34)}));
        break;
    }
    case 5: {
        g.setBrush(QColor(0xf9, 0xa8, 0x25));
        g.drawPolygon(QPolygonF({QPointF(s * 0.5, s * 0.08), QPointF(s * 0.92, s * 0.48),
                                 QPointF(s * 0.08, s * 0.48)}));
        g.setBrush(QColor(0xff, 0xe0, 0x82));
        g.drawRect(QRectF(s * 0.2, s * 0.48, s * 0.6, s * 0.44));
        g.setBrush(QColor(0x6d, 0x4c, 0x41));
        g.drawRect(QRectF(s * 0.42, s * 0.64, s * 0.16, s * 0.28));
        break;
    }
    case 6: {
        g.setBrush(QColor(0xe3, 0xf2, 0xfd));
        g.setPen(QPen(Qt::black, s * 0.09));
        g.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.5, s * 0.5));
        g.setPen(QPen(Qt::black, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(s * 0.55, s * 0.55), QPointF(s * 0.88, s * 0.88));
        break;
    }
    case 7: {
        g.setBrush(Qt::white);
        g.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.3));
        g.setBrush(QColor(0x60, 0x7d, 0x8b));
        // The order matters: the body covers the lower edge of the sheet above it, and the last
        // sheet is painted over the body.
        g.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.36), s * 0.06, s * 0.06);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(s * 0.28, s * 0.6, s * 0.44, s * 0.32));
        break;
    }
    case 8: drawStop(g, s, QColor(0xef, 0x8f, 0x00), true); break;
    default: break;
    }
    return pixmap;
}

QIcon ToolbarImages::picture(int n)
{
    if (n < 1 || n > kCount)
        return QIcon();
    QIcon fallback;
    for (int size : {16, 24, 32, 48})
        fallback.addPixmap(drawn(n, size));
    const QString name = themeName(n);
    if (name.isEmpty() || !QIcon::hasThemeIcon(name))
        return fallback;
    return QIcon::fromTheme(name, fallback);
}

ToolbarImages::ImageList ToolbarImages::imageList()
{
    ImageList images;
    for (int n = 1; n <= kCount; ++n)
        images[n - 1] = buttonIcon(n);
    return images;
}

void ToolbarImages::populateButtons(const std::array<QPushButton*, 7>& buttons,
                                    const ImageList& images)
{
    // No pending events run here: the pane is still being built, and an
    // event delivered to its half-made window would crash it.
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A null entry is skipped and the others keep their numbering. The index stops at 6, so
        // picture 8 is not set here.
        if (QPushButton* button = buttons[i])
            button->setIcon(images[i]);
    }
}

QIcon ToolbarImages::buttonIcon(int n)
{
    // The same picture shows whether the button is enabled or not.
    const QIcon source = picture(n);
    QIcon icon;
    if (source.isNull())
        return icon;
    for (const QSize& size : {QSize(16, 16), QSize(24, 24), QSize(32, 32)}) {
        const QPixmap pm = source.pixmap(size);
        icon.addPixmap(pm, QIcon::Normal);
        // Without a pixmap of its own for Disabled, Qt would derive a greyed one from Normal.
        icon.addPixmap(pm, QIcon::Disabled);
    }
    return icon;
}
