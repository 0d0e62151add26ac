// The history database on a real SQLite file: recording off the caller's
// thread, listing by span, site and page, kept days, clearing, several
// writers at once, and damaged files moved aside without a crash.
#include "sidebar/history/HistoryDatabase.h"
#include "platform/SettingsStore.h"

#include "../SidebarFixtures.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlQuery>

#include <memory>
#include <unistd.h>

namespace {
// The longest wait, in milliseconds, for a flush that is expected to succeed. Tests that expect a
// flush to fail pass a much shorter time of their own.
constexpr int kFlushMs = 10000;
// Carries the database's path from the parent test to its child process, which skips its work when
// the variable is empty.
const char kChildVariable[] = "ORLAVO_HISTORY_CHILD";

// Local time on the current date, so any hour given lies between todayFrom() and todayTo(). It may
// be later than the present moment, and the tests count on such visits being recorded too.
QDateTime todayAt(int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

// Asks for the start of the day rather than 00:00, because in some time zones a clock change skips
// midnight.
qint64 todayFrom()
{
    return QDate::currentDate().startOfDay().toMSecsSinceEpoch();
}

// The first moment of tomorrow, one past today's last millisecond. It is found by date and not by
// adding 24 hours, since a day with a clock change is 23 or 25 hours long.
qint64 todayTo()
{
    return QDate::currentDate().addDays(1).startOfDay().toMSecsSinceEpoch();
}

// Makes a healthy database with count visits, closed again.
void fillDatabase(const QString& path, int count)
{
    // The database closes when this function returns, so callers may then alter the file's bytes.
    // A count of 0 still leaves a valid, empty database behind.
    HistoryDatabase db(path);
    // Addresses spread over twenty hosts, fill0.test to fill19.test: with 3000 visits each host
    // gets 150 pages.
    for (int i = 0; i < count; ++i)
        db.record(QStringLiteral("http://fill%1.test/page%2").arg(i % 20).arg(i),
                  QStringLiteral("A title long enough to fill pages %1").arg(i), todayAt(1));
    // A failed ASSERT here leaves only this helper. The calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(db.flush(kFlushMs));
}

// Overwrites bytes [from, from + count) of the file with garbage.
void damage(const QString& path, qint64 from, qint64 count)
{
    // ReadWrite keeps the existing content, where WriteOnly alone would empty the file first.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(from);
    file.write(QByteArray(count, '\xA5'));
}

// Gives each test a temporary folder of its own. The folder outlives the databases a test body
// declares, so they are closed before it is deleted.
class HistoryDatabaseTest : public ::testing::Test {
protected:
    // Only names the file. Nothing exists there until a test opens a database or puts something in
    // its place.
    QString path() const { return dir.filePath(QStringLiteral("history.sqlite")); }
    QTemporaryDir dir;
};
}

TEST_F(HistoryDatabaseTest, TheFileLivesInTheUsersDataFolder)
{
    // The expected path is built from XDG_DATA_HOME as it stands when the test runs, so the
    // variable must be set beforehand.
    EXPECT_EQ(HistoryDatabase::defaultPath(),
              QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).filePath("Orlavo 2000/history.sqlite"));
}

TEST_F(HistoryDatabaseTest, ANewFileIsTheUsersAlone)
{
    HistoryDatabase db(path());
    db.record("http://a.test/", "A", todayAt(9));
    ASSERT_TRUE(db.flush(kFlushMs));
    // Read and write bits for group and others. A single one of them set on a file makes the check
    // below fail.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The write-ahead log holds visits just as the main file does, so it needs the same
    // permissions. It is looked at while db is open, because SQLite normally deletes it when the
    // last connection closes.
    for (const QString& file : {path(), path() + "-wal"}) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_FALSE(QFileInfo(file).permissions() & others) << file.toStdString();
    }
}

// Five visits make four pages: "one" is visited at 9 and at 11, and is listed once with the title
// and time of the later visit. That also puts it ahead of "two", visited at 10.
TEST_F(HistoryDatabaseTest, VisitsAreListedBySiteAndPageNewestFirst)
{
    HistoryDatabase db(path());
    ASSERT_EQ(db.openState(), HistoryDatabase::OpenState::Opened);
    db.record("http://a.test/one", "One", todayAt(9));
    db.record("http://a.test/two", "Two", todayAt(10));
    db.record("http://a.test/one", "One again", todayAt(11));
    db.record("https://B.test/", "", todayAt(8));
    db.record("file:///tmp/saved.html", "Saved", todayAt(7));
    ASSERT_TRUE(db.flush(kFlushMs));

    // Hosts come back in lower case, B.test as b.test, and a file address has the empty string as
    // its host. Sorting first keeps the test free of the order in which hosts() returns them.
    std::vector<QString> hosts = db.hosts(todayFrom(), todayTo());
    std::sort(hosts.begin(), hosts.end());
    EXPECT_EQ(hosts, (std::vector<QString>{"", "a.test", "b.test"}));
    const std::vector<HistoryDatabase::Page> pages = db.pages("a.test", todayFrom(), todayTo());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].address, "http://a.test/one");
    EXPECT_EQ(pages[0].title, "One again");
    EXPECT_EQ(pages[0].time, todayAt(11).toMSecsSinceEpoch());
    EXPECT_EQ(pages[1].address, "http://a.test/two");
    // Counts visits, not pages, so both visits to "one" are in the 5.
    EXPECT_EQ(db.visitCount(), 5);
    EXPECT_TRUE(db.hasVisits(todayFrom(), todayTo()));
    // The day after today, 86400000 ms long, is empty: a span's end does not reach back into the
    // day before it.
    EXPECT_FALSE(db.hasVisits(todayTo(), todayTo() + 86400000));
}

TEST_F(HistoryDatabaseTest, OnlyPagesAreRecordedAndTitlesAreTidied)
{
    HistoryDatabase db(path());
    // Connected before the first record, so that no signal can be missed.
    QSignalSpy written(&db, &HistoryDatabase::visitsWritten);
    for (const char* address : {"about:blank", "data:text/html,x", "javascript:alert(1)",
                                "chrome://settings", "", "view-source:http://a.test/"})
        db.record(QString::fromLatin1(address), "t", todayAt(9));
    db.record("http://a.test/" + QString(HistoryDatabase::kMaxAddressLength, 'a'), "long", todayAt(9));
    // Outer spaces go, and each inner run of spaces, tabs and line breaks becomes one space,
    // giving "Line one line two xxx...". The 5000 letters push the title over its limit; unlike a
    // long address, a long title is cut and the visit kept.
    db.record("http://a.test/kept", "  Line one\n\tline two  " + QString(5000, 'x'), todayAt(9));
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_EQ(db.visitCount(), 1);
    const auto pages = db.pages("a.test", todayFrom(), todayTo());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].title.startsWith("Line one line two xxx"));
    EXPECT_LE(pages[0].title.size(), HistoryDatabase::kMaxTitleLength);
    // Waits, since the signal need not have arrived by the time flush() returns.
    EXPECT_TRUE(waitFor([&] { return !written.isEmpty(); }));
}

TEST_F(HistoryDatabaseTest, RecordingReturnsWhileAnotherWriterHoldsTheFile)
{
    HistoryDatabase db(path());
    // Lets the database finish setting up its file before the lock is taken, so that only the
    // visit below has to wait for it.
    ASSERT_TRUE(db.flush(kFlushMs));
    // Another connection takes the write lock, as another process would.
    {
        // A connection name of its own keeps this apart from other connections in the process.
        // SQLite locks between connections, so one process is enough to stand for two.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "holder");
        other.setDatabaseName(path());
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first
        // write, and the visit below would slip through.
        ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));
        db.record("http://a.test/while-locked", "Locked", todayAt(9));
        // The visit waits on the writer's thread; this thread goes on.
        EXPECT_FALSE(db.flush(200));
        // Reading still works while another connection holds the write lock, and sees only what
        // has been committed.
        EXPECT_EQ(db.visitCount(), 0);
        ASSERT_TRUE(lock.exec("COMMIT"));
    }
    // Qt wants no query or connection object left in use when a connection is removed, hence the
    // block that ends just above.
    QSqlDatabase::removeDatabase("holder");
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_EQ(db.visitCount(), 1);
}

// Two database objects on one file compete for its write lock within a single process. Neither may
// drop a visit because the other was writing.
TEST_F(HistoryDatabaseTest, TwoWindowsWritingAtOnceKeepEveryVisit)
{
    HistoryDatabase first(path());
    HistoryDatabase second(path());
    constexpr int kEach = 300;
    for (int i = 0; i < kEach; ++i) {
        first.record(QStringLiteral("http://one.test/%1").arg(i), "one", todayAt(9));
        second.record(QStringLiteral("http://two.test/%1").arg(i), "two", todayAt(9));
        // Lets waiting events be handled now and then, at i = 0, 50, 100 and so on, while visits
        // are still being recorded.
        if (i % 50 == 0)
            runEventsFor(1);
    }
    // Both must be flushed before counting, because first's count also includes what second wrote.
    ASSERT_TRUE(first.flush(kFlushMs));
    ASSERT_TRUE(second.flush(kFlushMs));
    EXPECT_EQ(first.visitCount(), 2 * kEach);
    EXPECT_EQ(first.pages("two.test", todayFrom(), todayTo()).size(), size_t(kEach));
}

// Run by TwoProcessesWritingAtOnceKeepEveryVisit in a process of its own.
TEST(HistoryChild, DISABLED_RecordsVisits)
{
    // The DISABLED_ prefix keeps this out of ordinary runs. The check for an empty path also
    // covers a run that asks for disabled tests without the parent having started it.
    const QString file = QString::fromLocal8Bit(qgetenv(kChildVariable));
    if (file.isEmpty())
        GTEST_SKIP();
    HistoryDatabase db(file);
    for (int i = 0; i < 300; ++i) {
        db.record(QStringLiteral("http://child.test/%1").arg(i), "child", QDateTime::currentDateTimeUtc());
        if (i % 20 == 0)
            runEventsFor(1);
    }
    // Allows more time than kFlushMs, since the parent process is writing to the same file
    // meanwhile.
    ASSERT_TRUE(db.flush(20000));
}

TEST_F(HistoryDatabaseTest, TwoProcessesWritingAtOnceKeepEveryVisit)
{
    HistoryDatabase db(path());
    QProcess child;
    // Adds to the inherited environment rather than replacing it, so the child keeps the settings
    // this process runs with.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), path());
    child.setProcessEnvironment(environment);
    // Starts this same test program again, narrowed to the one child test. The second option is
    // needed because a filter alone does not run a test whose name begins with DISABLED_.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=HistoryChild.DISABLED_RecordsVisits", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    int recorded = 0;
    // Thirty rounds of ten visits, with a pause for events after each, so that recording is spread
    // out while the child does its own.
    while (recorded < 300) {
        for (int i = 0; i < 10; ++i, ++recorded)
            db.record(QStringLiteral("http://parent.test/%1").arg(recorded), "parent",
                      QDateTime::currentDateTimeUtc());
        runEventsFor(2);
    }
    // The limit is longer than the child's own 20 second flush, so a slow child can report its
    // failure itself.
    ASSERT_TRUE(waitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    // The message after << is evaluated only when the check fails. On success the output is
    // therefore still unread for the next line.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    // An exit code of 0 is not enough, as a skipped test gives it too. A skipped test is not
    // counted as passed, so this line shows that the child did its recording.
    EXPECT_TRUE(child.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_EQ(db.visitCount(), 600);
}

// Kept days count today as the first: 20 days reach back to 19 days ago, and 5 days to 4 days ago.
TEST_F(HistoryDatabaseTest, OldVisitsGoWhenTheKeptDaysShrink)
{
    const QDate today = QDate::currentDate();
    {
        // Thirty days at first, so that all eight visits are stored, even the one 25 days old.
        HistoryDatabase db(path(), 30);
        for (int ago : {0, 4, 5, 19, 20, 25})
            db.record(QStringLiteral("http://a.test/%1").arg(ago), "t",
                      QDateTime(today.addDays(-ago), QTime(12, 0)));
        // The first moment of the oldest kept day is kept, the one before is not.
        db.record("http://edge.test/in", "t", QDateTime::fromMSecsSinceEpoch(
                                                  today.addDays(-19).startOfDay().toMSecsSinceEpoch()));
        db.record("http://edge.test/out", "t", QDateTime::fromMSecsSinceEpoch(
                                                   today.addDays(-19).startOfDay().toMSecsSinceEpoch() - 1));
        ASSERT_TRUE(db.flush(kFlushMs));
        EXPECT_EQ(db.visitCount(), 8);
        // The default keeps the visits 0, 4, 5 and 19 days old and edge.test/in, which makes 5.
        // Those 20 and 25 days old go, and so does edge.test/out, one millisecond too early.
        db.setKeptDays(HistoryDatabase::kDefaultKeptDays);
        // Removal happens on the way to the file as recording does, so the count is right only
        // after a flush.
        ASSERT_TRUE(db.flush(kFlushMs));
        EXPECT_EQ(db.visitCount(), 5);
        EXPECT_EQ(db.pages("edge.test", 0, todayTo()).size(), 1u);
    }
    // Opening with fewer kept days removes the older ones.
    HistoryDatabase reopened(path(), 5);
    ASSERT_TRUE(reopened.flush(kFlushMs));
    // Left are today's visit and the one 4 days old; the one 5 days old is just outside.
    EXPECT_EQ(reopened.visitCount(), 2);
    EXPECT_EQ(reopened.keptDays(), 5);
    // Values out of range are brought to the nearest limit rather than refused: a million becomes
    // kMaxKeptDays, and -3 becomes 0.
    reopened.setKeptDays(1000000);
    EXPECT_EQ(reopened.keptDays(), HistoryDatabase::kMaxKeptDays);
    reopened.setKeptDays(-3);
    EXPECT_EQ(reopened.keptDays(), 0);
    reopened.setKeptDays(0);   // today's alone
    ASSERT_TRUE(reopened.flush(kFlushMs));
    // Zero days still keep today, so the visit of 4 days ago goes and today's stays.
    EXPECT_EQ(reopened.visitCount(), 1);
}

TEST_F(HistoryDatabaseTest, ClearingLeavesNothingOnDisk)
{
    // A plain ASCII marker, which SQLite stores unchanged in its text, so that a search of the raw
    // bytes would find it.
    const QByteArray secret = "secret-page-address-1234";
    HistoryDatabase db(path());
    for (int i = 0; i < 200; ++i)
        db.record("http://a.test/" + QString::fromLatin1(secret) + QString::number(i), "Secret title",
                  todayAt(9));
    // The spy has to be in place before clear() is called, or a quick answer could be missed.
    QSignalSpy cleared(&db, &HistoryDatabase::cleared);
    db.clear();   // visits still on their way are cleared too
    ASSERT_TRUE(waitFor([&] { return !cleared.isEmpty(); }));
    // The signal's argument tells whether clearing succeeded; the test with an unusable path gets
    // false here.
    EXPECT_TRUE(cleared.first().first().toBool());
    EXPECT_EQ(db.visitCount(), 0);
    EXPECT_FALSE(db.hasVisits(todayFrom(), todayTo()));
    // Searches the bytes themselves, since a DELETE in SQLite can leave old rows in freed pages or
    // in the write-ahead log, where no query would show them.
    for (const QString& file : {path(), path() + "-wal"})
        EXPECT_FALSE(readFile(file).contains(secret)) << file.toStdString();
    // The same object must go on recording after a clear, without being reopened.
    db.record("http://a.test/after", "After", todayAt(10));
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_EQ(db.visitCount(), 1);
}

TEST_F(HistoryDatabaseTest, AFileThatIsNoDatabaseIsMovedAsideAtOpening)
{
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray noise(16384, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    // The last case is SQLite's 16-byte signature, its closing null included by the explicit
    // length, and then 84 bytes of 0xFF. That makes 100 bytes, exactly the length of a database
    // header, with nothing valid after the signature.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"noise", noise},
        {"text", "This is not a database at all.\n"},
        {"a header alone", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xFF')},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString file = folder.filePath("history.sqlite");
        writeFile(file, c.content);
        HistoryDatabase db(file);
        // The state is final as soon as the constructor returns; this kind of damage needs no
        // flush or event to be noticed.
        EXPECT_EQ(db.openState(), HistoryDatabase::OpenState::Replaced) << c.name;
        ASSERT_FALSE(db.movedAside().isEmpty()) << c.name;
        EXPECT_TRUE(db.movedAside().startsWith(file + ".damaged-")) << c.name;
        // The file set aside keeps its bytes unchanged, so whatever it held can still be looked
        // into.
        EXPECT_EQ(readFile(db.movedAside()), c.content) << c.name;
        db.record("http://a.test/", "A", todayAt(9));
        ASSERT_TRUE(db.flush(kFlushMs)) << c.name;
        EXPECT_EQ(db.visitCount(), 1) << c.name;
    }
}

// The first page stays whole, so the file still begins like a good database. The damage comes to
// light only later, and is reported by a signal rather than by the constructor alone.
TEST_F(HistoryDatabaseTest, DamageInsideTheFileIsFoundAfterOpeningAndReplaced)
{
    fillDatabase(path(), 3000);
    const qint64 size = QFileInfo(path()).size();
    // Makes sure the visits fill many pages. In a file of 8192 bytes or less, the damage below
    // would cover nothing.
    ASSERT_GT(size, 64 * 1024);
    damage(path(), 4096, size - 8192);   // every page but the first and last

    HistoryDatabase db(path());
    QSignalSpy replaced(&db, &HistoryDatabase::replaced);
    db.record("http://after.test/", "After", todayAt(9));
    // The moved file's path and the new state are read only after the signal, as the replacement
    // takes place some time after opening.
    ASSERT_TRUE(waitFor([&] { return !replaced.isEmpty(); }));
    EXPECT_EQ(replaced.first().first().toString(), db.movedAside());
    EXPECT_EQ(db.openState(), HistoryDatabase::OpenState::Replaced);
    EXPECT_TRUE(QFileInfo::exists(db.movedAside()));
    // The visit recorded meanwhile is in the new file.
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_TRUE(waitFor([&] { return db.visitCount() == 1; }));
    EXPECT_EQ(db.pages("after.test", todayFrom(), todayTo()).size(), 1u);
}

// Here the file is healthy when opened and is damaged while in use, so the reads that fill the
// tree are what meet the damage.
TEST_F(HistoryDatabaseTest, DamageMetByTheTreeIsReplacedToo)
{
    fillDatabase(path(), 3000);
    HistoryDatabase db(path());
    // Ends the work of opening first, so that the damage cannot be met during it.
    ASSERT_TRUE(db.flush(kFlushMs));
    QSignalSpy replaced(&db, &HistoryDatabase::replaced);
    damage(path(), 4096, QFileInfo(path()).size() - 8192);
    // Reads of a damaged file give nothing rather than failing.
    const std::vector<QString> hosts = db.hosts(0, todayTo());
    // The results are not checked, only that both calls return. They serve to make the database
    // touch the damaged pages.
    const std::vector<HistoryDatabase::Page> pages = db.pages("fill1.test", 0, todayTo());
    EXPECT_TRUE(waitFor([&] { return !replaced.isEmpty(); }));
    // The replacement starts empty: the 3000 earlier visits are not carried over.
    EXPECT_EQ(db.visitCount(), 0);
    db.record("http://after.test/", "After", todayAt(9));
    ASSERT_TRUE(db.flush(kFlushMs));
    EXPECT_TRUE(waitFor([&] { return db.visitCount() == 1; }));
    (void)hosts;
    (void)pages;
}

TEST_F(HistoryDatabaseTest, AnUnusablePlaceRecordsNothingAndNeverCrashes)
{
    QDir().mkpath(path());   // a folder where the file should be
    HistoryDatabase db(path());
    EXPECT_EQ(db.openState(), HistoryDatabase::OpenState::Failed);
    EXPECT_FALSE(db.isOpen());
    db.record("http://a.test/", "A", todayAt(9));
    QSignalSpy cleared(&db, &HistoryDatabase::cleared);
    db.clear();
    // Flush succeeds because nothing is left waiting: without a usable file the visit is dropped
    // rather than held for later.
    EXPECT_TRUE(db.flush(kFlushMs));
    EXPECT_EQ(db.visitCount(), 0);
    EXPECT_TRUE(db.hosts(0, todayTo()).empty());
    // Checked without waiting, so the answer to clear() must have come by the time flush()
    // returns. A caller waiting for it is answered even though there is nothing to clear.
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_FALSE(cleared.first().first().toBool());
    // The folder stays where it is; it is not moved aside as a damaged file would be.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

namespace {
// Takes the file's lock as a sqlite3 shell's BEGIN EXCLUSIVE does, in the
// rollback-journal mode such a shell leaves a new file in.
struct ExclusiveHolder {
    explicit ExclusiveHolder(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "exclusive-holder");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        query = std::make_unique<QSqlQuery>(db);
        // The order matters. The journal mode cannot be changed inside a transaction, and creating
        // a table writes a real database to the file. In rollback-journal mode BEGIN EXCLUSIVE
        // then shuts out readers as well as writers, whereas in write-ahead mode readers would
        // still get in.
        EXPECT_TRUE(query->exec("PRAGMA journal_mode=DELETE"));
        EXPECT_TRUE(query->exec("CREATE TABLE IF NOT EXISTS other(x)"));
        EXPECT_TRUE(query->exec("BEGIN EXCLUSIVE"));
    }
    // May be called more than once: the test calls it to free the file, and the destructor calls
    // it again. An empty query marks that it is done.
    void release()
    {
        if (!query)
            return;
        EXPECT_TRUE(query->exec("COMMIT"));
        // The query goes before the connection is closed and removed, since Qt warns about a
        // connection still in use. The false below keeps Qt from opening the connection just to
        // hand it over.
        query.reset();
        QSqlDatabase::database("exclusive-holder", false).close();
        QSqlDatabase::removeDatabase("exclusive-holder");
    }
    ~ExclusiveHolder() { release(); }
    std::unique_ptr<QSqlQuery> query;
};

// Makes the file read-only for this process; as root, whom no file mode
// stops, by acting as nobody while the file is in use.
struct ReadOnlyFile {
    // Must be made before the database opens the file, because permissions are checked at opening.
    explicit ReadOnlyFile(const QString& path) : path(path)
    {
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (::geteuid() == 0) {
            // Opens the folder to everyone, so that as nobody the process can still reach the file
            // and SQLite can create its companion files beside it.
            QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::Permissions(0x7777));
            // Changes only the effective user, which lets release() go back to root later.
            asNobody = ::seteuid(65534) == 0;
        }
    }
    void release()
    {
        // Root must be regained first, since the file may belong to root and nobody could not
        // change its permissions.
        if (asNobody)
            EXPECT_EQ(::seteuid(0), 0);
        asNobody = false;
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ~ReadOnlyFile() { release(); }
    QString path;
    bool asNobody = false;
};
}

// A file another program holds when the history opens, or one that cannot
// be written: no visit is lost, they are written once the file lets them,
// the user is told once when they cannot be, and the tree reads the file
// once it can.
TEST_F(HistoryDatabaseTest, VisitsMetByALockedOrReadOnlyFileAreKeptAndWrittenLater)
{
    // Both rounds share one course: the visits cannot be written, the obstacle goes, and all of
    // them arrive. They differ in the state at opening and in whether the user is told.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked at the start" : "read-only");
        QTemporaryDir here;
        const QString file = here.filePath("history.sqlite");
        // Declared after the folder, so both are released before it is deleted, even when an
        // ASSERT leaves the test early.
        std::unique_ptr<ExclusiveHolder> holder;
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (locked) {
            holder = std::make_unique<ExclusiveHolder>(file);
        } else {
            // A file that is to be read-only has to be a valid database already, since it could
            // not be set up afterwards.
            fillDatabase(file, 0);
            readOnly = std::make_unique<ReadOnlyFile>(file);
        }
        {
            HistoryDatabase db(file);
            // With the exclusive lock held, the file cannot even be read, so the database waits. A
            // read-only file can be read and counts as opened, though nothing can be written.
            EXPECT_EQ(db.openState(), locked ? HistoryDatabase::OpenState::Waiting
                                             : HistoryDatabase::OpenState::Opened);
            QSignalSpy told(&db, &HistoryDatabase::cannotWrite);
            for (int i = 0; i < 4; ++i)
                db.record(QStringLiteral("http://kept.test/%1").arg(i), "Kept", todayAt(9));
            EXPECT_FALSE(db.flush(300));
            if (!locked) {
                // Told once, however many tries fail.
                ASSERT_TRUE(waitFor([&] { return told.size() >= 1; }, kFlushMs));
                db.record("http://kept.test/4", "Kept", todayAt(9));
                // Stays past a whole retry interval, so that at least one more try fails with a
                // new visit waiting. The count must still be 1.
                runEventsFor(HistoryWriter::kRetryNotWritableMs + 500);
                ASSERT_EQ(told.size(), 1);
                EXPECT_EQ(told.first().first().value<HistorySql::Hold>(), HistorySql::Hold::NotWritable);
                readOnly->release();
            } else {
                EXPECT_TRUE(told.isEmpty());   // a short lock is not worth a word
                holder->release();
            }
            // The time allowed includes a retry interval, because the next try may be that far off
            // when the obstacle goes. Four visits are expected after the lock and five after
            // read-only, where one more was recorded while waiting.
            ASSERT_TRUE(waitFor([&] { return db.flush(100) && db.visitCount() == (locked ? 4 : 5); },
                                kFlushMs + HistoryWriter::kRetryNotWritableMs))
                << db.visitCount();
            EXPECT_EQ(db.openState(), HistoryDatabase::OpenState::Opened);
            EXPECT_EQ(db.pages("kept.test", todayFrom(), todayTo()).size(), size_t(locked ? 4 : 5));
        }
    }
}

TEST(HistoryDays, TheStoredDaysReachTheDatabaseAndABadValueKeepsItsDefault)
{
    // A null stored value means that no setting is written at all.
    struct Case { const char* stored; int days; };
    const Case cases[] = {
        {nullptr, HistoryDatabase::kDefaultKeptDays}, {"7", 7}, {" 0 ", 0},
        {"-1", HistoryDatabase::kDefaultKeptDays}, {"week", HistoryDatabase::kDefaultKeptDays},
    };
    // Spaces around a number are ignored, so " 0 " gives 0. A stored -1 gives the default, unlike
    // setKeptDays(-3), which gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Starts each case without a settings file, so that no value is left from the case before.
        QFile::remove(SettingsStore::filePath());
        if (c.stored)
            SettingsStore::write(Store::kPane, Store::kSettings, Store::kHistoryDays, QString::fromLatin1(c.stored));
        EXPECT_EQ(HistoryDatabase::storedKeptDays(), c.days);
    }
    // Leaves no stored days behind for tests that run later.
    QFile::remove(SettingsStore::filePath());
}
