// The command line: pages to open, help, version, and what is refused.
#include "platform/OpenablePage.h"
#include "shell/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Request::Action;

// One row of the table below. For Run the pages must match exactly, and textPart is checked as
// well: an empty one demands that the text be empty, a non-empty one must occur in it. For the
// other actions pages is not read, since the test then demands that no page be returned at all.
struct Case {
    const char* name;
    QStringList arguments;   // after the program's name
    Action action;
    QStringList pages;       // expected page addresses, for Run
    const char* textPart;    // expected in the text, for the others
};

TEST(CommandLine, ArgumentsGivePagesHelpVersionOrAReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The blank and the '#' are deliberate test matter: read as an address, the name would end at
    // '#' and the rest would become a fragment.
    QFile page(folder.filePath(QStringLiteral("my page#1.html")));
    // Opening for writing creates the file on disk. It stays empty, as only its name and folder
    // are used.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // Made with toString(), as the parsed pages are further down, so both sides spell the address
    // alike: the '#' appears as %23, the blank stays a blank.
    const QString pageUrl = QUrl::fromLocalFile(page.fileName()).toString();
    // Set before any parsing, because the version rows look for this string in the text. The
    // setting is process-wide and outlasts this test.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    const std::vector<Case> cases{
        {"none opens the home page", {}, Action::Run, {}, ""},
        {"an address", {"http://127.0.0.1:8080/page.html"}, Action::Run,
         {"http://127.0.0.1:8080/page.html"}, ""},
        {"a bare host is a web address", {"example.org"}, Action::Run, {"http://example.org"}, ""},
        {"a file relative to the working folder", {"my page#1.html"}, Action::Run, {pageUrl}, ""},
        {"an absolute file", {page.fileName()}, Action::Run, {pageUrl}, ""},
        {"several, in order", {"https://a.example/", "my page#1.html"}, Action::Run,
         {"https://a.example/", pageUrl}, ""},
        {"after --, a dash is a name", {"--", "https://a.example/-x"}, Action::Run, {"https://a.example/-x"}, ""},
        {"--help", {"--help"}, Action::PrintHelp, {}, "Usage: orlavo [options] [address|file...]"},
        {"-h wins over pages", {"https://a.example/", "-h"}, Action::PrintHelp, {}, "--version"},
        // Help goes on to what a user needs beyond the options.
        {"help names the first keys", {"--help"}, Action::PrintHelp, {}, "Control                    stops all speech"},
        {"help says where settings are", {"--help"}, Action::PrintHelp, {}, "Orlavo 2000/orlavo.ini"},
        {"help names the environment", {"--help"}, Action::PrintHelp, {}, "SPEECHD_ADDRESS"},
        {"help gives the exit status", {"--help"}, Action::PrintHelp, {}, "2  the command line could not be understood"},
        {"--version", {"--version"}, Action::PrintVersion, {}, "1.0.0"},
        {"-v", {"-v"}, Action::PrintVersion, {}, "1.0.0"},
        {"an unknown option", {"--bogus"}, Action::Fail, {}, "bogus"},
        // An address that cannot be opened is left out and said; the rest opens.
        {"a script address", {"javascript:alert(1)"}, Action::Run, {}, "javascript:alert(1)"},
        {"inline data", {"data:text/html,<b>x</b>"}, Action::Run, {}, "only web addresses"},
        {"another program's scheme", {"mailto:someone@example.org"}, Action::Run, {}, "mailto:"},
        {"an empty argument", {""}, Action::Run, {}, "Cannot open"},
        {"a bad one among good ones", {"https://a.example/", "http://"}, Action::Run, {"https://a.example/"},
         "Cannot open \"http://\""},
        // As the user means it: a blank in a site's name names no site (the
        // scheme was once taken for the site: "http://http//exa mple.com/").
        {"a blank in the site's name", {"http://exa mple.com/"}, Action::Run, {},
         "Cannot open \"http://exa mple.com/\": a site's name cannot hold spaces."},
        {"a blank in a bare site's name", {"exa mple.com"}, Action::Run, {}, "a site's name cannot hold spaces"},
        {"blanks in the path are kept, encoded", {"http://127.0.0.1:8080/my page.html?q=a b"}, Action::Run,
         {"http://127.0.0.1:8080/my page.html?q=a b"}, ""},
    };
    for (const Case& c : cases) {
        // The program's name goes first, as in argv. The second argument stands for the working
        // folder, so the relative "my page#1.html" resolves to pageUrl wherever the test itself is
        // started.
        const auto request =
            CommandLine::parse(QStringList{QStringLiteral("/usr/bin/orlavo")} + c.arguments, folder.path());
        // Compared as int so that a failure prints plain numbers. EXPECT rather than ASSERT lets
        // the remaining rows run after a mismatch.
        EXPECT_EQ(int(request.action), int(c.action)) << c.name;
        if (c.action == Action::Run) {
            QStringList pages;
            for (const QUrl& url : request.pages)
                pages << url.toString();
            EXPECT_EQ(pages, c.pages) << c.name;
            EXPECT_TRUE(request.text.contains(QString::fromUtf8(c.textPart))) << c.name << ": "
                                                                              << request.text.toStdString();
            // An empty part is contained in every text, so the check above cannot notice an
            // unwanted message; this one does. It also fails if a row that expects a message gets
            // none.
            EXPECT_EQ(request.text.isEmpty(), !*c.textPart) << c.name;
        } else {
            EXPECT_TRUE(request.text.contains(QString::fromUtf8(c.textPart))) << c.name << ": "
                                                                              << request.text.toStdString();
            EXPECT_TRUE(request.pages.isEmpty()) << c.name;
        }
    }
}

TEST(OpenablePage, OnlyWebPagesAndFilesMayBeOpenedFromOutside)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"http://127.0.0.1/", true},
        {"https://example.org/a?b#c", true},
        {"file:///tmp/page.html", true},
        {"about:blank", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"http://", false},
        {"file:", false},
        {"about:", false},
        {"relative/page.html", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,x", false},
        {"view-source:http://example.org/", false},
        {"chrome://settings", false},
        {"qrc:/page.html", false},
        {"ftp://example.org/", false},
    };
    for (const auto& [address, openable] : cases)
        EXPECT_EQ(OpenablePage::isOpenable(QUrl(QString::fromUtf8(address))), openable) << address;
}

} // namespace
