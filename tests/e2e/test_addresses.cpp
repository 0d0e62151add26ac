// End-to-end: what the user types into the address box is opened as meant,
// or said to be impossible, on a real main window.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One window serves the whole table, so the cases run in order and each starts from the page the
// one before it left open. The three refused addresses come last and are tried with "Local notes"
// showing.
TEST(Addresses, TypedAddressesOpenAsMeantOrAreSaidToBeImpossible)
{
    TestHttpServer server;
    // The route is spelled with %20 while the first case types a plain blank, so the blank has to
    // be encoded on the way for this page to be found.
    server.route("/my%20page.html", TestHttpServer::htmlPage("Spaced page", "<p>With a blank</p>"));
    server.route("/plain.html", TestHttpServer::htmlPage("Plain page", "<p>Plain</p>"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile local(dir.filePath(QStringLiteral("local notes.html")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(TestHttpServer::htmlPage("Local notes", "<p>On disk</p>"));
    // Closing flushes the text to disk before the browser reads the file.
    local.close();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());

    struct Case {
        const char* name;
        QString typed;
        QString heard;      // the title, or why it cannot be opened
        QString location;   // where the browser is afterwards; empty: where it was
    };
    const QList<Case> cases{
        {"a blank in the path", QStringLiteral("http://%1/my page.html").arg(host), "Spaced page",
         QStringLiteral("http://%1/my%20page.html").arg(host)},
        {"no scheme", host + QStringLiteral("/plain.html"), "Plain page",
         QStringLiteral("http://%1/plain.html").arg(host)},
        {"a file with a blank in its name", local.fileName(), "Local notes",
         QUrl::fromLocalFile(local.fileName()).toString(QUrl::FullyEncoded)},
        {"a blank in the site's name", "http://exa mple.com/",
         "Cannot open http://exa mple.com/: a site's name cannot hold spaces", ""},
        {"a blank in a bare site's name", "exa mple.com",
         "Cannot open exa mple.com: a site's name cannot hold spaces", ""},
        {"no site", "http:///path", "Cannot open http:///path: it names no site", ""},
    };

    // Declared after the server and the folder, the window is destroyed before them.
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are taken anew for each case, because the cases that open a page change them.
        const QString before = parts(pane).browser()->locationUrl();
        const int requests = server.requests().size();
        harness.speech().clear();
        typeAddress(pane, c.typed);
        // The match is on a whole spoken entry, not on part of one.
        EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(c.heard); }, 15000))
            << harness.spoken().join(" | ").toStdString();
        if (c.location.isEmpty()) {
            // Nothing was asked of any site, and the page stays.
            runEventsFor(300);
            // Events ran for 300 ms first, so that a late request would still be counted.
            EXPECT_EQ(server.requests().size(), requests);
            EXPECT_EQ(parts(pane).browser()->locationUrl(), before);
            EXPECT_FALSE(harness.spoken().contains(QStringLiteral("http")));
        } else {
            // Encoding the browser's address first makes a blank and %20 compare equal.
            EXPECT_EQ(QUrl(parts(pane).browser()->locationUrl()).toString(QUrl::FullyEncoded), c.location);
        }
    }
}

} // namespace
