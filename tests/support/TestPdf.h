#pragma once
// PDF files written in a test: text pages (HTML, with <a href> links made
// into the PDF's link annotations) and a page that is only a picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

// Each entry of pagesHtml is one page's content.
inline bool writeTextPdf(const QString& path, const QString& title, const QStringList& pagesHtml)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (qsizetype i = 0; i < pagesHtml.size(); ++i) {
        if (i > 0)
            writer.newPage();
        QTextDocument page;
        page.setPageSize(QSizeF(writer.width(), writer.height()));
        page.setHtml(pagesHtml.at(i));
        page.drawContents(&painter);
    }
    return painter.end();
}

// One page holding a picture and no text.
inline bool writePicturePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    painter.drawImage(QPointF(20, 20), picture);
    return painter.end();
}
