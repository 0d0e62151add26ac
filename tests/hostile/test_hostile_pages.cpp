// Hostile pages, served from 127.0.0.1 to the real window: each one tries
// to hold, flood or trick the user. For each the window keeps answering, the
// program lives, the user hears what happened, and a good page typed next is
// read within 5 seconds and stays read.
#include "PaneParts.h"
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "PageKeys.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/SnapshotJson.h"
#include "platform/web/WebPage.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <string_view>
#include <csignal>

namespace {

const QByteArray kGoodPage = TestHttpServer::htmlPage("Good page", "<p>The good text</p>");

QByteArray page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head><title>Hostile</title>" + head + "</head><body>" + body + "</body></html>";
}

// What the test does to the page once it is typed.
enum class Provoke {
    Nothing,
    KeyIntoPage,    // once it is read, a key is typed into it
    KillRenderer,   // while it loads, its renderer is killed
};

struct HostileCase {
    const char* name;
    QString address;       // what the user types
    QString heard;         // what the user hears about it
    bool settles;          // the page ends its load once stopped
    Provoke provoke = Provoke::Nothing;
    bool note = true;      // heard is a note: said once, and kept in the text pane
    int heardWithinMs = 10000;
    int nextWithinMs = 5000;   // the good page typed next is read (a deadline, not a speed goal)
};

} // namespace

TEST(HostilePages, TheWindowAnswersTheUserHearsWhatHappenedAndTheNextPageIsRead)
{
    TestHttpServer server;
    server.route("/good.html", kGoodPage);
    server.route("/endless-script.html", page("", "Busy<script>for (;;) {}</script>"));
    server.route("/refresh0.html", page("<meta http-equiv='refresh' content='0'>", "again"));
    server.route("/refresh1.html", page("<meta http-equiv='refresh' content='1'>", "again"));
    server.route("/popups.html",
                 page("", "<script>for (var i = 0; i < 500; ++i) window.open('/good.html?' + i);</script>"));
    server.routeNeverEnding("/never-ends.html", page("", "Coming").chopped(14));
    server.route("/alerts.html",
                 page("", "<script>setInterval(function () { alert('Hello again'); }, 1000);</script>"));
    server.routeGenerated("/big.bin", qint64(200) << 20, "application/octet-stream");
    server.route("/reload-at-load.html",
                 page("", "again<script>addEventListener('load', function () { location.reload(); });</script>"));
    server.route("/replace-self.html", page("", "again<script>location.replace(location.href);</script>"));
    server.route("/href-self.html", page("", "again<script>location.href = location.href;</script>"));
    server.route("/ticking.html",
                 page("", "again<script>setInterval(function () {"
                          " location.href = '/ticking.html?' + Date.now(); }, 300);</script>"));
    // A guard against leaving, and boxes every 200 ms once a key is typed.
    server.route("/guarded-alerts.html",
                 page("", "<p>Guarded</p><script>"
                          "addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = 'Stay'; });"
                          "addEventListener('keydown', function () {"
                          " setInterval(function () { alert('Again'); }, 200); }, {once: true});</script>"));
    QByteArray frames;
    for (int i = 0; i < 2000; ++i)
        frames += "<iframe src='/frame.html?" + QByteArray::number(i) + "'></iframe>";
    server.route("/frames.html", page("", "<p>Frames</p>" + frames));
    server.route("/frame.html", TestHttpServer::htmlPage("Frame", "<p>in a frame</p>"));
    // Nested by a script: the parser would stop at 512.
    server.route("/deep.html",
                 "<html><head><title>Deep page</title></head><body><p>Top text</p><script>"
                 "var n = document.body; for (var i = 0; i < 100000; ++i) {"
                 " var d = document.createElement('div'); n.appendChild(d); n = d; }"
                 "n.textContent = 'Deep text';</script></body></html>");
    QByteArray links;
    for (int i = 0; i < 300000; ++i)
        links += "<a href='/l" + QByteArray::number(i) + "'>L" + QByteArray::number(i) + "</a> ";
    server.route("/links300k.html", page("", links));
    server.route("/pushes-big.html", page("", "<p>Take this</p><script>setTimeout(function () {"
                                              " location.href = '/big.bin'; }, 200);</script>"));
    server.route("/title1mb.html", "<html><head><title>" + QByteArray("Long title ").repeated(100000)
                                       + "</title></head><body><p>Under a long title</p></body></html>");

    // A page on disk that tries to read a file beside it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile secret(dir.filePath("secret.txt"));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("TOPSECRET");
        QFile local(dir.filePath("local.html"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write(page("", "<p id='out'>Nothing read</p><iframe src='secret.txt'></iframe><script>"
                             "fetch('secret.txt').then(function (r) { return r.text(); })"
                             ".then(function (t) { document.getElementById('out').textContent = t; })"
                             ".catch(function () {});"
                             "var x = new XMLHttpRequest();"
                             "try { x.open('GET', 'secret.txt', false); x.send();"
                             "document.body.appendChild(document.createTextNode(x.responseText)); }"
                             "catch (e) {}</script>"));
    }

    const HostileCase cases[] = {
        {"endless script", server.url("/endless-script.html").toString(), "Page not answering", false},
        {"location.reload() in the load event", server.url("/reload-at-load.html").toString(),
         "Page stopped: it kept reloading", true},
        {"location.replace() to itself", server.url("/replace-self.html").toString(),
         "Page stopped: it kept reloading", true},
        {"location.href = itself", server.url("/href-self.html").toString(),
         "Page stopped: it kept reloading", true},
        {"a page going to itself every 300 ms", server.url("/ticking.html").toString(),
         "Page stopped: it kept reloading", true},
        {"a guard against leaving and boxes every 200 ms", server.url("/guarded-alerts.html").toString(),
         "Page stopped: it kept showing message boxes", true, Provoke::KeyIntoPage},
        {"a renderer killed while loading", server.url("/never-ends.html").toString(), "Page crashed", true,
         Provoke::KillRenderer},
        {"refresh every 0 s", server.url("/refresh0.html").toString(), "Page stopped: it kept reloading",
         true},
        {"refresh every 1 s", server.url("/refresh1.html").toString(), "Page stopped: it kept reloading",
         true},
        {"500 pop-ups", server.url("/popups.html").toString(), "Page stopped: it kept opening windows",
         true},
        {"a page that never completes", server.url("/never-ends.html").toString(), "Working...", false,
         Provoke::Nothing, false},
        {"an alert every second", server.url("/alerts.html").toString(),
         "Page stopped: it kept showing message boxes", true},
        // The user's own download is taken; the page's own, unasked, is not.
        {"a page pushing a 200 MB download", server.url("/pushes-big.html").toString(),
         "Download refused: big.bin", true},
        {"a local page reading a file beside it", dir.filePath("local.html"), "Hostile", true,
         Provoke::Nothing, false},
        // Building 2,000 frames is the engine's own work (empty ones cost as
        // much as refused ones): seconds on a quiet machine, over 35 s with
        // every core busy, hence the long wait for its end.
        {"2,000 iframes", server.url("/frames.html").toString(), "0 Links in Hostile", true,
         Provoke::Nothing, false, 120000, 15000},
        // The engine's renderer dies of it: the title the engine knows is read.
        // Its death comes once its layout has given up, after seconds on a
        // quiet machine and 20 s to over 120 s on one with every core busy
        // (seen in runs three at a time beside busy loops and builds), hence
        // the long wait.
        {"a page 100,000 elements deep", server.url("/deep.html").toString(), "Deep page", true,
         Provoke::Nothing, false, 240000, 15000},
        // The engine's own load of it took up to 51 s of a 60 s wait there.
        {"300,000 links", server.url("/links300k.html").toString(), "300000 Links in Hostile", true,
         Provoke::Nothing, false, 120000, 15000},
        {"a 1 MB title", server.url("/title1mb.html").toString(), "Page too long: read in part", true,
         Provoke::Nothing, false},
    };

    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    int pagesRead = 0;
    QObject::connect(pane, &BrowserPane::pageRead, [&] { ++pagesRead; });
    BoxCatcher boxes;   // answers every box the pages raise, as a user would

    qint64 framesShownMs = 0;   // how long the page of frames was the page
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer shown;
        shown.start();
        harness.speech().clear();
        const int readBefore = pagesRead;
        typeAddress(pane, c.address);
        if (c.provoke == Provoke::KeyIntoPage) {
            ASSERT_TRUE(waitFor([&] { return pagesRead > readBefore; }, 10000));
            QWebEngineView* view = parts(pane).browser()->view();
            view->setFocus();
            ASSERT_TRUE(waitUntilPageHasFocus(view));
            // Right after a load the engine may drop a key: pressed again
            // until the page has answered it with a box.
            const qsizetype boxesBefore = boxes.texts.size();
            for (int attempt = 0; attempt < 3 && boxes.texts.size() == boxesBefore; ++attempt) {
                QTest::keyClick(keyTarget(view), Qt::Key_A);
                waitFor([&] { return boxes.texts.size() > boxesBefore; }, 2000);
            }
        } else if (c.provoke == Provoke::KillRenderer) {
            QWebEnginePage* engine = parts(pane).browser()->view()->page();
            ASSERT_TRUE(waitFor([&] {
                return parts(pane).browser()->isBusy() && engine->renderProcessPid() > 0
                       && server.requestCount("/never-ends.html") > 0;
            }, 10000));
            ASSERT_EQ(::kill(pid_t(engine->renderProcessPid()), SIGKILL), 0);
        }
        EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(c.heard); }, c.heardWithinMs))
            << harness.spoken().join(" | ").toStdString();
        if (c.settles) {
            // Stopped is stopped: the browser is not left busy for ever.
            EXPECT_TRUE(waitFor([&] { return !parts(pane).browser()->isBusy(); }, 5000));
        }
        if (c.note) {
            // Heard once, after the reading that would have cut it off, and
            // kept where the reading left the text pane.
            runEventsFor(300);
            EXPECT_EQ(harness.spoken().count(c.heard), 1) << harness.spoken().join(" | ").toStdString();
            EXPECT_TRUE(parts(pane).textPane()->text().contains(c.heard)) << parts(pane).textPane()->text().right(300).toStdString();
            // Stopped, it is not read again at each of its tries.
            const int readStopped = pagesRead;
            runEventsFor(1500);
            EXPECT_EQ(pagesRead, readStopped) << harness.spoken().join(" | ").toStdString();
        }

        // The next page: typed while the hostile one does whatever it does.
        const int before = pagesRead;
        typeAddress(pane, server.url("/good.html").toString());
        ASSERT_TRUE(waitFor([&] {
            return pagesRead > before && parts(pane).textPane()->text().contains(QStringLiteral("The good text"));
        }, c.nextWithinMs)) << "read " << pagesRead - before << " at " << parts(pane).browser()->locationUrl().toStdString()
                   << "; heard " << harness.spoken().join(" | ").toStdString();
        EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Good page")));
        if (std::string_view(c.name) == "2,000 iframes")
            framesShownMs = shown.elapsed();
        // It stays read: nothing of the hostile page comes after it.
        runEventsFor(500);
        EXPECT_TRUE(parts(pane).textPane()->text().contains(QStringLiteral("The good text")));
        EXPECT_EQ(parts(pane).browser()->locationName(), QStringLiteral("Good page"));
        EXPECT_FALSE(parts(pane).textPane()->text().contains(QStringLiteral("TOPSECRET")));
    }
    // Of thousands of frames a few hundred are loaded, however slowly they
    // come (a slow machine's stream of them gets no fresh allowance); the
    // rest stay empty.
    EXPECT_GT(server.requestCount("/frame.html"), 0);
    EXPECT_LE(server.requestCount("/frame.html"), WebPage::kMaxFrameLoads)
        << "in " << framesShownMs << " ms";
    // Each page of boxes raised a few before it was stopped.
    EXPECT_LE(boxes.texts.size(), 2 * WebPage::kMaxUnpromptedDialogs) << boxes.texts.join(" | ").toStdString();
    EXPECT_TRUE(harness.window()->isVisible());
}

// Frames that keep coming, slower than a round, as thousands of them come
// on a busy machine: the stream gets no fresh allowance, and the rest stay
// empty however long it lasts.
TEST(HostilePages, AStreamOfFramesLoadsAFewHundredHoweverLongItLasts)
{
    TestHttpServer server;
    server.route("/stream-frame.html", TestHttpServer::htmlPage("Frame", "<p>in a frame</p>"));
    const int total = 3 * WebPage::kMaxFrameLoads;
    const int everyMs = int(WebPage::kRoundGapMs * 3 / 2 / total);   // the stream lasts a round and a half
    server.route("/stream.html",
                 page("", "<p>Streaming</p><script>var n = 0; var t = setInterval(function () {"
                          " var f = document.createElement('iframe'); f.src = '/stream-frame.html?' + n;"
                          " document.body.appendChild(f); if (++n >= " + QByteArray::number(total)
                          + ") { clearInterval(t); document.title = 'All asked'; } }, "
                          + QByteArray::number(everyMs) + ");</script>"));
    MainWindowHarness harness;
    BrowserPane* pane = harness.pane();
    typeAddress(pane, server.url("/stream.html").toString());
    ASSERT_TRUE(waitFor([&] { return parts(pane).browser()->locationName() == QStringLiteral("All asked"); },
                        int(WebPage::kRoundGapMs) * 6));
    runEventsFor(1000);
    EXPECT_GT(server.requestCount("/stream-frame.html"), WebPage::kMaxFrameLoads / 2);
    EXPECT_LE(server.requestCount("/stream-frame.html"), WebPage::kMaxFrameLoads);
}

TEST(HostilePages, WhatTheUserTypesOutlivesThePagesReloads)
{
    TestHttpServer server;
    server.route("/ticking.html", page("<meta http-equiv='refresh' content='1'>", "Tick"));
    MainWindowHarness harness;
    BrowserPane* pane = harness.pane();
    int pagesRead = 0;
    QObject::connect(pane, &BrowserPane::pageRead, [&] { ++pagesRead; });
    typeAddress(pane, server.url("/ticking.html").toString());
    ASSERT_TRUE(waitFor([&] { return pagesRead >= 1; }, 5000));

    // Typing begins; the page reloads itself meanwhile.
    QLineEdit* edit = parts(pane).addressBox()->lineEdit();
    parts(pane).addressBox()->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("exam"));
    const int readsBefore = pagesRead;
    ASSERT_TRUE(waitFor([&] { return pagesRead > readsBefore; }, 5000));
    EXPECT_EQ(edit->text(), QStringLiteral("exam"));
    EXPECT_EQ(edit->cursorPosition(), 4);
    QTest::keyClicks(edit, QStringLiteral("ple"));
    EXPECT_EQ(edit->text(), QStringLiteral("example"));
    // The loaded address still went to the top of the history.
    EXPECT_EQ(parts(pane).addressBox()->itemText(0), server.url("/ticking.html").toString());
}

TEST(HostilePages, ADeadRendererIsToldAndTheNextPageIsRead)
{
    TestHttpServer server;
    server.route("/good.html", kGoodPage);
    server.route("/doomed.html", TestHttpServer::htmlPage("Doomed", "Soon gone"));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/doomed.html").toString()));
    BrowserControl* browser = parts(harness.pane()).browser();
    const qint64 renderer = browser->view()->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    harness.speech().clear();
    ASSERT_EQ(::kill(pid_t(renderer), SIGKILL), 0);
    EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("Page crashed")); }, 5000))
        << harness.spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(harness.pane()).textPane()->text().contains(QStringLiteral("Page crashed")));

    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/good.html").toString(), 5000));
    EXPECT_TRUE(parts(harness.pane()).textPane()->text().contains(QStringLiteral("The good text")));
}

// A page too long to read whole is read in part: its title, its links and
// the beginning of its text, with a word that it was cut; no line of it
// holds the window. (The bound is made small here: pages of hundreds of
// megabytes take the engine itself minutes to load.)
TEST(HostilePages, APageTooLongIsReadInPartWithItsLinksAndNoEndlessLine)
{
    TestHttpServer server;
    server.route("/long.html",
                 page("", "<p><a href='/next.html'>First link</a></p><p>Beginning of the page</p>"
                              + QByteArray("<p>Many words of a page too long to read whole.</p>\n")
                                    .repeated(20000)
                              + "<p>The very end</p><p><a href='/last.html'>Last link</a></p>"));
    server.route("/oneline.html", page("", QByteArray("word ").repeated(60000)));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    parts(pane).browser()->setSnapshotTextBound(100000);

    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/long.html").toString()));
    const QStringList heard = harness.spoken();
    EXPECT_TRUE(heard.contains(QStringLiteral("Page too long: read in part")))
        << heard.join(" | ").toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("Hostile")));
    const QString text = parts(pane).textPane()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Beginning of the page")));
    EXPECT_FALSE(text.contains(QStringLiteral("The very end")));
    EXPECT_LT(text.size(), 110000);
    // Every link is listed, the last one too.
    EXPECT_EQ(parts(pane).linksBox()->count(), 3);
    EXPECT_EQ(parts(pane).linksBox()->itemText(2), QStringLiteral("Last link"));

    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/oneline.html").toString()));
    EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Page too long: read in part")));
    const QTextDocument* shown = parts(pane).textPane()->textBox()->document();
    for (QTextBlock b = shown->begin(); b.isValid(); b = b.next())
        ASSERT_LE(b.length(), 10001);
}

// The reading of a page the user has left is dropped, however late its
// snapshot comes: it never reads the old page over the new one. (Its title
// may be said before the user leaves: the engine knows it while the
// renderer is busy.)
TEST(HostilePages, AReadingOfAPageTheUserLeftIsDropped)
{
    TestHttpServer server;
    server.route("/good.html", kGoodPage);
    // Of many links: a small page is read as its load ends, this one after.
    QByteArray links;
    for (int i = 0; i < 5000; ++i)
        links += "<a href=\"#" + QByteArray::number(i) + "\">link</a> ";
    server.route("/busy.html", TestHttpServer::htmlPage("Busy page", QString::fromLatin1("<p>Busy text</p>" + links)));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    BrowserControl* browser = parts(pane).browser();
    int pagesRead = 0;
    QObject::connect(pane, &BrowserPane::pageRead, [&] { ++pagesRead; });

    // At the end of its load the page keeps its renderer busy for a while
    // (less than the time after which a renderer counts as stuck): the
    // reading's snapshot comes back only after the user has moved on.
    bool busy = false;
    auto hold = QObject::connect(browser, &BrowserControl::loadEnded, [&] {
        if (!busy && browser->locationUrl().contains(QStringLiteral("busy"))) {
            busy = true;
            browser->view()->page()->runJavaScript(
                QStringLiteral("var t = Date.now(); while (Date.now() - t < 600) {}"));
        }
    });
    harness.speech().clear();
    typeAddress(pane, server.url("/busy.html").toString());
    ASSERT_TRUE(waitFor([&] { return busy; }, 5000));
    QObject::disconnect(hold);
    runEventsFor(50);   // the reading has asked for its snapshot
    const qsizetype heardBeforeLeaving = harness.spoken().size();
    typeAddress(pane, server.url("/good.html").toString());
    ASSERT_TRUE(waitFor([&] {
        return pagesRead > 0 && parts(pane).textPane()->text().contains(QStringLiteral("The good text"));
    }, 5000)) << harness.spoken().join(" | ").toStdString();
    runEventsFor(1000);
    const QStringList heard = harness.spoken().mid(heardBeforeLeaving);
    EXPECT_FALSE(heard.contains(QStringLiteral("Busy page"))) << heard.join(" | ").toStdString();
    EXPECT_FALSE(parts(pane).textPane()->text().contains(QStringLiteral("Busy text")));
    EXPECT_EQ(pagesRead, 1);
    EXPECT_TRUE(parts(pane).textPane()->text().contains(QStringLiteral("The good text")));
}

// A page's guard against leaving, on a page that was never stopped, asks
// the user in a box that is spoken: Cancel stays on the page, OK leaves.
TEST(HostilePages, AGuardAgainstLeavingAsksInASpokenBox)
{
    TestHttpServer server;
    server.route("/good.html", kGoodPage);
    server.route("/guarded.html",
                 page("", "<p>Guarded</p><script>addEventListener('beforeunload', function (e) {"
                          " e.preventDefault(); e.returnValue = 'Stay'; });</script>"));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    int pagesRead = 0;
    QObject::connect(pane, &BrowserPane::pageRead, [&] { ++pagesRead; });
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/guarded.html").toString()));
    // The engine asks only once the user has acted in the page.
    QWebEngineView* view = parts(pane).browser()->view();
    view->setFocus();
    ASSERT_TRUE(waitUntilPageHasFocus(view));
    QTest::keyClick(keyTarget(view), Qt::Key_A);
    runEventsFor(200);

    const QString question = QStringLiteral(
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        SCOPED_TRACE(answer == QMessageBox::Ok ? "OK" : "Cancel");
        harness.speech().clear();
        QString asked;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(answer))
                return;
            asked = box->text();
            box->button(answer)->click();
        });
        answering.start(20);
        const int before = pagesRead;
        typeAddress(pane, server.url("/good.html").toString());
        ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }, 5000));
        EXPECT_EQ(asked, question);
        EXPECT_TRUE(harness.spoken().contains(question)) << harness.spoken().join(" | ").toStdString();
        if (answer == QMessageBox::Cancel) {
            runEventsFor(1000);
            EXPECT_EQ(parts(pane).browser()->locationName(), QStringLiteral("Hostile"));
        } else {
            EXPECT_TRUE(waitFor([&] {
                return pagesRead > before && parts(pane).textPane()->text().contains(QStringLiteral("The good text"));
            }, 5000));
        }
    }
}
