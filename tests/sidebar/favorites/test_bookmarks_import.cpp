// Importing another browser's exported bookmarks into Favorites/Imported:
// the same folder tree of shortcuts, what could not be kept reported, and
// hostile files kept inside Favorites with no script address stored.
#include "sidebar/favorites/BookmarksImport.h"
#include "sidebar/favorites/BookmarksImportRun.h"
#include "sidebar/OpenAddress.h"

#include "sidebar/InternetShortcut.h"

#include "../SidebarFixtures.h"
#include "WaitFor.h"

#include <QMap>
#include <QRandomGenerator>

namespace {
const char kExport[] = R"export(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>
    <DL><p>
        <DT><A HREF="https://www.debian.org/" ADD_DATE="1700000000" ICON="data:image/png;base64,iVBORw0KGgo=">Debian &amp; friends</A>
        <DT><H3>News</H3>
        <DL><p>
            <DT><A HREF="https://news.test/world?a=1&amp;b=2">World &lt;live&gt;</A>
            <DD>A description, which is no bookmark
            <HR>
            <DT><A HREF="https://news.test/local">Местные новости</A>
        </DL><p>
        <DT><A HREF="https://untitled.test/path/"></A>
    </DL><p>
    <HR>
    <DT><A HREF='https://www.w3.org/WAI/'>W3C   WAI</A>
    <DT><H3>日本語のフォルダ</H3>
    <DL><p>
        <DT><A HREF="https://example.jp/">例</A>
    </DL><p>
    <DT><A HREF="javascript:alert(1)">Bookmarklet</A>
    <DT><A HREF="place:sort=8&maxResults=10">Recent Tags</A>
</DL><p>
)export";

using Tree = QMap<QString, QString>;   // file under Imported -> its address

Tree treeOf(const QString& folder)
{
    Tree tree;
    for (const QString& file : filesUnder(folder))
        tree.insert(file, InternetShortcut::shortcutAddress(QDir(folder).filePath(file)));
    return tree;
}

// Every file under favorites is a shortcut to a web page whose text holds
// nothing but its one address, and nothing was made next to favorites.
void expectOnlyWebShortcutsInside(const QTemporaryDir& dir, const QString& favorites)
{
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QFileInfo(favorites).fileName()});
    for (const QString& file : filesUnder(favorites)) {
        const QString path = QDir(favorites).filePath(file);
        EXPECT_TRUE(file.endsWith(".url")) << file.toStdString();
        const auto address = OpenAddress::ofFile(path);
        ASSERT_TRUE(address) << file.toStdString();
        EXPECT_TRUE(address->scheme() == "http" || address->scheme() == "https")
            << address->toString().toStdString();
        EXPECT_EQ(readFile(path).count('\n'), 2) << file.toStdString();
    }
}

BookmarksImport::Report importText(const QString& favorites, const QByteArray& text)
{
    return BookmarksImport::import(favorites, BookmarksFile::parse(text));
}
}

TEST(BookmarksImport, AnExportBecomesTheSameFolderTree)
{
    QTemporaryDir dir;
    const QString favorites = dir.filePath("Favorites");
    const QString file = writeFile(dir.filePath("bookmarks.html"), kExport);
    const BookmarksImport::Report report = BookmarksImport::importFile(favorites, file);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.folder, QDir(favorites).filePath("Imported"));
    const Tree expected{
        {"Bookmarks bar/Debian & friends.url", "https://www.debian.org/"},
        {"Bookmarks bar/News/World live.url", "https://news.test/world?a=1&b=2"},
        {QStringLiteral("Bookmarks bar/News/Местные новости.url"), "https://news.test/local"},
        {"Bookmarks bar/untitled.test path.url", "https://untitled.test/path/"},
        {"W3C WAI.url", "https://www.w3.org/WAI/"},
        {QStringLiteral("日本語のフォルダ/例.url"), "https://example.jp/"},
    };
    EXPECT_EQ(treeOf(report.folder), expected);
    EXPECT_EQ(report.imported, 6);
    EXPECT_EQ(report.folders, 3);
    EXPECT_EQ(report.separators, 2);
    ASSERT_EQ(report.skipped.size(), 2u);
    EXPECT_EQ(report.skipped[0].title, "Bookmarklet");
    EXPECT_EQ(report.skipped[0].reason, BookmarksImport::SkipReason::NotWebAddress);
    EXPECT_EQ(report.skipped[1].title, "Recent Tags");
}

TEST(BookmarksImport, ImportingTwiceWritesNothingNew)
{
    QTemporaryDir dir;
    const QString favorites = dir.filePath("Favorites");
    ASSERT_TRUE(importText(favorites, kExport).ok);
    const Tree before = treeOf(QDir(favorites).filePath("Imported"));
    const BookmarksImport::Report again = importText(favorites, kExport);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.alreadyThere, 6);
    EXPECT_EQ(treeOf(QDir(favorites).filePath("Imported")), before);
}

TEST(BookmarksImport, SameTitlesKeepEveryAddress)
{
    QTemporaryDir dir;
    const QString favorites = dir.filePath("Favorites");
    const QByteArray text = "<DL><DT><A HREF=\"http://a.test/\">Home</A>"
                            "<DT><A HREF=\"http://b.test/\">Home</A>"
                            "<DT><H3>Dup</H3><DL><DT><A HREF=\"http://c.test/\">c</A></DL>"
                            "<DT><H3>Dup</H3><DL><DT><A HREF=\"http://d.test/\">d</A></DL></DL>";
    const auto report = importText(favorites, text);
    EXPECT_EQ(treeOf(report.folder), (Tree{{"Home.url", "http://a.test/"},
                                           {"Home (2).url", "http://b.test/"},
                                           {"Dup/c.url", "http://c.test/"},
                                           {"Dup/d.url", "http://d.test/"}}));
}

TEST(BookmarksImport, MalformedFilesImportWhatTheyCan)
{
    const struct {
        const char* name;
        QByteArray text;
        Tree expected;
        int skipped;
    } cases[] = {
        {"cut off mid-way",
         "<DL><p><DT><H3>F</H3><DL><p><DT><A HREF=\"http://a.test/\">A</A><DT><A HREF=\"http://b.te",
         {{"F/A.url", "http://a.test/"}}, 0},
        {"no closing lists",
         "<DL><DT><H3>F</H3><DL><DT><A HREF=http://a.test/>A</A><DT><H3>G</H3><DL><DT><A HREF=http://g.test/>G",
         {{"F/A.url", "http://a.test/"}, {"F/G/G.url", "http://g.test/"}}, 0},
        {"stray closing lists",
         "</DL></DL><DL><DT><A HREF=\"http://a.test/\">A</A></DL></DL><DT><A HREF=\"http://b.test/\">B</A>",
         {{"A.url", "http://a.test/"}, {"B.url", "http://b.test/"}}, 0},
        {"no list at all", "<A HREF=\"http://a.test/\">A</A> <a href=\"http://b.test/\">b</a>",
         {{"A.url", "http://a.test/"}, {"b.url", "http://b.test/"}}, 0},
        {"a bookmark without an address", "<DL><DT><A>Nothing</A><DT><A HREF=\"\">Empty</A></DL>", {}, 2},
        {"a heading without a list", "<DL><DT><H3>Lonely</H3><DT><A HREF=\"http://a.test/\">A</A></DL>",
         {{"A.url", "http://a.test/"}}, 0},
        {"a list without a heading", "<DL><DL><DT><A HREF=\"http://a.test/\">A</A></DL></DL>",
         {{"A.url", "http://a.test/"}}, 0},
        {"an unclosed quote",
         "<DL><DT><A HREF=\"http://a.test/ ADD_DATE=1>A</A>\n<DT><A HREF=\"http://b.test/\">B</A></DL>",
         {{"B.url", "http://b.test/"}}, 1},
        {"tags inside a title", "<DL><DT><A HREF=\"http://a.test/\"><b>Bold</b> <i>text</i></A></DL>",
         {{"Bold text.url", "http://a.test/"}}, 0},
        {"unknown entities", "<DL><DT><A HREF=\"http://a.test/\">A &bogus; &#0; &#xD800; &#65;</A></DL>",
         {{"A &bogus; &#0; &#xD800; A.url", "http://a.test/"}}, 0},
        {"latin-1 declared",
         "<META CONTENT=\"text/html; charset=ISO-8859-1\"><DL><DT><A HREF=\"http://a.test/\">Caf\xe9</A></DL>",
         {{QStringLiteral("Café.url"), "http://a.test/"}}, 0},
        {"utf-8 with a byte order mark",
         "\xEF\xBB\xBF<DL><DT><A HREF=\"http://a.test/\">Caf\xC3\xA9</A></DL>",
         {{QStringLiteral("Café.url"), "http://a.test/"}}, 0},
        {"lone '<' in a title, and before the first tag",
         "< << </ <3 <DL><DT><A HREF=\"http://a.test/\">a < b << c</A></DL>",
         {{"a b c.url", "http://a.test/"}}, 0},
        {"many '&' before a ';'",
         "<DL><DT><A HREF=\"http://a.test/\">x &&&&&&&&&&&&&&&&&amp; y</A></DL>",
         {{"x &&&&&&&&&&&&&&&&& y.url", "http://a.test/"}}, 0},
        {"a quoted '>' inside a tag",
         "<DL><DT><A TITLE=\"a > b\" HREF=\"http://a.test/\">A</A><DT><A HREF='http://b.test/'>B</A></DL>",
         {{"A.url", "http://a.test/"}, {"B.url", "http://b.test/"}}, 0},
        {"empty", "", {}, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString favorites = dir.filePath("Favorites");
        const auto report = importText(favorites, c.text);
        ASSERT_TRUE(report.ok) << c.name;
        EXPECT_EQ(treeOf(report.folder), c.expected) << c.name;
        EXPECT_EQ(static_cast<int>(report.skipped.size()), c.skipped) << c.name;
    }
}

TEST(BookmarksImport, HostileFilesStayInsideAndStoreNoScript)
{
    QByteArray binary(4096, '\0');
    QRandomGenerator random(15);
    for (char& byte : binary)
        byte = static_cast<char>(random.bounded(256));
    binary.replace('<', 'x');   // noise between real entries, no tags of its own
    const QByteArray hugeTitle(2 << 20, 'T');
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += "<DT><H3>../level" + QByteArray::number(i) + "</H3><DL>";
    deep += "<DT><A HREF=\"http://deep.test/\">Deep</A>";

    const struct {
        const char* name;
        QByteArray text;
        int imported;
    } cases[] = {
        {"path names",
         "<DL><DT><H3>../../x</H3><DL><DT><A HREF=\"http://a.test/\">../../y</A></DL>"
         "<DT><H3>/etc</H3><DL><DT><A HREF=\"http://b.test/\">..\\..\\z</A></DL>"
         "<DT><H3>..</H3><DL><DT><A HREF=\"http://c.test/\">.</A></DL></DL>", 3},
        {"script and local addresses",
         "<DL><DT><A HREF=\"javascript:alert(1)\">j</A><DT><A HREF=\"JAVASCRIPT:alert(1)\">J</A>"
         "<DT><A HREF=\" javascript:alert(1)\">s</A><DT><A HREF=\"java&#x09;script:alert(1)\">t</A>"
         "<DT><A HREF=\"data:text/html,&lt;script&gt;\">d</A><DT><A HREF=\"vbscript:x\">v</A>"
         "<DT><A HREF=\"file:///etc/passwd\">f</A><DT><A HREF=\"about:config\">a</A>"
         "<DT><A HREF=\"http://ok.test/\">ok</A></DL>", 1},
        {"line breaks in an address",
         "<DL><DT><A HREF=\"http://x.test/&#13;&#10;URL=javascript:alert(1)\">x</A>"
         "<DT><A HREF=\"http://y.test/\r\n[InternetShortcut]\">y</A></DL>", 0},
        {"binary bytes",
         "<DL>" + binary + "<DT><A HREF=\"http://a.test/\">A\x01\x02\xff</A>" + binary +
         "<DT><A HREF=\"http://b.test/\">" + QByteArray("B\0B", 3) + "</A></DL>", 2},
        {"a huge line", "<DL><DT><A HREF=\"http://a.test/\">" + hugeTitle + "</A><DT><A HREF=\"http://"
                        + QByteArray(100000, 'h') + ".test/\">long address</A></DL>", 1},
        {"folders a hundred deep", deep, 1},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString favorites = dir.filePath("Favorites");
        const auto report = importText(favorites, c.text);
        ASSERT_TRUE(report.ok) << c.name;
        EXPECT_EQ(report.imported, c.imported) << c.name;
        expectOnlyWebShortcutsInside(dir, favorites);
        for (const QString& file : filesUnder(favorites))
            EXPECT_LE(file.toUtf8().size(), 4000) << c.name;
    }
}

TEST(BookmarksImport, AnImportedFolderLinkingOutsideIsNotWrittenThrough)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString favorites = dir.filePath("Favorites");
    QDir().mkpath(favorites);
    ASSERT_TRUE(QFile::link(outside.path(), QDir(favorites).filePath("Imported")));
    const auto report = importText(favorites, "<DL><DT><A HREF=\"http://a.test/\">A</A></DL>");
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.folder, QDir(favorites).filePath("Imported (2)"));
    EXPECT_EQ(report.imported, 1);
    EXPECT_TRUE(filesUnder(outside.path()).isEmpty());
}

TEST(BookmarksImport, TheReadingIsCapped)
{
    QByteArray many = "<DL>";
    for (int i = 0; i < BookmarksFile::kMaxEntries + 5; ++i)
        many += "<DT><A HREF=\"http://a.test/" + QByteArray::number(i) + "\">" + QByteArray::number(i) + "</A>\n";
    const BookmarksFile file = BookmarksFile::parse(many);
    EXPECT_EQ(static_cast<int>(file.root.children.size()), BookmarksFile::kMaxEntries);
    EXPECT_EQ(file.droppedEntries, 5);

    QByteArray deep;
    for (int i = 0; i < 40; ++i)
        deep += "<DT><H3>f</H3><DL>";
    deep += "<DT><A HREF=\"http://a.test/\">A</A>";
    const BookmarksFile nested = BookmarksFile::parse(deep);
    EXPECT_EQ(nested.mergedFolders, 40 - BookmarksFile::kMaxDepth);
    int depth = 0;
    const Bookmark* level = &nested.root;
    while (!level->children.empty() && level->children.front().isFolder) {
        level = &level->children.front();
        ++depth;
    }
    EXPECT_EQ(depth, BookmarksFile::kMaxDepth);
    ASSERT_EQ(level->children.size(), 1u);
    EXPECT_EQ(level->children.front().title, "A");
}

TEST(BookmarksImport, AFileThatCannotBeReadImportsNothing)
{
    QTemporaryDir dir;
    const QString favorites = dir.filePath("Favorites");
    EXPECT_FALSE(BookmarksImport::importFile(favorites, dir.filePath("missing.html")).ok);
    EXPECT_FALSE(BookmarksImport::importFile(favorites, dir.path()).ok);
    EXPECT_FALSE(QFileInfo::exists(QDir(favorites).filePath("Imported")));
}

TEST(BookmarksImport, TheSummarySaysWhatWasImportedAndWhatWasSkipped)
{
    using R = BookmarksImport::SkipReason;
    auto report = [](int imported, std::vector<R> skipped) {
        BookmarksImport::Report r;
        r.ok = true;
        r.folder = QStringLiteral("/home/u/Favorites/Imported (2)");
        r.imported = imported;
        for (R reason : skipped)
            r.skipped.push_back({QStringLiteral("t"), QStringLiteral("a"), reason});
        return r;
    };
    BookmarksImport::Report everything = report(3, {R::NoAddress, R::NotWebAddress, R::NotWebAddress,
                                                    R::NotWritten});
    everything.alreadyThere = 2;
    everything.mergedFolders = 1;
    everything.droppedEntries = 5;
    everything.truncated = true;
    BookmarksImport::Report failed;
    const struct {
        BookmarksImport::Report report;
        QString said;
    } cases[] = {
        {report(1, {}), "Imported 1 favorite into Imported (2)"},
        {report(0, {R::NotWebAddress}), "Imported 0 favorites into Imported (2); skipped 1 not a web address"},
        {everything,
         "Imported 3 favorites into Imported (2); 2 were there already; skipped 1 without an address, "
         "2 not a web address, 1 that could not be written, 5 past the most one file may hold; "
         "1 folder nested too deep was merged into its parent; "
         "the file was too large and only its beginning was read"},
        {failed, "No favorites were imported: the file could not be read, or the Favorites folder "
                 "could not be written"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarksImport::summary(c.report), c.said);
}

TEST(BookmarksImport, TheExportFixtureIsSummarisedWithItsSkips)
{
    QTemporaryDir dir;
    const QString favorites = QDir(dir.path()).filePath("Favorites");
    const BookmarksImport::Report report = importText(favorites, kExport);
    // The bookmarklet and the browser-internal place are not web addresses.
    EXPECT_EQ(BookmarksImport::summary(report),
              QStringLiteral("Imported %1 favorites into Imported; skipped 2 not a web address")
                  .arg(report.imported));
}

// A big file is imported on a worker: the interface thread goes on turning
// its events meanwhile, the user hears that the import began and then its
// summary, and a second import is refused while the first runs.
TEST(BookmarksImport, ABigFileIsImportedOffTheInterfaceThreadAndSaysSo)
{
    QTemporaryDir dir;
    const QString favorites = dir.filePath("Favorites");
    const QString file = dir.filePath("big.html");
    QByteArray text = "<DL><p>\n";
    int count = 0;
    while (text.size() < BookmarksImportRun::kBigFile) {
        text += QStringLiteral("<DT><A HREF=\"https://site.test/page%1.html\" ADD_DATE=\"1700000000\" "
                               "ICON=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQ\">"
                               "Page number %1 of the site</A>\n")
                    .arg(count++)
                    .toUtf8();
    }
    text += "</DL>\n";
    writeFile(file, text);

    BookmarksImportRun run;
    QStringList progress;
    QString summary;
    QObject::connect(&run, &BookmarksImportRun::progress, [&](const QString& t) { progress << t; });
    QObject::connect(&run, &BookmarksImportRun::finished, [&](const QString& t) { summary = t; });
    ASSERT_TRUE(run.start(favorites, file));
    EXPECT_TRUE(run.isRunning());
    EXPECT_FALSE(run.start(favorites, file));
    EXPECT_EQ(progress.value(0), QStringLiteral("Importing favorites from big.html"));

    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(1);
    ASSERT_TRUE(waitFor([&] { return !summary.isEmpty(); }, 120000));
    EXPECT_GT(turns, 0);
    EXPECT_EQ(summary, QStringLiteral("Imported %1 favorites into Imported").arg(count));
    EXPECT_EQ(filesUnder(favorites).size(), qsizetype(count));
}
