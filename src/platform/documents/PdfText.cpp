/*
 * Reads a PDF through Poppler into plain lines and links, page by page. read() settles the title
 * and the outcome and counts characters so that a huge document is left off part way; readPage()
 * does the work for one page. A link is kept when followable() accepts its scheme.
 */
#include "platform/documents/PdfText.h"

#include <QFileInfo>
#include <QRectF>
#include <QUrl>
#include <poppler-qt6.h>

namespace {
// A link the reader may show: a web or mail address, nothing a document
// could use to run something ("javascript:", "file:", a program).
bool followable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto"));
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

PdfPageText readPage(const Poppler::Page& page)
{
    PdfPageText text;
    for (const QString& line : page.text(QRectF()).split(QLatin1Char('\n'))) {
        const QString shown = line.simplified();
        if (!shown.isEmpty())
            text.lines.append(shown);
    }
    const QSizeF size = page.pageSizeF();
    for (const std::unique_ptr<Poppler::Link>& link : page.links()) {
        // The type test is what makes the static_cast below valid.
        if (!link || link->linkType() != Poppler::Link::Browse)
            continue;
        const QUrl address(static_cast<const Poppler::LinkBrowse&>(*link).url());
        if (!followable(address))
            continue;
        // The area is in fractions of the page; the text is asked for in points.
        const QRectF area = link->linkArea().normalized();
        // On a page 600 points wide, an area starting at 0.25 with width 0.5 becomes 150 and 300
        // points.
        const QRectF points(area.left() * size.width(), area.top() * size.height(),
                            area.width() * size.width(), area.height() * size.height());
        // An area without extent is not passed on, because Poppler takes a null rectangle as the
        // whole page and would return all its text.
        QString under = points.isEmpty() ? QString() : oneLine(page.text(points));
        if (under.isEmpty())
            under = address.toDisplayString();
        text.links.append({under, address.toString(QUrl::FullyEncoded)});
    }
    return text;
}
} // namespace

PdfText PdfText::read(const QString& path)
{
    PdfText pdf;
    pdf.title = QFileInfo(path).fileName();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // The outcome is still Unreadable here, its initial value, and the title is the file's name.
    if (!document)
        return pdf;
    if (document->isLocked()) {
        pdf.outcome = Outcome::Locked;
        return pdf;
    }
    const QString title = oneLine(document->info(QStringLiteral("Title")));
    if (!title.isEmpty())
        pdf.title = title;
    bool anyText = false;
    qsizetype characters = 0;
    for (int i = 0; i < document->numPages(); ++i) {
        // Tested before a page is read, so the page that passes the limit is kept whole, and
        // readInPart is set only if another page follows it.
        if (characters > kMaxText) {
            pdf.readInPart = true;
            break;
        }
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        // A page Poppler cannot give still takes an empty place in the list, which keeps the later
        // page numbers right.
        PdfPageText text = page ? readPage(*page) : PdfPageText{};
        // The extra one for each line makes a mass of very short lines count too. Link texts are
        // not counted.
        for (const QString& line : std::as_const(text.lines))
            characters += line.size() + 1;
        anyText = anyText || !text.lines.isEmpty();
        pdf.pages.append(std::move(text));
    }
    // Links alone do not count as text: a document with links but no lines ends as NoText.
    pdf.outcome = anyText ? Outcome::Read : Outcome::NoText;
    return pdf;
}
