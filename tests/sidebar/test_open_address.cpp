// What opening a Favorites file navigates to: saved pages open themselves,
// internet shortcuts and desktop links open their web or file address, and
// nothing else opens at all. Hostile shortcut files never yield a script
// address.
#include "sidebar/OpenAddress.h"

#include "SidebarFixtures.h"

namespace {
// One row of the files table: content is written to disk under name, and the resulting path is all
// that OpenAddress::ofFile gets to see.
struct Case {
    const char* name;        // file name written in the folder
    // A byte array rather than a C string because the binary.url row holds a NUL byte, appended
    // with an explicit length of 3; a plain literal would end at that NUL.
    QByteArray content;
    const char* expected;    // "" for nothing; "@" for the file's own address
};
}

TEST(OpenAddress, FilesTable)
{
    QTemporaryDir dir;
    // 14 characters of prefix and 70000 of path make 70014 bytes. The address is otherwise a plain
    // web address, so its length is the one thing that can make the hugeline.url row open nothing.
    const QByteArray huge = "http://x.test/" + QByteArray(70000, 'a');
    const Case cases[] = {
        // Saved pages, in any letter case.
        {"page.htm", "<title>t</title>", "@"},
        {"UPPER.HTM", "<title>t</title>", "@"},
        {"page.html", "<title>t</title>", "@"},
        {"page.xhtml", "<html/>", "@"},
        {"archive.mht", "MIME-Version: 1.0", "@"},
        {"archive.mhtml", "MIME-Version: 1.0", "@"},
        // A saved page is not read as a shortcut, whatever it holds.
        {"trap.html", shortcut("javascript:alert(1)"), "@"},
        // Other files open nothing, even when they look like shortcuts.
        {"notes.txt", shortcut("http://x.test/"), ""},
        {"noextension", shortcut("http://x.test/"), ""},
        {"picture.png", "\x89PNG", ""},
        // Internet shortcuts.
        {"web.url", shortcut("http://127.0.0.1:8080/a?b=c"), "http://127.0.0.1:8080/a?b=c"},
        {"secure.URL", shortcut("https://x.test/"), "https://x.test/"},
        {"local.url", shortcut("file:///tmp/saved.html"), "file:///tmp/saved.html"},
        {"script.url", shortcut("javascript:alert(document.cookie)"), ""},
        {"scriptcase.url", shortcut("JavaScript:alert(1)"), ""},
        {"blank.url", shortcut(" javascript:alert(1)"), ""},
        {"tab.url", shortcut("java\tscript:alert(1)"), ""},
        {"data.url", shortcut("data:text/html,<script>alert(1)</script>"), ""},
        {"vbs.url", shortcut("vbscript:msgbox(1)"), ""},
        {"internal.url", shortcut("chrome://settings/"), ""},
        {"nohost.url", shortcut("http:///path"), ""},
        {"relative.url", shortcut("/etc/passwd"), ""},
        {"bare.url", shortcut("www.example.org"), ""},
        {"hugeline.url", shortcut(huge), ""},
        {"binary.url", "[InternetShortcut]\nURL=http://x.test/" + QByteArray("\0\x01\xff", 3), ""},
        {"nosection.url", "URL=http://x.test/\n", ""},
        // Desktop links: only Type=Link, never an application.
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://x.test/d\n",
         "https://x.test/d"},
        {"app.desktop", "[Desktop Entry]\nType=Application\nExec=rm -rf ~\nURL=https://x.test/\n", ""},
        {"scriptlink.desktop", "[Desktop Entry]\nType=Link\nURL=javascript:alert(1)\n", ""},
        {"nosection.desktop", "Type=Link\nURL=https://x.test/\n", ""},
        {"wrongsection.desktop", "[Desktop Action x]\nType=Link\nURL=https://x.test/\n", ""},
    };
    for (const Case& c : cases) {
        // Every row is written before it is opened, so an empty result comes from the name or the
        // content and not from a file that does not exist.
        const QString path = writeFile(dir.filePath(QString::fromLatin1(c.name)), c.content);
        const std::optional<QUrl> opened = OpenAddress::ofFile(path);
        const QString expected = QString::fromLatin1(c.expected);
        if (expected.isEmpty()) {
            // Reading through opened is fine here, since the message is evaluated only when the
            // expectation fails, which means there is a value.
            EXPECT_FALSE(opened.has_value()) << c.name << " opened " << opened->toString().toStdString();
        } else {
            // An assertion and not an expectation, because the value is dereferenced below; a
            // failure ends the whole test, leaving the later rows unchecked.
            ASSERT_TRUE(opened.has_value()) << c.name;
            // The temporary folder's path is not known when the table is written, so "@" stands in
            // for it and is turned into the file's address here.
            const QUrl want = expected == QLatin1String("@") ? QUrl::fromLocalFile(path)
                                                             : QUrl(expected);
            EXPECT_EQ(*opened, want) << c.name;
        }
    }
}

// The names carry endings that open in the table above, so a folder shows that the ending alone is
// not enough. A missing file and an empty path must give an empty result too.
TEST(OpenAddress, FoldersAndMissingFilesOpenNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("looks like a page.html"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.url"));
    EXPECT_FALSE(OpenAddress::ofFile(dir.filePath(QStringLiteral("looks like a page.html"))));
    EXPECT_FALSE(OpenAddress::ofFile(dir.filePath(QStringLiteral("folder.url"))));
    EXPECT_FALSE(OpenAddress::ofFile(dir.filePath(QStringLiteral("missing.html"))));
    EXPECT_FALSE(OpenAddress::ofFile(QString()));
}

TEST(OpenAddress, OnlyWebAndFileAddressesAreNavigable)
{
    // The scheme is matched in any letter case, a web address needs a host, and an address without
    // a scheme is not completed: "x.test" is refused. A space in the path is accepted, a line
    // break at the end is not.
    const struct {
        const char* text;
        bool navigable;
    } cases[] = {
        {"http://x.test/", true},   {"HTTPS://X.TEST/a", true}, {"file:///home/u/a.html", true},
        {"http://bücher.test/", true}, {"http://x.test/a b", true},
        {"javascript:void(0)", false}, {"about:blank", false},  {"data:,x", false},
        {"ftp://x.test/", false},   {"mailto:a@x.test", false}, {"", false},
        {"http://", false},         {"x.test", false},          {"http://x.test/\n", false},
    };
    for (const auto& c : cases) {
        // Decoded as UTF-8 for the host with the umlaut; as Latin-1 its two bytes would become two
        // wrong letters.
        EXPECT_EQ(OpenAddress::fromText(QString::fromUtf8(c.text)).has_value(), c.navigable)
            << c.text;
    }
}
