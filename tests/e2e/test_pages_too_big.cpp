// Pages far too big for the engine to load in good time: a 100 MB body, a
// 20 MB body on one line, a DOM 100,000 elements deep. The engine itself
// takes from tens of seconds to minutes over each, so they are not waited
// out: while one loads, the user hears that it is being worked on, the
// window lives, and a good page typed next is read within 5 seconds and
// stays read.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray page(const QByteArray& body)
{
    return "<html><head><title>Too big</title></head><body>" + body + "</body></html>";
}

} // namespace

TEST(PagesTooBig, WhileOneLoadsTheUserHearsItAndTheNextPageIsRead)
{
    TestHttpServer server;
    server.route("/good.html", TestHttpServer::htmlPage("Good page", "<p>The good text</p>"));
    server.route("/body100mb.html",
                 page(QByteArray("<p>Many words of a page far too long to read.</p>\n").repeated(2 << 20)));
    server.route("/oneline20mb.html", page(QByteArray("word ").repeated(4 << 20)));
    server.route("/deep.html",
                 page("<p>Deep page</p><script>var n = document.body;"
                      "for (var i = 0; i < 100000; ++i) { var d = document.createElement('div');"
                      "n.appendChild(d); n = d; }"
                      "n.appendChild(document.createTextNode('The deepest words'));</script>"));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    int pagesRead = 0;
    QObject::connect(pane, &BrowserPane::pageRead, [&] { ++pagesRead; });

    for (const char* path : {"/body100mb.html", "/oneline20mb.html", "/deep.html"}) {
        SCOPED_TRACE(path);
        harness.speech().clear();
        typeAddress(pane, server.url(path).toString());
        // "Working..." while the engine works on it, or "Page not answering"
        // when a script of it holds the renderer.
        EXPECT_TRUE(waitFor([&] {
            return harness.spoken().contains(QStringLiteral("Working..."))
                   || harness.spoken().contains(QStringLiteral("Page not answering"));
        }, 15000)) << harness.spoken().join(" | ").toStdString();

        const int before = pagesRead;
        typeAddress(pane, server.url("/good.html").toString());
        ASSERT_TRUE(waitFor([&] {
            return pagesRead > before && parts(pane).textPane()->text().contains(QStringLiteral("The good text"));
        }, 5000)) << "at " << parts(pane).browser()->locationUrl().toStdString() << "; heard "
                   << harness.spoken().join(" | ").left(2000).toStdString();
        EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Good page")));
        runEventsFor(500);
        EXPECT_EQ(parts(pane).browser()->locationName(), QStringLiteral("Good page"));
        EXPECT_TRUE(parts(pane).textPane()->text().contains(QStringLiteral("The good text")));
    }
    EXPECT_TRUE(harness.window()->isVisible());
}
