// End-to-end: PDF documents read like pages, from a served link and from a
// file on this computer, on a real main window.
#include "PaneParts.h"
#include "InOrder.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "TestPdf.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Writes one PDF with text and one of pictures into a temporary folder, serves the first over
// HTTP, and reads them in a real main window by typing their addresses. Each case is then checked
// in four places: the speech, the text pane, the links box and the download folder. The cases
// share one window and one folder, so speech and folder are emptied before each. The links box is
// read entry by entry, its first entry being the heading.
QStringList linksOf(QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

TEST(PdfDocuments, APdfIsReadAsTextWithItsPagesAndLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writeTextPdf(report, QStringLiteral("Quarterly Report"),
                             {QStringLiteral("<p>First page text</p><p>Read <a href='http://127.0.0.1:9/next.html'>the "
                                             "next page</a></p>"),
                              QStringLiteral("<p>Second page text</p>")}));
    const QString scan = dir.filePath(QStringLiteral("scan.pdf"));
    ASSERT_TRUE(writePicturePdf(scan));
    TestHttpServer server;
    ASSERT_TRUE(server.routeFile(QStringLiteral("/report.pdf"), report, "application/pdf"));

    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    // The engine's own viewer, which says nothing, is not used.
    EXPECT_FALSE(parts(pane).browser()->view()->page()->profile()->settings()->testAttribute(
        QWebEngineSettings::PdfViewerEnabled));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Everything in the download folder is deleted, here and before each case, so the listing that
    // ends a case holds only what that case saved.
    QDir(downloads).removeRecursively();

    struct Case {
        const char* name;
        QString typed;
        QString title;
        QStringList inOrder;    // lines of the text pane, in this order
        QStringList links;      // entries of the links list after its heading
        QString savedAs;        // in the download folder; empty: nothing saved
    };
    // The same report is read by link and by path, and only the link leaves a copy among the
    // downloads. The PDF of pictures is announced by its file name, and one sentence stands where
    // its pages would be.
    const QList<Case> cases{
        {"a served PDF", server.url("/report.pdf").toString(), "Quarterly Report",
         {"Quarterly Report", "Page 1", "First page text", "the next page", "Page 2", "Second page text"},
         {"the next page"}, "report.pdf"},
        {"a PDF on this computer", report, "Quarterly Report",
         {"Quarterly Report", "Page 1", "First page text", "Page 2", "Second page text"}, {"the next page"}, ""},
        {"a PDF of pictures", scan, "scan.pdf", {"scan.pdf", "This PDF has no text to read: its pages are pictures."},
         {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(downloads).removeRecursively();
        harness.speech().clear();
        EXPECT_TRUE(typeAddressAndReadPdf(pane, c.typed)) << harness.spoken().join(" | ").toStdString();
        EXPECT_TRUE(harness.spoken().contains(c.title)) << harness.spoken().join(" | ").toStdString();
        const QString text = parts(pane).textPane()->text();
        EXPECT_TRUE(inOrderIn(text, c.inOrder));
        const QStringList entries = linksOf(parts(pane).linksBox());
        // Without this stop an empty box would pass for the PDF of pictures: mid(1) of an empty
        // list is empty too, just like the links expected there.
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries.mid(1), c.links) << entries.join(" | ").toStdString();
        const QStringList saved = QDir(downloads).entryList(QDir::Files);
        EXPECT_EQ(saved, c.savedAs.isEmpty() ? QStringList() : QStringList{c.savedAs});
    }
}

} // namespace
