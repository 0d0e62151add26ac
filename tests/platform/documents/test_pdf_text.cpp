// A PDF's text, lines, pages and links as Poppler reads them, and the page
// made of them.
#include "TestPdf.h"
#include "platform/documents/PdfPage.h"
#include "platform/documents/PdfText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Each case is written out as a real PDF, one HTML snippet per page, and read back, so the
// expected values cover the whole way through the file.
TEST(PdfText, ReadsTitlePagesLinesAndWebLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        // Also the name of the PDF file. The case without a title expects exactly this name with
        // ".pdf" as its title, so the two must be changed together.
        const char* name;
        QString title;
        QStringList pages;
        PdfText::Outcome outcome;
        QString expectedTitle;
        QList<QStringList> linesInPages;                  // each page holds these lines
        QList<QList<std::pair<QString, QString>>> links;  // each page's (text, address)
    };
    // linesInPages and links need one entry for each page, even an empty one, because the loop
    // below looks up both by page number. In the script case the empty entries mean that no line
    // is checked and that neither the script nor the file address may come back as a link.
    const QList<Case> cases{
        {"two pages with a link each",
         QStringLiteral("Quarterly Report"),
         {QStringLiteral("<p>First page text</p><p>Read <a href='http://127.0.0.1/next.html'>the next "
                         "page</a></p>"),
          QStringLiteral("<p>Second page text</p><p><a href='https://example.org/a?b=1'>Example</a></p>")},
         PdfText::Outcome::Read,
         QStringLiteral("Quarterly Report"),
         {{QStringLiteral("First page text")}, {QStringLiteral("Second page text")}},
         {{{QStringLiteral("the next page"), QStringLiteral("http://127.0.0.1/next.html")}},
          {{QStringLiteral("Example"), QStringLiteral("https://example.org/a?b=1")}}}},
        {"no title: the file's name",
         QString(),
         {QStringLiteral("<p>Untitled words</p>")},
         PdfText::Outcome::Read,
         QStringLiteral("no title: the file's name.pdf"),
         {{QStringLiteral("Untitled words")}},
         {{}}},
        {"a script link is not a link",
         QStringLiteral("Scripted"),
         {QStringLiteral("<p><a href='javascript:alert(1)'>Run me</a> and <a href='file:///etc/passwd'>a "
                         "file</a></p>")},
         PdfText::Outcome::Read,
         QStringLiteral("Scripted"),
         {{}},
         {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(writeTextPdf(path, c.title, c.pages));
        const PdfText pdf = PdfText::read(path);
        EXPECT_EQ(int(pdf.outcome), int(c.outcome));
        EXPECT_EQ(pdf.title, c.expectedTitle);
        // Stops the test on a wrong page count, since the loop would otherwise index the expected
        // lists past their end.
        ASSERT_EQ(pdf.pages.size(), c.pages.size());
        for (qsizetype p = 0; p < pdf.pages.size(); ++p) {
            // Lines are only looked for, so a page may hold others as well. The links further down
            // are compared as a whole list, where a missing, extra or reordered one fails.
            for (const QString& line : c.linesInPages.at(p))
                EXPECT_TRUE(pdf.pages.at(p).lines.contains(line))
                    << pdf.pages.at(p).lines.join(" | ").toStdString();
            QList<std::pair<QString, QString>> links;
            for (const PdfLink& link : pdf.pages.at(p).links)
                links.append({link.text, link.address});
            EXPECT_EQ(links, c.links.at(p));
        }
    }
}

TEST(PdfText, SaysWhatCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("scan.pdf"));
    ASSERT_TRUE(writePicturePdf(picture));
    const QString notPdf = dir.filePath(QStringLiteral("fake.pdf"));
    {
        // The block ends the life of the QFile, which flushes and closes it, so the text is on
        // disk before PdfText reads the path.
        QFile file(notPdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Starts like a PDF but has no content behind the header, so looking at the first bytes
        // alone would not be enough to turn it down.
        file.write("%PDF-1.4 but nothing after it\n");
    }
    // A PDF that opens but holds only a picture is told apart from one that cannot be opened. A
    // missing file, never created here, ends the same way as a damaged one.
    const QList<std::tuple<QString, PdfText::Outcome, QString>> cases{
        {picture, PdfText::Outcome::NoText, QStringLiteral("This PDF has no text to read")},
        {notPdf, PdfText::Outcome::Unreadable, QStringLiteral("This file cannot be read as a PDF")},
        {dir.filePath(QStringLiteral("missing.pdf")), PdfText::Outcome::Unreadable,
         QStringLiteral("This file cannot be read as a PDF")},
    };
    for (const auto& [path, outcome, said] : cases) {
        SCOPED_TRACE(path.toStdString());
        const PdfText pdf = PdfText::read(path);
        EXPECT_EQ(int(pdf.outcome), int(outcome));
        const QString html = PdfPage::html(pdf);
        EXPECT_TRUE(html.contains(said)) << html.toStdString();
        // The message stands in place of the pages, so no page heading may appear.
        EXPECT_FALSE(html.contains(QStringLiteral("Page 1")));
    }
}

TEST(PdfPage, PagesAreLinesTheDocumentsTextIsNeverMarkup)
{
    // Filled in by hand, so the page can be tested with awkward text and without a PDF file.
    PdfText pdf;
    pdf.outcome = PdfText::Outcome::Read;
    pdf.title = QStringLiteral("A <title> & more");
    // Page 1 holds two lines and one link, page 2 one line and no links.
    pdf.pages = {{{QStringLiteral("<script>alert(1)</script>"), QStringLiteral("plain line")},
                  {{QStringLiteral("a \"quoted\" link"), QStringLiteral("http://h/?a=1&b=\"x\"")}}},
                 {{QStringLiteral("second")}, {}}};
    const QString html = PdfPage::html(pdf);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>A &lt;title&gt; &amp; more</title>")));
    // This check alone would also pass if the line had been dropped, so the next one asks for the
    // same line in its encoded form.
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // The address stands inside a quoted attribute. A quote left as it is would end the attribute
    // right after "b=" and lose the rest of the address.
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://h/?a=1&amp;b=&quot;x&quot;\"")));
    // "Page <n>" before each page's lines, in order.
    const qsizetype page1 = html.indexOf(QStringLiteral("<div>Page 1</div>"));
    const qsizetype page2 = html.indexOf(QStringLiteral("<div>Page 2</div>"));
    // indexOf gives -1 for a text it does not find, and -1 would pass as being before the plain
    // line. The comparisons that follow need no such check, because a missing later text makes
    // them fail by itself.
    ASSERT_GE(page1, 0);
    EXPECT_LT(page1, html.indexOf(QStringLiteral("plain line")));
    EXPECT_LT(html.indexOf(QStringLiteral("plain line")), page2);
    EXPECT_LT(page2, html.indexOf(QStringLiteral("second")));
}

TEST(PdfPage, ALongDocumentIsCutToWhatTheEngineTakes)
{
    PdfText pdf;
    pdf.outcome = PdfText::Outcome::Read;
    pdf.title = QStringLiteral("Long");
    PdfPageText page;
    for (int i = 0; i < 4000; ++i)
        page.lines.append(QStringLiteral("Line %1 with a few words and a <mark> to encode").arg(i));
    // 20 pages of 4000 lines make 80,000 lines of nearly 50 characters, about 3.9 million in all,
    // so the text is past the limit of 2 MiB (2,097,152 bytes) even before encoding.
    for (int i = 0; i < 20; ++i)
        pdf.pages.append(page);
    const QString html = PdfPage::html(pdf);
    // The limit counts percent-encoded bytes, where a single space takes three (%20), so the HTML
    // itself has to stay well below 2 MiB.
    EXPECT_LE(QUrl::toPercentEncoding(html.toUtf8()).size(), 2 * 1024 * 1024);
    EXPECT_TRUE(html.contains(QStringLiteral("Line 0 with")));
    // Checks the very end of the page: the cut must leave room for the notice and for the closing
    // tags, so the HTML stays complete.
    EXPECT_TRUE(html.endsWith(QStringLiteral("<div>The rest of this PDF is too long to read here.</div>\n</body></html>\n")));

    // Pages left unread for their length are said the same way.
    PdfText read;
    read.outcome = PdfText::Outcome::Read;
    // One page of about 200,000 characters fits, so there is no notice at first. Setting
    // readInPart is then the only change, and it must be enough to bring the notice up.
    read.pages = {page};
    EXPECT_FALSE(PdfPage::html(read).contains(QStringLiteral("The rest of this PDF")));
    read.readInPart = true;
    EXPECT_TRUE(PdfPage::html(read).contains(QStringLiteral("The rest of this PDF is too long to read here.")));
}

} // namespace
