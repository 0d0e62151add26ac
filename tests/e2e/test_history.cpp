// End-to-end: History in the side bar of the real main window, on the real
// history database, with pages served locally from two sites (127.0.0.1
// and localhost): pages read are recorded and shown by day, site and
// title, opened again with Enter, cleared from the engine settings, a
// damaged file replaced, and two windows recording at once.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "pane/PaneOptions.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/LazyTree.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

// Each test calls start() itself, so it can first prepare the history file or the settings that
// the window will find when it opens.
class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each letter gives a path and a title, so "a" is served at /a.html with the title Page A.
        for (const char* name : {"a", "b", "c"})
            server.route(QStringLiteral("/%1.html").arg(QLatin1String(name)),
                         TestHttpServer::htmlPage(QStringLiteral("Page %1").arg(QChar(name[0]).toUpper()),
                                                  "<p>text</p>"));
        for (int i = 1; i <= 6; ++i)
            server.route(QStringLiteral("/w%1.html").arg(i),
                         TestHttpServer::htmlPage(QStringLiteral("Window page %1").arg(i), "<p>w</p>"));
    }
    // The window goes first, while the server it may still be loading from is running.
    void TearDown() override { harness.reset(); }

    // A failed ASSERT here only returns from start(), so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The window has to be active before any
    // test relies on keyboard focus.
    void start(MainWindowHarness::Options options = {})
    {
        harness = std::make_unique<MainWindowHarness>(options);
        ASSERT_TRUE(harness->enableSpeech());
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    // The history without the home page the window started with.
    void clearHistory()
    {
        bool done = false;
        QObject::connect(history(), &HistoryDatabase::cleared, [&done] { done = true; });
        history()->clear();
        ASSERT_TRUE(waitFor([&] { return done; }, 5000));
        ASSERT_EQ(history()->visitCount(), 0);
    }

    MainWindow* window() const { return harness->window(); }
    BrowserPane* pane() const { return harness->pane(); }
    HistoryDatabase* history() const { return harness->app().history(); }
    QTreeWidget* tree() const { return parts(pane()).sideBarTree(); }
    // The one server answers under both host names, so passing "localhost" makes a visit to a
    // second site without a second server.
    bool read(const QString& path, const QString& host = QStringLiteral("127.0.0.1"))
    {
        return harness->typeAddressAndRead(server.url(path, host).toString());
    }
    bool tabIntoTree() { return harness->tabIntoSideBarTree(); }
    QStringList saidFor(std::initializer_list<Qt::Key> keys) { return harness->spokenForTreeKeys(keys); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST_F(HistoryWindow, PagesReadShowByDaySiteAndTitleOpenAgainAndClear)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(clearHistory());
    ASSERT_TRUE(read("/a.html"));
    ASSERT_TRUE(read("/b.html"));
    ASSERT_TRUE(read("/c.html", QStringLiteral("localhost")));

    window()->choose(MainMenu::Group::SideBar, 3);
    // Checked with ASSERT because topLevelItem(0) gives null when the tree is empty.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "History");
    ASSERT_EQ(childLabels(root), QStringList{"Today"});

    // Walked by keys: Today > the two sites > the pages, newest first.
    ASSERT_TRUE(tabIntoTree());
    // Down moves from the root to Today, which is still closed, and Right opens it. The state is
    // spoken along with the label.
    EXPECT_EQ(saidFor({Qt::Key_Down, Qt::Key_Right}), (QStringList{"Today Closed\r\n", "Today Opened\r\n"}));
    QTreeWidgetItem* today = root->child(0);
    // localhost was read last and still comes second, so newest first holds for the pages within a
    // site and not for the sites.
    EXPECT_EQ(childLabels(today), (QStringList{"127.0.0.1", "localhost"}));
    // The last Down leaves Page A as the current item, and both F1 and Return below act on it.
    EXPECT_EQ(saidFor({Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}),
              (QStringList{"127.0.0.1 Closed\r\n", "127.0.0.1 Opened\r\n", "Page B \r\n", "Page A \r\n"}));
    EXPECT_EQ(childLabels(today->child(0)), (QStringList{"Page B", "Page A"}));
    // Opened through the item and not by keys, so the current item stays on Page A.
    today->child(1)->setExpanded(true);
    EXPECT_EQ(childLabels(today->child(1)), QStringList{"Page C"});
    EXPECT_EQ(saidFor({Qt::Key_F1}), QStringList{server.url("/a.html").toString()});

    // Enter reads the page again.
    ASSERT_TRUE(harness->pressAndRead(tree(), Qt::Key_Return));
    EXPECT_EQ(pane()->startingAddress(), server.url("/a.html").toString());
    EXPECT_TRUE(harness->spoken().contains("Page A")) << harness->spoken().join(" | ").toStdString();
    // Escape reads the history anew, collapsed: Page A is now the newest.
    ASSERT_TRUE(tabIntoTree());
    QTest::keyClick(tree(), Qt::Key_Escape);
    // Fetched again because the reload may have deleted the old items; the pointer in today must
    // not be used from here on either.
    root = tree()->topLevelItem(0);
    ASSERT_EQ(childLabels(root), QStringList{"Today"});
    EXPECT_FALSE(root->child(0)->isExpanded());
    root->child(0)->setExpanded(true);
    root->child(0)->child(0)->setExpanded(true);
    // The visits to this site were A, B, A, yet two entries show: a page is listed once, at the
    // place of its latest visit.
    EXPECT_EQ(childLabels(root->child(0)->child(0)), (QStringList{"Page A", "Page B"}));

    // "Clear History" in the engine settings, pressed by keys, empties it
    // and the tree shown with it.
    bool pressed = false;
    // Queued before the dialog is opened, because run() does not return until the dialog closes.
    // The steps run from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        // The wait can time out, so the dialog is looked up again and tested for null. In that
        // case pressed stays false and the test fails below.
        waitFor([] { return qobject_cast<EngineSettingsDialog*>(QApplication::activeModalWidget()); }, 5000);
        auto* dialog = qobject_cast<EngineSettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QPushButton* clear = dialog->clearHistoryButton();
        clear->setFocus(Qt::TabFocusReason);
        waitFor([&] { return clear->hasFocus(); }, 3000);
        // Drops what was said on the way to the button, so the message waited for can only come
        // from this key press.
        harness->speech().clear();
        QTest::keyClick(clear, Qt::Key_Space);
        pressed = waitFor([&] { return harness->spoken().contains("History cleared"); }, 5000);
        // Closes the dialog, which lets run() return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // If the steps above miss the dialog, this ends it after 15 seconds and the test fails instead
    // of hanging. It captures nothing, since it can fire after the test has ended.
    QTimer::singleShot(15000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    window()->run(MainMenu::Command::EngineSettings);
    EXPECT_TRUE(pressed) << harness->spoken().join(" | ").toStdString();
    EXPECT_EQ(history()->visitCount(), 0);
    // The History root stays after clearing; only the days below it go.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree()->topLevelItem(0)->childCount(), 0);
}

TEST_F(HistoryWindow, ADamagedFileIsReplacedWithANoticeAndRecordingGoesOn)
{
    // A file that is no database, left from an earlier run.
    const QString path = HistoryDatabase::defaultPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // SQLite reads these side files together with the database, so leftovers from an earlier run
    // could change what happens on opening. Only the damaged main file should decide that.
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    {
        // The inner block closes the file at its end, so every byte is written out before the
        // window opens it.
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes lack the header an SQLite file begins with. The write must succeed, because an
        // empty file would pass as a new, valid database.
        ASSERT_GT(damaged.write(QByteArray(16384, '\xA5')), 0);
    }
    // Speech is on from the window's start, so the notice is heard, and the
    // text pane keeps what it was given across pages.
    MainWindowHarness::clearStore();
    SettingsStore::write(Store::kTitle, Store::kSettings, Store::kSpeech, QStringLiteral("True"));
    SettingsStore::write(Store::kPane, Store::kSettings, Store::kTextHistory,
                         QString::number(int(TextHistory::NeverClear)));
    MainWindowHarness::Options options;
    // The harness must not empty the store again, or the two settings just written would be lost.
    options.clearStore = false;
    ASSERT_NO_FATAL_FAILURE(start(options));

    EXPECT_EQ(history()->openState(), HistoryDatabase::OpenState::Replaced);
    const QString movedAside = history()->movedAside();
    ASSERT_FALSE(movedAside.isEmpty());
    EXPECT_TRUE(QFile::exists(movedAside));
    const QString notice = QStringLiteral("The history file was damaged and a new history was "
                                          "started. The damaged file was kept as ")
                           + movedAside;
    // spoken() is a list, so contains() needs one entry equal to the whole notice, path included.
    // In the text pane below it is enough that the notice occurs somewhere in the text.
    EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(notice); }, 5000))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(pane()).textPane()->text().contains(notice));

    // The new history records what is read.
    ASSERT_TRUE(read("/b.html"));
    // Visits still waiting to be written must reach the database before it is queried.
    ASSERT_TRUE(history()->flush());
    const auto pages = history()->pages(QStringLiteral("127.0.0.1"), 0, std::numeric_limits<qint64>::max());
    // Exactly one page: the range from 0 to the largest value takes in every time, and the page
    // the window started with is not listed under this host.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().title, "Page B");
}

// A file another program holds with BEGIN EXCLUSIVE when the window
// starts, as a sqlite3 shell would: the pages read meanwhile are kept, the
// user is not told the history failed, and every one is recorded once the
// lock ends.
TEST_F(HistoryWindow, AFileHeldAtTheStartKeepsEveryVisitUntilItLetsGo)
{
    const QString path = HistoryDatabase::defaultPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    {
        // A named connection leaves the default one alone.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "shell-holder");
        holder.setDatabaseName(path);
        ASSERT_TRUE(holder.open());
        QSqlQuery lock(holder);
        // In WAL mode readers get past an exclusive transaction. With a rollback journal the lock
        // keeps them out too, so the window cannot even read the file.
        ASSERT_TRUE(lock.exec("PRAGMA journal_mode=DELETE"));
        ASSERT_TRUE(lock.exec("CREATE TABLE other(x)"));
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE"));

        ASSERT_NO_FATAL_FAILURE(start());
        EXPECT_EQ(history()->openState(), HistoryDatabase::OpenState::Waiting);
        // Page A is read twice, which makes four visits to three pages; the checks at the end
        // depend on both numbers.
        for (const char* page : {"/a.html", "/b.html", "/c.html", "/a.html"})
            ASSERT_TRUE(read(QLatin1String(page)));
        // While the lock is held nothing can be written, so flush() gives up and reports false.
        EXPECT_FALSE(history()->flush(200));
        ASSERT_TRUE(lock.exec("COMMIT"));
    }
    // Done outside the block because Qt wants the QSqlDatabase and QSqlQuery objects of a
    // connection gone before it is removed.
    QSqlDatabase::removeDatabase("shell-holder");
    // Short flushes are repeated until one succeeds and the state has also moved from Waiting to
    // Opened.
    ASSERT_TRUE(waitFor([&] {
        return history()->flush(100) && history()->openState() == HistoryDatabase::OpenState::Opened;
    }, 15000));
    const auto pages = history()->pages(QStringLiteral("127.0.0.1"), 0, std::numeric_limits<qint64>::max());
    QStringList titles;
    for (const auto& page : pages)
        titles << page.title;
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Page A", "Page B", "Page C"}));
    // At least four and not exactly four, since the page the window started with may be counted as
    // well.
    EXPECT_GE(history()->visitCount(), 4);
    // Looks for the words inside each entry, so any message that mentions the history file fails
    // the test, whatever the rest of it says.
    for (const QString& said : harness->spoken())
        EXPECT_FALSE(said.contains(QStringLiteral("history file"))) << said.toStdString();
}

TEST_F(HistoryWindow, TwoWindowsReadingAtOnceRecordEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(clearHistory());
    window()->run(MainMenu::Command::NewWindow);
    ASSERT_TRUE(waitFor([&] { return harness->app().windows().size() == 2; }, 5000));
    MainWindow* second = harness->app().windows().at(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_EQ(second->pane()->history(), history()) << "one database for the process";

    // Each window's last page read.
    QString firstRead;
    QString secondRead;
    QObject::connect(pane(), &BrowserPane::pageRead, [&] { firstRead = pane()->startingAddress(); });
    QObject::connect(second->pane(), &BrowserPane::pageRead,
                     [&] { secondRead = second->pane()->startingAddress(); });
    // The second window's own first page is read before the race begins.
    ASSERT_TRUE(waitFor([&] { return !secondRead.isEmpty() && !secondRead.startsWith("about"); }, 15000));

    for (int round = 0; round < 3; ++round) {
        const QUrl one = server.url(QStringLiteral("/w%1.html").arg(2 * round + 1));
        const QUrl other = server.url(QStringLiteral("/w%1.html").arg(2 * round + 2), "localhost");
        // Both addresses are entered before any waiting, so the two loads overlap.
        typeAddress(pane(), one.toString());
        typeAddress(second->pane(), other.toString());
        // Compared with this round's exact addresses, so a value left from the round before does
        // not end the wait.
        ASSERT_TRUE(waitFor([&] { return firstRead == one.toString() && secondRead == other.toString(); },
                            15000))
            << round;
    }
    ASSERT_TRUE(history()->flush());
    const qint64 always = std::numeric_limits<qint64>::max();
    QStringList recorded;
    for (const QString host : {"127.0.0.1", "localhost"})
        for (const HistoryDatabase::Page& page : history()->pages(host, 0, always))
            recorded << page.title;
    // Collected by host, the odd pages come before the even ones; sorting makes the comparison
    // independent of host and visit order.
    recorded.sort();
    EXPECT_EQ(recorded, (QStringList{"Window page 1", "Window page 2", "Window page 3",
                                     "Window page 4", "Window page 5", "Window page 6"}));
}
