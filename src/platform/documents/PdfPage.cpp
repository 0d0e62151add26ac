/*
 * Turns the outcome and text of a read PDF into one HTML page of limited size. A document that
 * gave no text becomes a page with a single sentence; otherwise Body collects lines and links
 * until its budget is spent. The fixed parts are paid for first, so the closing note has room
 * whenever it is needed.
 */
#include "platform/documents/PdfPage.h"

#include <QCoreApplication>
#include <QUrl>

namespace {
// This file's texts in the user's language (the page is made on a worker
// thread; the catalogue is read there safely).
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PdfPage)
};

QString line(const QString& text)
{
    return QStringLiteral("<div>") + text.toHtmlEscaped() + QStringLiteral("</div>\n");
}

QString statement(PdfText::Outcome outcome)
{
    switch (outcome) {
    case PdfText::Outcome::NoText:
        return Texts::tr("This PDF has no text to read: its pages are pictures.");
    case PdfText::Outcome::Locked:
        return Texts::tr("This PDF is locked with a password and cannot be read.");
    case PdfText::Outcome::Unreadable:
        return Texts::tr("This file cannot be read as a PDF.");
    case PdfText::Outcome::Read:
        break;
    }
    return {};
}

// Builds the body within the budget of the page's address.
class Body {
public:
    explicit Body(qsizetype budget) : m_left(budget) {}
    // False, and nothing added, when the part would pass the budget.
    bool add(const QString& part)
    {
        // The cost is the size after percent-encoding, not the length: "<div>a</div>" with its
        // line end is 13 characters but costs 25, since each bracket, slash and line end takes
        // three.
        const qsizetype cost = QUrl::toPercentEncoding(part.toUtf8()).size();
        if (cost > m_left)
            return false;
        m_left -= cost;
        m_text += part;
        return true;
    }
    QString text() const { return m_text; }

private:
    qsizetype m_left;
    QString m_text;
};
} // namespace

QString PdfPage::html(const PdfText& pdf)
{
    // The title is cut before it is escaped, so the cut cannot split an entity such as "&amp;".
    // Its limit also keeps the head from eating up the budget.
    const QString head = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
        + pdf.title.left(kMaxTitle).toHtmlEscaped() + QStringLiteral("</title></head>\n<body>\n");
    const QString tail = QStringLiteral("</body></html>\n");
    const QString cutLine = line(Texts::tr("The rest of this PDF is too long to read here."));
    // The note's cost is set aside even if it goes unused, because whether it is needed is known
    // only at the end.
    Body body(kMaxEncodedSize - QUrl::toPercentEncoding((head + tail + cutLine).toUtf8()).size());
    const QString said = statement(pdf.outcome);
    if (!said.isEmpty())
        return head + line(said) + tail;
    // The first part that does not fit stops all three loops, so no shorter line is added after a
    // gap.
    bool whole = true;
    for (qsizetype n = 0; n < pdf.pages.size() && whole; ++n) {
        whole = body.add(line(Texts::tr("Page %1").arg(n + 1)));
        const PdfPageText& page = pdf.pages.at(n);
        for (qsizetype i = 0; i < page.lines.size() && whole; ++i)
            whole = body.add(line(page.lines.at(i)));
        for (qsizetype i = 0; i < page.links.size() && whole; ++i) {
            const PdfLink& link = page.links.at(i);
            whole = body.add(QStringLiteral("<div><a href=\"") + link.address.toHtmlEscaped()
                             + QStringLiteral("\">") + link.text.toHtmlEscaped()
                             + QStringLiteral("</a></div>\n"));
        }
    }
    // The note appears for either kind of cut: the budget ran out here, or the reader stopped
    // before the last page.
    return head + body.text() + (whole && !pdf.readInPart ? QString() : cutLine) + tail;
}
