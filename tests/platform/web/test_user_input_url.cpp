// What a typed or passed address is taken to mean.
#include "platform/web/UserInputUrl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UserInputUrl, AnAddressIsTakenAsTheUserMeansIt)
{
    // Passed as the folder for relative names. A private one keeps other files from matching a
    // row, and it is deleted with its content when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("my notes.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Encoded like the address column, so the space in the name is "%20" on both sides of the
    // comparison.
    const QString fileUrl = QUrl::fromLocalFile(file.fileName()).toString(QUrl::FullyEncoded);

    // A row has either an address or a problem, the other being empty.
    struct Case {
        const char* typed;
        QString address;   // fully encoded; empty: nothing made of it
        const char* problem;
    };
    // A space alone does not refuse an input: "my notes.html" names an existing file, in "x y" it
    // is part of the path and becomes "%20", while in "exa mple.com" it falls in the site's name.
    const QList<Case> cases{
        {"http://127.0.0.1:8080/page.html", "http://127.0.0.1:8080/page.html", ""},
        {"example.org", "http://example.org", ""},
        {"  example.org/a  ", "http://example.org/a", ""},
        {"127.0.0.1:8080/x y", "http://127.0.0.1:8080/x%20y", ""},
        {"http://example.org/a b?q=x y#p q", "http://example.org/a%20b?q=x%20y#p%20q", ""},
        {"HTTPS://Example.ORG/", "https://example.org/", ""},
        {"about:blank", "about:blank", ""},
        {"my notes.html", fileUrl, ""},
        {"http://exa mple.com/", "", "a site's name cannot hold spaces"},
        {"https://exa\tmple.com", "", "a site's name cannot hold spaces"},
        {"exa mple.com", "", "a site's name cannot hold spaces"},
        {"exa mple.com/path", "", "a site's name cannot hold spaces"},
        {"http://", "", "it names no site"},
        {"http:///path", "", "it names no site"},
        {"", "", "there is nothing to open"},
        {"   ", "", "there is nothing to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const UserAddress address = readUserAddress(QString::fromUtf8(c.typed), dir.path());
        EXPECT_EQ(address.url.isValid(), !c.address.isEmpty());
        if (address.url.isValid())
            EXPECT_EQ(address.url.toString(QUrl::FullyEncoded), c.address);
        EXPECT_EQ(address.problem, QString::fromUtf8(c.problem));
        // The short form must agree on refused input too, where both give an invalid URL.
        EXPECT_EQ(urlFromUserInput(QString::fromUtf8(c.typed), dir.path()), address.url);
    }
}

} // namespace
