// End-to-end: what the user hears and finds in the text pane and the links
// list after each page, on a real main window and pages served locally.
#include "PaneParts.h"
#include "GeneratedPages.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QTcpServer>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

class PageReadingHeard : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/story.html", TestHttpServer::htmlPage("Story", "<p>Once upon a time</p>"
                                                  "<p>second line</p>"
                                                  "<a href='/two.html'>Second page</a>"
                                                  "<a href='/img.html'><img alt=''></a>"));
        server.route("/two.html", TestHttpServer::htmlPage("Two", "<p>Page two body</p>"));
        server.route("/img.html", TestHttpServer::htmlPage("", "<p>no title here</p>"));
        server.route("/slow.html", TestHttpServer::htmlPage("Slow", "<p>took a while</p>"), "text/html", 6500);
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
    }
    void TearDown() override { harness.reset(); }
    BrowserPane* pane() const { return harness->pane(); }
    bool load(const QString& path) { return harness->typeAddressAndRead(server.url(path).toString()); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

TEST_F(PageReadingHeard, AnnouncementsInOrderWithAndWithoutExtractingData)
{
    struct Case { int sideBar; bool extractingData; };
    for (const Case c : {Case{2, false}, Case{4, true}, Case{5, true}}) {
        pane()->options().choose(PaneOptions::Group::SideBar, c.sideBar);
        harness->speech().clear();
        ASSERT_TRUE(load("/story.html"));
        QStringList expected{"Done"};
        if (c.extractingData)
            expected << "Extracting Data ...";
        expected << "Extracting Forms ..." << "Extracting Links ...";
        // The links list's heading is announced as it is selected.
        const QStringList said = harness->spoken();
        const int from = said.indexOf(QStringLiteral("Done"));
        ASSERT_GE(from, 0);
        QStringList got = said.mid(from, expected.size());
        EXPECT_EQ(got, expected) << "side bar " << c.sideBar << ": " << said.join(" | ").toStdString();
        const int second = said.indexOf(QStringLiteral("Done"), from + 1);
        ASSERT_GT(second, from);
        EXPECT_EQ(said.mid(second, 2), (QStringList{"Done", "Story"}));
    }
}

// A long page's title is said as soon as it is known, ahead of the rest of
// the page: its links are listed and its text put in the text pane behind
// it, and the steps are still heard in their order before it.
TEST_F(PageReadingHeard, ALongPagesTitleComesBeforeItsLinksAndTextWhateverTheSideBar)
{
    server.route("/index.html", indexPage(20000, 2000));
    const QString title = QStringLiteral("Index of everything");
    const QString heading = QStringLiteral("20000 Links in ") + title;
    const QString lastEntry = QStringLiteral("Entry 19999");
    struct Case { int sideBar; const char* name; };
    for (const Case c : {Case{2, "Favorites"}, Case{5, "Accessibility Browser"}}) {
        SCOPED_TRACE(c.name);
        pane()->options().choose(PaneOptions::Group::SideBar, c.sideBar);
        ASSERT_TRUE(load("/story.html"));
        harness->speech().clear();
        // What the window holds when the title is first handed to the voice.
        bool titled = false;
        QString linksAtTitle;
        bool textAtTitle = false;
        QTimer watch;
        watch.setTimerType(Qt::PreciseTimer);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (titled || !harness->speech().texts().contains(title))
                return;
            titled = true;
            linksAtTitle = parts(pane()).linksBox()->itemText(0);
            textAtTitle = parts(pane()).textPane()->text().contains(lastEntry);
        });
        watch.start(1);
        ASSERT_TRUE(harness->typeAddressAndRead(server.url("/index.html?" + QString(c.name)).toString(), 60000));
        watch.stop();
        ASSERT_TRUE(titled);
        EXPECT_NE(linksAtTitle, heading);
        EXPECT_FALSE(textAtTitle);
        EXPECT_EQ(parts(pane()).linksBox()->itemText(0), heading);
        EXPECT_TRUE(parts(pane()).textPane()->text().contains(lastEntry));
        const QStringList said = harness->spoken();
        // The links list's heading at its step when the page told its number
        // of links in time, else the title the engine knows without it.
        const int titleAt = said.indexOf(title);
        const int linksAt = said.lastIndexOf(QStringLiteral("Extracting Links ..."), titleAt);
        ASSERT_GE(linksAt, 0) << said.join(" | ").toStdString();
        const QStringList between = said.mid(linksAt + 1, titleAt - linksAt - 1);
        EXPECT_TRUE(between == QStringList{"Done"} || between == (QStringList{heading, "Done"}))
            << said.join(" | ").toStdString();
    }
}

// A page whose renderer is busy right after its load (its script holds it
// for seconds) cannot answer even the title read alone: the title the
// engine knows is said meanwhile, with the steps before it, and the page is
// read once its renderer is free. The page renames itself as its busy
// script ends: a title read only then would be the new name.
TEST_F(PageReadingHeard, ThePagesTitleIsSaidWhileItsRendererIsStillBusy)
{
    server.route("/busy.html",
                 TestHttpServer::htmlPage(
                     "Busy page",
                     "<p>Busy body</p><script>"
                     "addEventListener('load', function () {"
                     "  var c = new MessageChannel();"
                     "  c.port1.onmessage = function () {"
                     "    var end = Date.now() + 3000; while (Date.now() < end) {}"
                     "    document.title = 'Renamed';"
                     "  };"
                     "  c.port2.postMessage(0);"
                     "});</script>"));
    pane()->options().choose(PaneOptions::Group::SideBar, 2);
    harness->speech().clear();
    ASSERT_TRUE(harness->typeAddressAndRead(server.url("/busy.html").toString(), 30000));
    const QStringList said = harness->spoken();
    // The links list's heading only when the page answered before its
    // script took it over.
    const int titleAt = said.indexOf(QStringLiteral("Busy page"));
    const int linksAt = said.lastIndexOf(QStringLiteral("Extracting Links ..."), titleAt);
    ASSERT_GE(linksAt, 1) << said.join(" | ").toStdString();
    EXPECT_EQ(said.at(linksAt - 1), QStringLiteral("Extracting Forms ..."));
    const QStringList between = said.mid(linksAt + 1, titleAt - linksAt - 1);
    EXPECT_TRUE(between == QStringList{"Done"} || between == (QStringList{"0 Links in Busy page", "Done"}))
        << said.join(" | ").toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Renamed"))) << said.join(" | ").toStdString();
    EXPECT_TRUE(parts(pane()).textPane()->text().contains(QStringLiteral("Busy page\nBusy body")));
}

TEST_F(PageReadingHeard, TextPaneHoldsStatusLinesThenTitleAndTextAndFollowsTheHistoryOption)
{
    pane()->options().choose(PaneOptions::Group::SideBar, 2);
    pane()->options().choose(PaneOptions::Group::TextHistory, 0);   // Clear with New Page
    // The focus stays put: a side bar taking it would write its own line after the page.
    pane()->options().choose(PaneOptions::Group::AutoFocus, 0);
    ASSERT_TRUE(load("/story.html"));
    ASSERT_TRUE(load("/two.html"));
    QString text = parts(pane()).textPane()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Two\nPage two body"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Once upon a time")));
    // The caret rests on the first character of the title.
    EXPECT_EQ(parts(pane()).textPane()->selectionStart(), 0);

    pane()->options().choose(PaneOptions::Group::TextHistory, 1);   // Never Clear
    ASSERT_TRUE(load("/story.html"));
    text = parts(pane()).textPane()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Page two body")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\nDone\nExtracting Forms ...\nExtracting Links ...\nDone\nStory\nOnce upon a time")))
        << text.toStdString();
}

TEST_F(PageReadingHeard, SlowPageAlternatesTheStopPictureAndSaysWorkingOnce)
{
    QList<int> pictures;
    int busyTicks = 0;
    QObject::connect(parts(pane()).pageReadTimer(), &QTimer::timeout, [&] {
        if (parts(pane()).browser()->isBusy()) {
            ++busyTicks;
            pictures << pane()->stopPicture();
        }
    });
    harness->speech().clear();
    ASSERT_TRUE(load("/slow.html"));
    ASSERT_GE(busyTicks, 9);
    for (int i = 1; i < pictures.size(); ++i)
        EXPECT_NE(pictures[i], pictures[i - 1]) << "tick " << i;
    // One "Working..." from the load's start, one from the eighth busy tick.
    EXPECT_EQ(harness->spoken().count(QStringLiteral("Working...")), 2)
        << harness->spoken().join(" | ").toStdString();
    EXPECT_EQ(pane()->stopPicture(), 3);
}

TEST_F(PageReadingHeard, AutoFocusPutsTheFocusWhereItSays)
{
    struct Case { int choice; std::function<bool()> focused; };
    const std::vector<Case> cases{
        {2, [&] { return parts(pane()).linksBox()->hasFocus(); }},
        {3, [&] { return parts(pane()).sideBarTree()->hasFocus(); }},
        {4, [&] { return parts(pane()).browser()->view()->focusProxy()
                         ? parts(pane()).browser()->view()->focusProxy()->hasFocus()
                         : parts(pane()).browser()->view()->hasFocus(); }},
        {5, [&] { return parts(pane()).textPane()->editor()->hasFocus(); }},
    };
    for (const Case& c : cases) {
        pane()->options().choose(PaneOptions::Group::AutoFocus, c.choice);
        ASSERT_TRUE(load("/story.html"));
        EXPECT_TRUE(waitFor(c.focused, 3000)) << "choice " << c.choice;
    }
    // "None" leaves the focus in the address box where the user typed.
    pane()->options().choose(PaneOptions::Group::AutoFocus, 0);
    ASSERT_TRUE(load("/two.html"));
    EXPECT_TRUE(parts(pane()).addressBox()->hasFocus());
}

TEST_F(PageReadingHeard, LinksListHeadingEntriesAndGoAction)
{
    ASSERT_TRUE(load("/story.html"));
    QComboBox* links = parts(pane()).linksBox();
    ASSERT_EQ(links->count(), 3);
    EXPECT_EQ(links->itemText(0), QStringLiteral("2 Links in Story"));
    EXPECT_EQ(links->itemText(1), QStringLiteral("Second page"));
    // An image link without text is listed by its address.
    EXPECT_EQ(links->itemText(2), server.url("/img.html").toString());
    EXPECT_TRUE(harness->spoken().contains(QStringLiteral("2 Links in Story")));

    // Shift+Enter does nothing; Enter follows the selected entry.
    links->setFocus();
    links->setCurrentIndex(1);
    QTest::keyClick(links, Qt::Key_Return, Qt::ShiftModifier);
    waitFor([] { return false; }, 300);
    EXPECT_EQ(parts(pane()).browser()->locationUrl(), server.url("/story.html").toString());
    QTest::keyClick(links, Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_EQ(parts(pane()).browser()->locationUrl(), server.url("/two.html").toString());

    // A page without a title is named by its address; entry 0 reloads it.
    ASSERT_TRUE(load("/img.html"));
    EXPECT_EQ(links->itemText(0),
              QStringLiteral("0 Links in ") + server.url("/img.html").toString());
    const int before = server.requestCount("/img.html");
    links->setFocus();
    links->setCurrentIndex(0);
    QTest::keyClick(links, Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_EQ(server.requestCount("/img.html"), before + 1);
}

TEST_F(PageReadingHeard, LongLinksListsFollowOneAnother)
{
    // Long lists are let go off the interface thread when the next page's
    // list is built; each new list is whole and its entries lead where they say.
    auto linksPage = [](const QString& title, int n) {
        QString body;
        for (int i = 0; i < n; ++i)
            body += QStringLiteral("<p><a href='/%1/%2.html'>%1 link %2</a></p>").arg(title).arg(i);
        return TestHttpServer::htmlPage(title, body);
    };
    server.route("/many.html", linksPage("many", 1200));
    server.route("/fewer.html", linksPage("fewer", 700));
    server.route("/fewer/650.html", TestHttpServer::htmlPage("Target", "<p>reached</p>"));
    QComboBox* links = parts(pane()).linksBox();
    ASSERT_TRUE(load("/many.html"));
    ASSERT_EQ(links->count(), 1201);
    EXPECT_EQ(links->itemText(1200), QStringLiteral("many link 1199"));
    ASSERT_TRUE(load("/fewer.html"));
    ASSERT_EQ(links->count(), 701);
    EXPECT_EQ(links->itemText(0), QStringLiteral("700 Links in fewer"));
    EXPECT_EQ(links->itemText(651), QStringLiteral("fewer link 650"));
    links->setFocus();
    links->setCurrentIndex(651);
    QTest::keyClick(links, Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_EQ(parts(pane()).browser()->locationUrl(), server.url("/fewer/650.html").toString());
}

TEST_F(PageReadingHeard, CaretMovesSpeakWhatWasPassedOver)
{
    pane()->options().choose(PaneOptions::Group::TextHistory, 0);
    pane()->options().choose(PaneOptions::Group::AutoFocus, 5);
    ASSERT_TRUE(load("/story.html"));
    QWidget* text = parts(pane()).textPane()->editor();
    ASSERT_TRUE(waitFor([&] { return text->hasFocus(); }));
    // The caret is on the title; Down arrives on another line and says it,
    // moves within the line say what the caret passed over.
    harness->speech().clear();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_End,
                      Qt::Key_Home})
        QTest::keyClick(text, k);
    const QStringList expected{"Once upon a time", "O", "n", "n", "nce upon a time",
                               "Once upon a time"};
    EXPECT_EQ(harness->spoken(), expected) << harness->spoken().join(" | ").toStdString();

    // Moving between the address box and the links list says the whole
    // field as the focus arrives; a modifier alone reads nothing after it.
    harness->speech().clear();
    QComboBox* box = parts(pane()).addressBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QComboBox* links = parts(pane()).linksBox();
    links->setFocus();
    const QString arrival = links->currentText() + QStringLiteral(" Links List");
    EXPECT_EQ(harness->spoken().last(), arrival) << harness->spoken().join(" | ").toStdString();
    QTest::keyClick(links, Qt::Key_Shift);
    EXPECT_EQ(harness->spoken().last(), arrival) << harness->spoken().join(" | ").toStdString();
}

// A page that cannot be opened is titled with what happened, heard as the
// title; the engine's error page stays in the text pane.
TEST(PageNotOpened, WhatHappenedIsHeardAsThePagesTitle)
{
    QTcpServer closed;   // a port nobody listens on once this is closed
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    struct Case {
        QString address;
        QString heard;
    };
    const QString missing = QDir::tempPath() + QStringLiteral("/orlavo-no-such-file.html");
    const Case cases[] = {
        {missing, QStringLiteral("Cannot open ") + QUrl::fromLocalFile(missing).toDisplayString()
                      + QStringLiteral(": file not found")},
        {QStringLiteral("http://127.0.0.1:%1/").arg(port),
         QStringLiteral("Cannot open http://127.0.0.1:%1/: connection refused").arg(port)},
    };
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    TestHttpServer server;
    server.route("/good.html", TestHttpServer::htmlPage("Good page", "<p>Fine</p>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        harness.speech().clear();
        ASSERT_TRUE(harness.typeAddressAndRead(c.address));
        EXPECT_TRUE(harness.spoken().contains(c.heard)) << harness.spoken().join(" | ").toStdString();
        EXPECT_TRUE(parts(harness.pane()).textPane()->text().contains(c.heard));
        // The next page that opens is titled as it is.
        harness.speech().clear();
        ASSERT_TRUE(harness.typeAddressAndRead(server.url("/good.html").toString()));
        EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Good page")));
    }
}

namespace {
// Stands in for the desktop's program for mailto: addresses.
class MailProgram : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};
} // namespace

// An address for another program: followed by the user, it goes to the
// desktop's program for it, and the user hears where; one the page asks for
// by itself opens nothing.
TEST(OtherPrograms, AMailAddressTheUserFollowsGoesToTheDesktopAndOneThePageAsksForDoesNot)
{
    MailProgram mail;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
    TestHttpServer server;
    server.route("/mail.html", TestHttpServer::htmlPage("Mail", "<p><a href='mailto:ann@example.org'>Mail Ann</a></p>"));
    server.route("/pushy.html",
                 TestHttpServer::htmlPage("Pushy", "<p>Hi</p><script>setTimeout(function () {"
                                                   " location.href = 'mailto:spam@example.org'; }, 200);</script>"));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    pane->options().choose(PaneOptions::Group::AutoFocus, 5);   // Text Box

    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/mail.html").toString()));
    harness.speech().clear();
    QWidget* editor = parts(pane).textPane()->editor();
    editor->setFocus();
    ASSERT_TRUE(waitFor([&] { return editor->hasFocus(); }));
    QTest::keyClick(editor, Qt::Key_Tab);   // into the page, onto its link
    ASSERT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("Mail Ann link")); }, 10000))
        << harness.spoken().join(" | ").toStdString();
    QWidget* keys = parts(pane).browser()->view()->focusProxy();
    QTest::keyClick(keys, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !mail.opened.isEmpty(); }, 10000));
    EXPECT_EQ(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:ann@example.org"))});
    EXPECT_TRUE(waitFor([&] {
        return harness.spoken().contains(QStringLiteral("Opening mailto:ann@example.org with the desktop's program for it"));
    })) << harness.spoken().join(" | ").toStdString();

    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/pushy.html").toString()));
    runEventsFor(1500);   // the page's script asks 200 ms after its load
    EXPECT_EQ(mail.opened.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

#include "test_page_reading.moc"

// A reading overtaken by the next load: the page being read is replaced
// before its reading has answered, and none of it reaches the pane; the
// page that replaced it is read as usual.
TEST_F(PageReadingHeard, AReadingOvertakenByTheNextLoadNeverReachesThePane)
{
    server.route("/stale.html", TestHttpServer::htmlPage("Stale page", "<p>stale words</p>"
                                                          "<a href='/two.html'>Stale link</a>"));
    server.route("/fresh.html", TestHttpServer::htmlPage("Fresh page", "<p>fresh words</p>"
                                                          "<a href='/two.html'>Fresh link</a>"));
    pane()->options().choose(PaneOptions::Group::TextHistory, 1);   // Never Clear
    auto* status = harness->window()->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    // The reading of the stale page begins just after its name is in the
    // status bar with its load ended; the fresh page is asked for before
    // the reading answers.
    bool replaced = false;
    const QString fresh = server.url("/fresh.html").toString();
    QObject::connect(status, &QStatusBar::messageChanged, pane(), [&](const QString& message) {
        if (replaced || message != QStringLiteral("Stale page") || parts(pane()).browser()->isBusy())
            return;
        replaced = true;
        QTimer::singleShot(0, pane(), [&] { typeAddress(pane(), fresh); });
    });
    int pagesRead = 0;
    QObject::connect(pane(), &BrowserPane::pageRead, pane(), [&] { ++pagesRead; });
    harness->speech().clear();
    typeAddress(pane(), server.url("/stale.html").toString());
    ASSERT_TRUE(waitFor([&] {
        return pagesRead > 0 && harness->spoken().contains(QStringLiteral("Fresh page"));
    }));
    ASSERT_TRUE(replaced);
    // Whatever the stale reading would still bring has had its time.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(pagesRead, 1);
    const QString text = parts(pane()).textPane()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Fresh page\nfresh words"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("stale words"))) << text.toStdString();
    const QStringList said = harness->spoken();
    EXPECT_FALSE(said.contains(QStringLiteral("Stale page"))) << said.join(" | ").toStdString();
    QComboBox* links = parts(pane()).linksBox();
    ASSERT_EQ(links->count(), 2);
    EXPECT_EQ(links->itemText(1), QStringLiteral("Fresh link"));
}
