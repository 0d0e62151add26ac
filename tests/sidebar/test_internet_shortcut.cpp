// Internet shortcut files: the "URL" value of the "InternetShortcut" section,
// read whole, and the empty address for anything missing or unreadable.
#include "FileWriting.h"
#include "sidebar/InternetShortcut.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InternetShortcut, AddressTable)
{
    QTemporaryDir dir;
    // The prefix has 19 characters, so 181 more make 200.
    const QByteArray longUrl = "http://example.org/" + QByteArray(181, 'a');
    ASSERT_EQ(longUrl.size(), 200);
    // Section and key match in any case but as whole names, so BASEURL is not URL. The value
    // starts after the first "=", loses outer blanks and quotes, and is decoded as UTF-8. The
    // binary row gives its length, 9, because its content starts with a null byte that would
    // otherwise end it.
    const struct {
        const char* name;
        QByteArray content;
        QString expected;
    } cases[] = {
        {"long", "[InternetShortcut]\r\nURL=" + longUrl + "\r\n", QString::fromLatin1(longUrl)},
        {"plain", "[InternetShortcut]\nURL=http://127.0.0.1/a?b=c&d=e\n", "http://127.0.0.1/a?b=c&d=e"},
        {"case", "[internetshortcut]\nurl = http://x.test/ \n", "http://x.test/"},
        {"quoted", "[InternetShortcut]\nURL=\"http://x.test/q\"\n", "http://x.test/q"},
        {"others", "[DEFAULT]\nBASEURL=http://wrong/\n[Other]\nURL=http://wrong/\n"
                   "[InternetShortcut]\nIconIndex=0\nURL=http://right/\n", "http://right/"},
        {"bom", "\xEF\xBB\xBF[InternetShortcut]\nURL=http://b\xC3\xBC" "cher.test/\n",
         QStringLiteral("http://b\u00FCcher.test/")},
        {"comment", "[InternetShortcut]\n;URL=http://commented/\nURL=http://kept/\n", "http://kept/"},
        {"nosection", "[Other]\nURL=http://x.test/\n", ""},
        {"nokey", "[InternetShortcut]\nIconFile=x.ico\n", ""},
        {"emptyvalue", "[InternetShortcut]\nURL=\n", ""},
        {"empty", "", ""},
        {"binary", QByteArray("\0\1\2\3URL=\xff", 9), ""},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QString::fromLatin1(c.name) + ".url", c.content);
        EXPECT_EQ(InternetShortcut::shortcutAddress(path), c.expected) << c.name;
    }
    EXPECT_EQ(InternetShortcut::shortcutAddress(dir.filePath("missing.url")), QString());
    EXPECT_EQ(InternetShortcut::shortcutAddress(dir.path()), QString());   // a folder
}

TEST(InternetShortcut, ProfileValueOfAnySection)
{
    QTemporaryDir dir;
    // Both sections hold the same key, so the section alone decides the value; asking for "Two"
    // must pass over the earlier match in "One".
    const QString path = writeFile(dir, "a.ini", "[One]\nKey=1\n[Two]\nKey=2\n");
    EXPECT_EQ(InternetShortcut::profileValue("Two", "Key", path), "2");
    EXPECT_EQ(InternetShortcut::profileValue("One", "Key", path), "1");
    EXPECT_EQ(InternetShortcut::profileValue("Three", "Key", path), "");
}
