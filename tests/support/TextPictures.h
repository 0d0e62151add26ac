#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

// The image as PNG bytes.
inline QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of a word, drawn as a button or banner would show it: dark,
// large, plain letters on a light ground (or transparent), as PNG bytes.
inline QByteArray textPicture(const QString& text, int pixelSize = 48, bool transparent = false,
                              QColor ground = Qt::white)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int margin = pixelSize / 2;
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : ground);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(20, 20, 20));
        painter.drawText(image.rect(), Qt::AlignCenter, text);
    }
    return pngBytes(image);
}

// A one-pixel picture, as pages count their visitors with.
inline QByteArray pixelPicture()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return pngBytes(image);
}
