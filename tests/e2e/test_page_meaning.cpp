// End-to-end: a page's lines heard with what their elements are, by the
// arrow keys and say all, and the quick keys that move by buttons, fields,
// graphics and the rest, on the real main window.
#include "PaneParts.h"
#include "InOrder.h"
#include "MainWindowHarness.h"
#include "WindowFixture.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/browsing/SayAll.h"
#include "pane/browsing/VisitedLinks.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "sidebar/history/HistoryDatabase.h"
#include "shell/MainApp.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// What a failed comparison shows of a text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char kMeaningBody[] =
    "<h2>Deltas</h2>"
    "<p><a href='/ferry.html'>Ferry times</a></p>"
    "<ul><li>Apples</li><li>Pears</li><li>Plums</li></ul>"
    "<p>After the list</p>"
    "<table><tr><th>Port</th><th>Leaves</th><th>Arrives</th></tr>"
    "<tr><td>Oslo</td><td>8</td><td>12</td></tr>"
    "<tr><td>Kiel</td><td>9</td><td>18</td></tr>"
    "<tr><td>Bergen</td><td>10</td><td>20</td></tr></table>"
    "<p>After the table</p>"
    "<p><label for='q'>Search words</label> <input id='q' type='text'></p>"
    "<p><button type='button'>Send now</button></p>"
    "<p><input type='checkbox' id='x'><label for='x'>Exact match</label></p>"
    "<p>The end</p>";

// What each line of the page's text says, from its first heading on; the
// text pane shows a blank line between paragraphs.
const std::vector<QString> kLinesHeard{
    QStringLiteral("Deltas, heading level 2"),
    QStringLiteral("blank"),
    QStringLiteral("Ferry times, link"),
    QStringLiteral("blank"),
    QStringLiteral("list of 3 items, Apples"),
    QStringLiteral("Pears"),
    QStringLiteral("Plums"),
    QStringLiteral("out of list, blank"),
    QStringLiteral("After the list"),
    QStringLiteral("blank"),
    QStringLiteral("table with 4 rows and 3 columns, Port\tLeaves\tArrives"),
    QStringLiteral("Oslo\t8\t12"),
    QStringLiteral("Kiel\t9\t18"),
    QStringLiteral("Bergen\t10\t20"),
    QStringLiteral("out of table, blank"),
    QStringLiteral("After the table"),
    QStringLiteral("blank"),
    QStringLiteral("Search words , edit"),
    QStringLiteral("blank"),
    QStringLiteral("Send now, button"),
    QStringLiteral("blank"),
    QStringLiteral("Exact match, check box, not checked"),
    QStringLiteral("blank"),
    QStringLiteral("The end"),
};

// Say all passes over the blank lines: a list or table is left on the
// line with text after it.
const std::vector<QString> kLinesReadAll{
    QStringLiteral("Deltas, heading level 2"),
    QStringLiteral("Ferry times, link"),
    QStringLiteral("list of 3 items, Apples"),
    QStringLiteral("Pears"),
    QStringLiteral("Plums"),
    QStringLiteral("out of list, After the list"),
    QStringLiteral("table with 4 rows and 3 columns, Port\tLeaves\tArrives"),
    QStringLiteral("Oslo\t8\t12"),
    QStringLiteral("Kiel\t9\t18"),
    QStringLiteral("Bergen\t10\t20"),
    QStringLiteral("out of table, After the table"),
    QStringLiteral("Search words , edit"),
    QStringLiteral("Send now, button"),
    QStringLiteral("Exact match, check box, not checked"),
    QStringLiteral("The end"),
};

class PageMeaning : public WindowFixture {
protected:
    void SetUp() override
    {
        server.route("/page.html", TestHttpServer::htmlPage("Meaning", kMeaningBody));
        server.route("/ferry.html", TestHttpServer::htmlPage("Ferry", "<p>Ferry body</p>"));
        start();
    }
    void start(bool clearStore = true)
    {
        MainWindowHarness::Options options;
        options.clearStore = clearStore;
        openWindow(options);
    }
    const TextPane& text() const { return *parts(pane()).textPane(); }
    bool focusText()
    {
        editor()->setFocus();
        return waitFor([&] { return editor()->hasFocus(); }, 5000);
    }
    // Serves the page and reads it, as load() does.
    bool open(const char* path, const char* title, const char* body)
    {
        server.route(path, TestHttpServer::htmlPage(title, body));
        return load(QString::fromLatin1(path));
    }
    bool load(const QString& path)
    {
        return harness->typeAddressAndRead(server.url(path).toString(), 30000) && focusText()
               && waitFor([&] { return !parts(pane()).quickNavigator().awaitingMap(); }, 10000);
    }
    // The caret on the line that shows text, from the page's text on.
    bool caretToLine(const QString& shown)
    {
        const int lines = text().lineOfPosition(text().appendPosition()) + 1;
        for (int line = 0; line < lines; ++line) {
            if (text().lineText(line) == shown) {
                parts(pane()).textPane()->setSelectionStart(text().lineStart(line));
                return true;
            }
        }
        return false;
    }
    // Presses a key in the text pane and gives the first thing said after it.
    QString pressAndHear(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        harness->speech().clear();
        QTest::keyClick(editor(), key, mods);
        if (!waitFor([&] { return !harness->spoken().isEmpty(); }, 5000))
            return QStringLiteral("(nothing said)");
        return harness->spoken().first();
    }
    // The lines heard walking down from the line above the first heading.
    std::vector<QString> walkDown(size_t count)
    {
        std::vector<QString> heard;
        if (!caretToLine(QStringLiteral("Deltas")))
            return heard;
        pressAndHear(Qt::Key_Up);
        for (size_t i = 0; i < count; ++i)
            heard.push_back(pressAndHear(Qt::Key_Down));
        return heard;
    }
    void switchQuickNavigationOn()
    {
        if (!parts(pane()).quickNavigator().isOn())
            ASSERT_EQ(pressAndHear(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier),
                      QStringLiteral("quick navigation on"));
    }
    // Chooses Speech > Speak Role Words by its access key.
    void chooseRoleWordsFromTheMenu()
    {
        QTest::keyClick(editor(), Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        ASSERT_TRUE(focusText());
    }
};

TEST_F(PageMeaning, ArrowKeysSayEachLineWithWhatItsElementsAre)
{
    ASSERT_TRUE(load("/page.html"));
    const std::vector<QString> heard = walkDown(kLinesHeard.size());
    ASSERT_EQ(heard.size(), kLinesHeard.size());
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], kLinesHeard[i]) << "line " << i;
    // Back up into the table from below it: entered at its last row, and
    // left above its first.
    ASSERT_TRUE(caretToLine(QStringLiteral("After the table")));
    pressAndHear(Qt::Key_Right);   // the caret reading takes this line
    EXPECT_EQ(pressAndHear(Qt::Key_Up), QStringLiteral("blank"));
    EXPECT_EQ(pressAndHear(Qt::Key_Up), QStringLiteral("table with 4 rows and 3 columns, Bergen\t10\t20"));
    for (int row = 0; row < 3; ++row)
        pressAndHear(Qt::Key_Up);
    EXPECT_EQ(pressAndHear(Qt::Key_Up), QStringLiteral("out of table, blank"));
}

TEST_F(PageMeaning, SayAllReadsTheLinesWithTheirRoles)
{
    ASSERT_TRUE(load("/page.html"));
    ASSERT_TRUE(caretToLine(QStringLiteral("Deltas")));
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).sayAll().isReading(); }, 30000));
    EXPECT_TRUE(inOrderIn(harness->spoken(), QStringList(kLinesReadAll.cbegin(), kLinesReadAll.cend())));
}

TEST_F(PageMeaning, AFollowedLinkIsHeardAsVisited)
{
    ASSERT_TRUE(load("/page.html"));
    switchQuickNavigationOn();
    ASSERT_EQ(pressAndHear(Qt::Key_K), QStringLiteral("link, Ferry times"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead(30000));
    ASSERT_TRUE(load("/page.html"));
    ASSERT_TRUE(caretToLine(QStringLiteral("Deltas")));
    pressAndHear(Qt::Key_Right);
    pressAndHear(Qt::Key_Down);
    EXPECT_EQ(pressAndHear(Qt::Key_Down), QStringLiteral("Ferry times, visited link"));
    parts(pane()).textPane()->setSelectionStart(0);
    EXPECT_EQ(pressAndHear(Qt::Key_V), QStringLiteral("link, Ferry times"));
    EXPECT_EQ(pressAndHear(Qt::Key_V, Qt::ShiftModifier), QStringLiteral("no previous visited link"));
    EXPECT_EQ(pressAndHear(Qt::Key_U), QStringLiteral("no next unvisited link"));
}

// Links to pages in the history (read in an earlier session, not followed
// in this window) are visited too; a link whose address would break a
// query built of it is only a link.
const char kHistoryLinksBody[] =
    "<p><a href='/ferry.html'>Ferry times</a></p>"
    "<p><a href='/bus.html'>Bus times</a></p>"
    "<p><a href=\"/x?q=');DROP TABLE visits;--\">Odd times</a></p>"
    "<p><a href='/train.html'>Train times</a></p>";

TEST_F(PageMeaning, ALinkToAPageInTheHistoryIsHeardAsVisited)
{
    server.route("/links.html", TestHttpServer::htmlPage("Links", kHistoryLinksBody));
    HistoryDatabase* history = harness->app().history();
    ASSERT_TRUE(history);
    for (const char* page : {"/ferry.html", "/train.html"})
        history->record(server.url(QString::fromLatin1(page)).toString(), QStringLiteral("Times"),
                        QDateTime::currentDateTimeUtc().addSecs(-3600));
    ASSERT_TRUE(history->flush());
    const qint64 visits = history->visitCount();
    ASSERT_TRUE(load("/links.html"));
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).historyVisits().awaiting(); }, 10000));
    switchQuickNavigationOn();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* heard;
    } fromTop[][3] = {
        {{Qt::Key_V, Qt::NoModifier, "link, Ferry times"},
         {Qt::Key_V, Qt::NoModifier, "link, Train times"},
         {Qt::Key_V, Qt::NoModifier, "no next visited link"}},
        {{Qt::Key_U, Qt::NoModifier, "link, Bus times"},
         {Qt::Key_U, Qt::NoModifier, "link, Odd times"},
         {Qt::Key_U, Qt::NoModifier, "no next unvisited link"}},
    };
    for (const auto& steps : fromTop) {
        parts(pane()).textPane()->setSelectionStart(0);
        for (const auto& step : steps)
            EXPECT_EQ(pressAndHear(step.key, step.mods), QString::fromLatin1(step.heard));
    }
    const struct {
        const char* line;
        const char* heard;
    } lines[] = {
        {"Ferry times", "Ferry times, visited link"},
        {"Bus times", "Bus times, link"},
        {"Odd times", "Odd times, link"},
        {"Train times", "Train times, visited link"},
    };
    for (const auto& line : lines) {
        ASSERT_TRUE(caretToLine(QString::fromLatin1(line.line)));
        pressAndHear(Qt::Key_Up);
        EXPECT_EQ(pressAndHear(Qt::Key_Down), QString::fromLatin1(line.heard));
    }
    ASSERT_TRUE(history->flush());
    EXPECT_EQ(history->visitCount(), visits + 1);   // this page's own visit
}

TEST_F(PageMeaning, TheSpeechMenuTurnsRoleWordsOffAndTheChoiceIsKept)
{
    ASSERT_TRUE(load("/page.html"));
    QAction* item = harness->window()->action(MainMenu::Command::RoleWords);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    chooseRoleWordsFromTheMenu();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(SettingsStore::read(Store::kTitle, Store::kSettings, Store::kRoleWords, QString()),
              QStringLiteral("False"));
    const std::vector<QString> plain = walkDown(5);
    EXPECT_EQ(plain, (std::vector<QString>{QStringLiteral("Deltas"), QStringLiteral("blank"),
                                           QStringLiteral("Ferry times"), QStringLiteral("blank"),
                                           QStringLiteral("Apples")}));

    harness.reset();
    start(false);
    ASSERT_TRUE(load("/page.html"));
    EXPECT_FALSE(harness->window()->action(MainMenu::Command::RoleWords)->isChecked());
    chooseRoleWordsFromTheMenu();
    EXPECT_EQ(walkDown(1), std::vector<QString>{QStringLiteral("Deltas, heading level 2")});
}

TEST_F(PageMeaning, CtrlAltArrowsMoveByCellWithTheNewHeaderAndStopAtTheEdge)
{
    ASSERT_TRUE(load("/page.html"));
    ASSERT_TRUE(caretToLine(QStringLiteral("Oslo\t8\t12")));
    const Qt::KeyboardModifiers cell = Qt::ControlModifier | Qt::AltModifier;
    struct Step {
        Qt::Key key;
        const char* heard;
    };
    const std::vector<Step> steps{
        {Qt::Key_Right, "Leaves, 8"},     {Qt::Key_Right, "Arrives, 12"},
        {Qt::Key_Right, "edge of table"}, {Qt::Key_Down, "Kiel, 18"},
        {Qt::Key_Down, "Bergen, 20"},     {Qt::Key_Down, "edge of table"},
        {Qt::Key_Left, "Leaves, 10"},     {Qt::Key_Left, "Port, Bergen"},
        {Qt::Key_Left, "edge of table"},  {Qt::Key_Up, "Kiel"},
        {Qt::Key_Up, "Oslo"},             {Qt::Key_Up, "Port"},
        {Qt::Key_Up, "edge of table"},    {Qt::Key_Right, "Leaves"},
        {Qt::Key_Down, "Oslo, 8"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(pressAndHear(s.key, cell), QString::fromUtf8(s.heard)) << s.heard;
    // The caret is in the cell reached: the arrow keys read on from there.
    EXPECT_EQ(pressAndHear(Qt::Key_Right), QStringLiteral("8"));
    ASSERT_TRUE(caretToLine(QStringLiteral("After the table")));
    EXPECT_EQ(pressAndHear(Qt::Key_Right, cell), QStringLiteral("not in a table"));
}

// Tables whose <th> cells and scope put the headers elsewhere than in the
// first row and column: under a caption, under a title row, in the second
// column.
const char kHeadersBody[] =
    "<table><caption>Fares</caption>"
    "<tr><th>Ticket</th><th>Child</th><th>Adult</th></tr>"
    "<tr><th scope='row'>Day</th><td>3</td><td>5</td></tr>"
    "<tr><th scope='row'>Week</th><td>12</td><td>20</td></tr></table>"
    "<p>Between</p>"
    "<table><thead><tr><th colspan='2'>Timetable</th></tr>"
    "<tr><th>Port</th><th>Leaves</th></tr></thead>"
    "<tbody><tr><td>Oslo</td><td>8</td></tr><tr><td>Kiel</td><td>9</td></tr></tbody></table>"
    "<p>Between</p>"
    "<table><tr><th>No</th><th>Port</th><th>Arrives</th></tr>"
    "<tr><td>1</td><th scope='row'>Bergen</th><td>12</td></tr>"
    "<tr><td>2</td><th scope='row'>Tromso</th><td>18</td></tr></table>";

TEST_F(PageMeaning, CtrlAltArrowsTakeTheHeadersTheMarkupMarks)
{
    ASSERT_TRUE(open("/headers.html", "Headers", kHeadersBody));
    const Qt::KeyboardModifiers cell = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        const char* startLine;
        std::vector<std::pair<Qt::Key, const char*>> steps;
    };
    const std::vector<Case> cases{
        {"Day	3	5",
         {{Qt::Key_Right, "Child, 3"}, {Qt::Key_Down, "Week, 12"}, {Qt::Key_Right, "Adult, 20"},
          {Qt::Key_Up, "Day, 5"}}},
        {"Oslo	8", {{Qt::Key_Right, "Leaves, 8"}, {Qt::Key_Down, "Kiel, 9"}}},
        {"1	Bergen	12",
         {{Qt::Key_Right, "Port, Bergen"}, {Qt::Key_Right, "Arrives, 12"},
          {Qt::Key_Down, "Tromso, 18"}, {Qt::Key_Left, "Port, Tromso"}, {Qt::Key_Left, "No, 2"},
          {Qt::Key_Up, "Bergen, 1"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(caretToLine(QString::fromUtf8(c.startLine))) << c.startLine << " | "
                                                                  << text().text().toStdString();
        for (const auto& [key, heard] : c.steps)
            EXPECT_EQ(pressAndHear(key, cell), QString::fromUtf8(heard)) << c.startLine << ": " << heard;
    }
}

// A polite region and an alert that the page's script fills after the
// load, a region that changes every 20 ms for two seconds, and a hidden
// region.
const char kLiveBody[] =
    "<p>Search</p><div aria-live='polite' id='results'></div>"
    "<div role='alert' id='alarm'></div>"
    "<div aria-live='polite' id='clock'></div>"
    "<div aria-live='assertive' id='hidden' style='display:none'></div>"
    "<script>"
    "setTimeout(function () {"
    "  document.getElementById('results').textContent = '3 results found';"
    "  document.getElementById('hidden').textContent = 'Never heard';"
    "  setTimeout(function () { document.getElementById('alarm').textContent = 'Connection lost'; }, 300);"
    "  var n = 0, clock = setInterval(function () {"
    "    document.getElementById('clock').textContent = 'Tick ' + (++n);"
    "    if (n === 100) clearInterval(clock);"
    "  }, 20);"
    "}, 800);"
    "</script>";

TEST_F(PageMeaning, LiveRegionsAreHeardOnceASecondAtMostAndKeptInTheTextPane)
{
    ASSERT_TRUE(open("/live.html", "Live", kLiveBody));
    auto heard = [&](const QString& text) { return harness->spoken().contains(text); };
    ASSERT_TRUE(waitFor([&] { return heard(QStringLiteral("3 results found")); }, 10000))
        << harness->spoken().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(waitFor([&] { return heard(QStringLiteral("Connection lost")); }, 10000))
        << harness->spoken().join(QStringLiteral(" | ")).toStdString();
    // The ticking region: its last state is heard, and no more than once a
    // second over its two seconds.
    ASSERT_TRUE(waitFor([&] { return heard(QStringLiteral("Tick 100")); }, 10000))
        << harness->spoken().join(QStringLiteral(" | ")).toStdString();
    const QStringList spoken = harness->spoken();
    const qsizetype ticks = std::count_if(spoken.cbegin(), spoken.cend(),
                                          [](const QString& s) { return s.startsWith(QStringLiteral("Tick ")); });
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 5) << spoken.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(spoken.join(QLatin1Char('\n')).contains(QStringLiteral("Never heard")));
    const QString pane = text().text();
    EXPECT_TRUE(pane.contains(QStringLiteral("3 results found")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Connection lost")));
}

// Regions that show text from the load on, one empty, one in a paragraph,
// with a heading and a last line below them.
const char kLiveCopyBody[] =
    "<p>Shop</p><div aria-live='polite' id='cart'>Cart: 0 items</div>"
    "<p>Total <span role='status' id='total'>5 euros</span> to pay</p>"
    "<div aria-live='assertive' id='note'></div>"
    "<h2>Delivery</h2><p>The end</p>";

// A region's new text takes its place in the text pane; the caret, on a
// line below, stays on its text, and the quick keys still find what
// follows.
TEST_F(PageMeaning, TheTextPaneCopyOfALiveRegionChangesInPlace)
{
    server.route("/copy.html", TestHttpServer::htmlPage("Copy", kLiveCopyBody));
    ASSERT_TRUE(load("/copy.html"));
    switchQuickNavigationOn();
    const struct {
        const char* region;
        const char* text;
        const char* lineAfter;   // the pane's line that shows it then
        bool appended;           // on a line of its own after the page's text
    } cases[] = {
        {"cart", "Cart: 12 items", "Cart: 12 items", false},
        {"total", "125 euros", "Total 125 euros to pay", false},
        {"note", "Saved", "Saved", true},
        {"cart", "Cart: 103 items", "Cart: 103 items", false},
        {"note", "Saved twice", "Saved twice", true},
        {"total", "17 euros", "Total 17 euros to pay", false},
    };
    // The pane's lines with text (a region's line added after the page's
    // last line may begin with a line break).
    auto lines = [&] { return text().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); };
    const QStringList before = lines();
    const int pageLines = int(before.size());
    bool added = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(caretToLine(QStringLiteral("The end")));
        parts(pane()).textPane()->setSelectionStart(parts(pane()).textPane()->selectionStart() + 4);   // on "end"
        harness->speech().clear();
        const QString shown = QString::fromLatin1(c.text);
        parts(pane()).browser()->view()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').textContent = '%2'")
                .arg(QLatin1String(c.region), shown));
        // A region is heard once a second at most: its text may wait.
        ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(shown); }, 5000))
            << harness->spoken().join(QStringLiteral(" | ")).toStdString();
        // What is said is the region's text alone, as before.
        EXPECT_EQ(harness->spoken(), QStringList{shown});
        const QStringList now = lines();
        EXPECT_EQ(now.count(QString::fromLatin1(c.lineAfter)), 1) << text().text().toStdString();
        // The empty region's line, once added, is the one line more.
        added = added || c.appended;
        EXPECT_EQ(now.size(), pageLines + (added ? 1 : 0)) << text().text().toStdString();
        if (c.appended)
            EXPECT_EQ(now.last(), QString::fromLatin1(c.lineAfter)) << text().text().toStdString();
        // The caret is where it was: on "end" of the last page line.
        const int caret = text().selectionStart();
        EXPECT_EQ(text().lineText(text().lineOfPosition(caret)), QStringLiteral("The end"));
        EXPECT_EQ(text().text().mid(caret, 3), QStringLiteral("end"));
    }
    // The heading below the regions is still where H finds it.
    parts(pane()).textPane()->setSelectionStart(0);
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_H);
    ASSERT_TRUE(waitFor([&] { return !harness->spoken().isEmpty(); }, 5000));
    const int caret = text().selectionStart();
    EXPECT_EQ(text().lineText(text().lineOfPosition(caret)), QStringLiteral("Delivery"));
    EXPECT_EQ(text().text().mid(caret, 8), QStringLiteral("Delivery"));
}

TEST_F(PageMeaning, EnterOnAFieldLineIsFocusModeAndEscapeBrowseModeOnThatLine)
{
    ASSERT_TRUE(load("/page.html"));
    switchQuickNavigationOn();
    ASSERT_TRUE(caretToLine(QStringLiteral("Search words ")));
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QStringLiteral("focus mode")); }, 5000));
    QWidget* page = parts(pane()).browser()->view()->focusProxy() ? parts(pane()).browser()->view()->focusProxy()
                                                            : parts(pane()).browser()->view();
    ASSERT_TRUE(waitFor([&] { return page->hasFocus(); }, 5000));
    // The keys type into the page's field, not the text pane.
    const QString before = text().text();
    QTest::keyClicks(page, QStringLiteral("ferry"));
    EXPECT_EQ(text().text().left(before.size()), before);
    harness->speech().clear();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QStringLiteral("browse mode")); }, 5000))
        << harness->spoken().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
    EXPECT_EQ(text().lineText(text().lineOfPosition(text().selectionStart())), QStringLiteral("Search words "));
    // Escape is the page's own again.
    page->setFocus();
    ASSERT_TRUE(waitFor([&] { return page->hasFocus(); }, 5000));
    harness->speech().clear();
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(page->hasFocus());
    EXPECT_FALSE(harness->spoken().contains(QStringLiteral("browse mode")));
}

const char kControlsBody[] =
    "<h1>Controls</h1>"
    "<p><a href='/one.html'>One</a> <a href='/two.html'>Two</a></p>"
    "<p><a href='/three.html'>Three</a></p>"
    "<p>Plain words past the links</p>"
    "<form><p><label for='who'>Who</label> <input id='who' type='text'></p>"
    "<p><input type='checkbox' id='c' checked><label for='c'>Keep me</label></p>"
    "<p><input type='radio' id='r' name='r'><label for='r'>Red</label></p>"
    "<p><label for='s'>Size</label> <select id='s'><option>Small</option></select></p>"
    "<p><button type='button'>Go there</button></p></form>"
    "<p><img alt='A lighthouse' src='/none.png' width='20' height='20'></p>"
    "<ol><li>First step</li><li>Second step</li></ol>"
    "<blockquote><p>Quoted words</p></blockquote>"
    "<p><iframe title='Map' src='/ferry.html' width='100' height='40'></iframe></p>"
    "<p><object title='Player' data='/none.swf' width='40' height='40'></object></p>"
    "<p>Last line</p>";

TEST_F(PageMeaning, BrowseModeKeysReachEachKindOfElementAndSayTheEnd)
{
    ASSERT_TRUE(open("/controls.html", "Controls", kControlsBody));
    switchQuickNavigationOn();
    ASSERT_TRUE(caretToLine(QStringLiteral("One Two")));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* heard;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, back = Qt::ShiftModifier;
    const std::vector<Step> steps{
        {Qt::Key_N, none, "Plain words past the links"},
        {Qt::Key_N, back, "Controls"},
        {Qt::Key_N, none, "Plain words past the links"},
        {Qt::Key_E, none, "edit, Who"},
        {Qt::Key_E, none, "no next edit field"},
        {Qt::Key_X, none, "check box, Keep me, checked"},
        {Qt::Key_R, none, "radio button, Red, not checked"},
        {Qt::Key_C, none, "combo box, Size"},
        {Qt::Key_B, none, "button, Go there"},
        {Qt::Key_B, none, "no next button"},
        {Qt::Key_G, none, "graphic, A lighthouse"},
        {Qt::Key_I, none, "list item"},
        {Qt::Key_I, none, "list item"},
        {Qt::Key_Q, none, "block quote"},
        {Qt::Key_M, none, "frame, Map"},
        {Qt::Key_O, none, "embedded object, Player"},
        {Qt::Key_O, none, "no next embedded object"},
        {Qt::Key_G, back, "graphic, A lighthouse"},
        {Qt::Key_X, back, "check box, Keep me, checked"},
        {Qt::Key_X, back, "no previous check box"},
        {Qt::Key_U, back, "link, Three"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(pressAndHear(s.key, s.mods), QString::fromUtf8(s.heard)) << s.heard;
}

TEST_F(PageMeaning, WithQuickNavigationOnNoKeyEditsTheTextPane)
{
    ASSERT_TRUE(load("/page.html"));
    switchQuickNavigationOn();
    ASSERT_TRUE(caretToLine(QStringLiteral("After the list")));
    const QString before = text().text();
    // Every letter, digit and sign of the keyboard, and the keys that
    // delete or paste.
    for (char c = ' '; c <= '~'; ++c) {
        const int position = text().selectionStart();
        QTest::keyClick(editor(), c);
        ASSERT_EQ(text().text(), before) << "'" << c << "' typed";
        // A jump moved the caret elsewhere: back to a line with no
        // element, so that Enter has nothing to follow there.
        if (text().selectionStart() != position)
            ASSERT_TRUE(caretToLine(QStringLiteral("After the list")));
    }
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        QTest::keyClick(editor(), k);
        ASSERT_TRUE(focusText());
        EXPECT_EQ(text().text(), before) << "key " << k;
    }
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text().text(), before);
}

} // namespace
