// The Favorites folder's first filling and Add to Favorites: shortcut files
// named from page titles, never overwriting, never written outside the
// folder, never holding a script address.
#include "sidebar/favorites/Favorites.h"
#include "sidebar/OpenAddress.h"
#include "sidebar/favorites/SafeFileName.h"

#include "sidebar/InternetShortcut.h"

#include "../SidebarFixtures.h"

#include <thread>

namespace {
QString addressIn(const QString& file)
{
    return InternetShortcut::shortcutAddress(file);
}
}

TEST(Favorites, TheFolderLivesInTheUsersDataFolder)
{
    // The expected path is built from this variable, so the test needs it set before the run. With
    // no value, the expectation would turn into a path relative to the working directory, hence
    // the stop on the next line.
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(Favorites::defaultFolder(), QDir(data).filePath("Orlavo 2000/Favorites"));
}

TEST(Favorites, AFirstUseMakesTheFolderWithStartersOnce)
{
    QTemporaryDir dir;
    // Neither of the two levels exists yet, so ensureFolder has to make the parent as well.
    const QString folder = dir.filePath("Orlavo 2000/Favorites");
    const QUrl start = QUrl::fromLocalFile(dir.filePath("start.html"));
    ASSERT_TRUE(Favorites::ensureFolder(folder, start));
    const QStringList starters = filesUnder(folder);
    // List equality also compares order, so this relies on filesUnder returning the names sorted.
    EXPECT_EQ(starters, (QStringList{"Debian.url", "Orlavo 2000 Start Page.url",
                                     "Web Accessibility Initiative.url"}));
    // The start page's address comes from the caller and is stored unchanged. start.html is never
    // created here, so a starter is written and accepted without its target existing.
    EXPECT_EQ(addressIn(QDir(folder).filePath("Orlavo 2000 Start Page.url")), start.toString());
    for (const QString& file : starters)
        EXPECT_TRUE(OpenAddress::ofFile(QDir(folder).filePath(file))) << file.toStdString();

    // A starter the user removed stays removed; nothing is doubled.
    QFile::remove(QDir(folder).filePath("Debian.url"));
    ASSERT_TRUE(Favorites::ensureFolder(folder, start));
    EXPECT_EQ(filesUnder(folder), (QStringList{"Orlavo 2000 Start Page.url",
                                               "Web Accessibility Initiative.url"}));
}

TEST(Favorites, AnExistingEmptyFolderIsLeftEmpty)
{
    QTemporaryDir dir;
    // Starters depend on the folder being absent, not on it being empty. Someone who deleted every
    // favorite doesn't get the starters back.
    ASSERT_TRUE(Favorites::ensureFolder(dir.path(), QUrl("file:///start.html")));
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
}

TEST(Favorites, AFileWhereTheFolderShouldBeIsNoFolder)
{
    QTemporaryDir dir;
    const QString folder = writeFile(dir.filePath("Favorites"), "not a folder");
    EXPECT_FALSE(Favorites::ensureFolder(folder, QUrl("file:///start.html")));
    EXPECT_EQ(readFile(folder), QByteArray("not a folder"));
}

TEST(Favorites, AddingWritesTheTitleAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString favorites = dir.path();
    // The colon can't stay in the name: it becomes a space, and the run of two spaces shrinks to
    // one. The first file takes the bare name, so numbering starts at (2).
    const auto first = Favorites::add(favorites, "News: Today", QUrl("http://x.test/1"));
    const auto second = Favorites::add(favorites, "News: Today", QUrl("http://x.test/2"));
    const auto third = Favorites::add(favorites, "News: Today", QUrl("http://x.test/3"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(QFileInfo(*first).fileName(), "News Today.url");
    EXPECT_EQ(QFileInfo(*second).fileName(), "News Today (2).url");
    EXPECT_EQ(QFileInfo(*third).fileName(), "News Today (3).url");
    EXPECT_EQ(addressIn(*first), "http://x.test/1");
    EXPECT_EQ(addressIn(*second), "http://x.test/2");
    // The exact bytes matter: one section line and one URL line, each ended by CR LF, with the
    // title kept only in the file name.
    EXPECT_EQ(readFile(*first), QByteArray("[InternetShortcut]\r\nURL=http://x.test/1\r\n"));
}

TEST(Favorites, AnUntitledPageIsNamedAfterItsAddress)
{
    QTemporaryDir dir;
    // Without a title, a web address gives its host and path with slashes turned into spaces, so
    // /docs/page.html on x.test becomes "x.test docs page.html". A bare "/" leaves just the host,
    // and a local file gives only its last part, with %20 decoded.
    const struct {
        const char* address;
        const char* file;
    } cases[] = {
        {"http://x.test/docs/page.html", "x.test docs page.html.url"},
        {"https://x.test/", "x.test.url"},
        {"file:///tmp/saved%20page.html", "saved page.html.url"},
    };
    for (const auto& c : cases) {
        const auto added = Favorites::add(dir.path(), QString(), QUrl(c.address));
        ASSERT_TRUE(added) << c.address;
        EXPECT_EQ(QFileInfo(*added).fileName(), QString::fromUtf8(c.file));
        // Compared as QUrl, so a space stored as %20 or as a plain blank counts as the same
        // address.
        EXPECT_EQ(QUrl(addressIn(*added)), QUrl(c.address));
    }
    // A title of nothing but dots cleans down to an empty name, so it falls back to the address
    // like a missing title. Otherwise the file would be called just ".url".
    const auto dots = Favorites::add(dir.path(), "...", QUrl("https://dots.test/"));
    ASSERT_TRUE(dots);
    EXPECT_EQ(QFileInfo(*dots).fileName(), "dots.test.url");
}

TEST(Favorites, OnlyWebPagesAndLocalFilesAreAdded)
{
    QTemporaryDir dir;
    // The title is usable every time, so a refusal can only come from the address.
    for (const char* address : {"javascript:alert(1)", "data:text/html,x", "about:blank",
                                "chrome://settings", ""}) {
        EXPECT_FALSE(Favorites::add(dir.path(), "t", QUrl(address))) << address;
    }
    // The prefix adds 14 characters to kMaxLength letters, which puts the address just past the
    // limit.
    const QUrl tooLong("http://x.test/" + QString(OpenAddress::kMaxLength, 'a'));
    EXPECT_FALSE(Favorites::add(dir.path(), "long", tooLong));
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
}

TEST(Favorites, NothingIsWrittenOutsideTheFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString favorites = dir.filePath("Favorites");
    QDir().mkpath(favorites);
    // A folder outside, named directly or reached through a link inside.
    EXPECT_FALSE(Favorites::add(favorites, outside.path(), "t", QUrl("http://x.test/")));
    // The link's own path begins with the favorites path, so comparing path text would let it
    // through. The target folder has to be resolved before it is judged.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(favorites).filePath("Escape")));
    EXPECT_FALSE(Favorites::add(favorites, QDir(favorites).filePath("Escape"), "t",
                                QUrl("http://x.test/")));
    // A title that names a path stays one file name inside.
    const auto added = Favorites::add(favorites, "../../x", QUrl("http://x.test/"));
    ASSERT_TRUE(added);
    // The directory is checked as well as the name, because a file written two levels up would
    // also be called x.url.
    EXPECT_EQ(QFileInfo(*added).absolutePath(), QFileInfo(favorites).absoluteFilePath());
    EXPECT_EQ(QFileInfo(*added).fileName(), "x.url");
    // A link planted under the name is not written through.
    const QString target = QDir(outside.path()).filePath("victim");
    writeFile(target, "keep");
    ASSERT_TRUE(QFile::link(target, QDir(favorites).filePath("Planted.url")));
    const auto planted = Favorites::add(favorites, "Planted", QUrl("http://x.test/"));
    ASSERT_TRUE(planted);
    EXPECT_EQ(QFileInfo(*planted).fileName(), "Planted (2).url");
    EXPECT_EQ(readFile(target), QByteArray("keep"));
    EXPECT_TRUE(filesUnder(outside.path()) == QStringList{"victim"});
}

TEST(Favorites, TwoWritersOfOneTitleNeverShareAFile)
{
    QTemporaryDir dir;
    constexpr int kEach = 40;
    auto write = [&](int writer) {
        for (int i = 0; i < kEach; ++i)
            Favorites::add(dir.path(), "Same", QUrl(QStringLiteral("http://x.test/%1/%2").arg(writer).arg(i)));
    };
    // Both threads compete for the same "(n)" names. If finding a free name and creating the file
    // were separable steps, both could pick one name and an address would be lost.
    std::thread a(write, 1);
    std::thread b(write, 2);
    a.join();
    b.join();
    const QStringList files = filesUnder(dir.path());
    EXPECT_EQ(files.size(), 2 * kEach);
    // Each of the 80 calls stores its own address, so 80 distinct addresses show that no file was
    // overwritten or mixed.
    QSet<QString> addresses;
    for (const QString& file : files)
        addresses.insert(addressIn(dir.filePath(file)));
    EXPECT_EQ(addresses.size(), 2 * kEach);
}

TEST(SafeFileName, NamesFromTitlesTable)
{
    // The limit counts UTF-8 bytes, not characters, so only kMaxBytes / 2 of these letters fit.
    const QString longTitle(10000, QChar(u'\u00E9'));   // two bytes each
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {"Plain title", "Plain title"},
        {"News: Today", "News Today"},
        {"a/b\\c*d?e\"f<g>h|i", "a b c d e f g h i"},
        {"../../x", "x"},
        {".hidden", "hidden"},
        {"trailing dots...", "trailing dots"},
        {"  spaced \t\n out  ", "spaced out"},
        {"...", ""},
        {"", ""},
        {QString::fromUtf8("\x01\x7f"), ""},
        {"CON", "CON_"},
        {"nul.txt", "nul.txt_"},
        {"Console", "Console"},
        {QStringLiteral("\u0411\u0443\u043A\u043C\u0430\u0440\u043A \u65E5\u672C\u8A9E"),
         QStringLiteral("\u0411\u0443\u043A\u043C\u0430\u0440\u043A \u65E5\u672C\u8A9E")},
        {longTitle, longTitle.left(SafeFileName::kMaxBytes / 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName::fromTitle(c.title), c.name) << c.title.left(40).toStdString();
}

TEST(SafeFileName, ALongTitleIsCutBetweenCharacters)
{
    QString title;
    for (int i = 0; i < 100; ++i)
        title += QStringLiteral("a\U0001F600");   // one byte and four bytes
    const QString name = SafeFileName::fromTitle(title);
    EXPECT_LE(name.toUtf8().size(), SafeFileName::kMaxBytes);
    // A character that no longer fits takes at most four bytes, so a cut at the last whole
    // character stays within this margin.
    EXPECT_GE(name.toUtf8().size(), SafeFileName::kMaxBytes - 4);
    // The emoji is two UTF-16 units, and a high surrogate at the end would mean it was split.
    EXPECT_FALSE(name.back().isHighSurrogate());
    // Half a pair has no UTF-8 form and would come back as a different character.
    EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
}
