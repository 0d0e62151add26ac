// Which of a page's link addresses the history file holds: from any
// thread, hosts beyond one query's share, local files, a missing file.
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/history/HistoryLookup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace {

TEST(HistoryLookup, FindsTheVisitedAmongTheAddressesOnAnyThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    // More hosts than one query takes, each with a page read.
    const int hosts = HistoryLookup::kHostsPerQuery + 20;
    {
        HistoryDatabase db(path);
        ASSERT_TRUE(db.isOpen());
        const QDateTime time = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < hosts; ++i)
            db.record(QStringLiteral("http://site%1.test/read.html").arg(i), QStringLiteral("Read"), time);
        db.record(QStringLiteral("file:///home/user/notes.html"), QStringLiteral("Notes"), time);
        ASSERT_TRUE(db.flush());
    }
    QSet<QString> asked;
    QSet<QString> expected;
    for (int i = 0; i < hosts; ++i) {
        asked << QStringLiteral("http://site%1.test/read.html").arg(i)
              << QStringLiteral("http://site%1.test/unread.html").arg(i);
        expected << QStringLiteral("http://site%1.test/read.html").arg(i);
    }
    asked << QStringLiteral("file:///home/user/notes.html") << QStringLiteral("file:///home/user/other.html")
          << QStringLiteral("http://site1.test/x?q=');DROP TABLE visits;--");
    expected << QStringLiteral("file:///home/user/notes.html");

    const struct {
        const char* name;
        QString path;
        QSet<QString> addresses;
        QSet<QString> found;
    } cases[] = {
        {"the history's file", path, asked, expected},
        {"no file there", dir.filePath(QStringLiteral("none.sqlite")), asked, {}},
        {"no addresses", path, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QSet<QString> found =
            QtConcurrent::run([&c] { return HistoryLookup::visitedAmong(c.path, c.addresses); }).result();
        EXPECT_EQ(found, c.found);
    }
    // The file is still whole, and no file was made where there was none.
    HistoryDatabase again(path);
    EXPECT_EQ(again.visitCount(), hosts + 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.sqlite"))));
}

} // namespace
