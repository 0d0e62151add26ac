// The names downloads are saved under: safe, and never an existing file's.
#include "platform/web/DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DownloadTarget, SuggestedNamesArePlainFileNames)
{
    // Each pair is a suggestion and the name expected from it. Backslashes cut folders as slashes
    // do, so `a\b\c.txt` becomes `c.txt`, and a suggestion with nothing usable left becomes
    // "download".
    const QList<std::pair<QString, QString>> cases{
        {"doc.pdf", "doc.pdf"},
        {"../../.bashrc", ".bashrc"},
        {"/etc/passwd", "passwd"},
        {"a\\b\\c.txt", "c.txt"},
        {"..", "download"},
        {"", "download"},
        {"   ", "download"},
        {"tab\there.txt", "tab_here.txt"},
        {"line\nbreak.zip", "line_break.zip"},
        {"  spaced name.zip  ", "spaced name.zip"},
        {"...hidden", ".hidden"},
    };
    for (const auto& [suggested, safe] : cases)
        EXPECT_EQ(DownloadTarget::safeFileName(suggested), safe) << suggested.toStdString();
    // A very long name keeps its suffix.
    const QString longName = DownloadTarget::safeFileName(QString(500, u'x') + QStringLiteral(".pdf"));
    // The input is 504 characters, so the cut has to come out of the stem: at most 196 x's can
    // stand before ".pdf".
    EXPECT_LE(longName.size(), 200);
    EXPECT_TRUE(longName.endsWith(QStringLiteral(".pdf")));
}

TEST(DownloadTarget, ATakenNameGetsTheFirstFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QStringList existing;
        QStringList reserved;   // under way
        QString expected;
    };
    // The number goes before the suffix, and a dot alone doesn't make one: "archive.tar.gz" keeps
    // both parts behind the number, "report.2024.pdf" only ".pdf", while ".profile" and "my
    // report.final version" take it at the end.
    const QList<Case> cases{
        {"doc.pdf", {}, {}, "doc.pdf"},
        {"doc.pdf", {"doc.pdf"}, {}, "doc (1).pdf"},
        {"doc.pdf", {"doc.pdf", "doc (1).pdf"}, {}, "doc (2).pdf"},
        {"doc.pdf", {"doc.pdf"}, {"doc (1).pdf"}, "doc (2).pdf"},
        {"doc.pdf", {}, {"doc.pdf"}, "doc (1).pdf"},
        {"archive.tar.gz", {"archive.tar.gz"}, {}, "archive (1).tar.gz"},
        {"report.2024.pdf", {"report.2024.pdf"}, {}, "report.2024 (1).pdf"},
        {"README", {"README"}, {}, "README (1)"},
        {".profile", {".profile"}, {}, ".profile (1)"},
        {"my report.final version", {"my report.final version"}, {}, "my report.final version (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. Without emptying it, the "doc.pdf" and "doc (1).pdf" of
        // earlier cases would turn the fifth case's answer into "doc (2).pdf". The folder itself
        // goes too, hence the mkpath.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        for (const QString& name : c.existing) {
            QFile file(QDir(dir.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Reserved entries are full paths, built like the expected one, and no file is created for
        // them.
        QSet<QString> reserved;
        for (const QString& name : c.reserved)
            reserved.insert(QDir(dir.path()).filePath(name));
        EXPECT_EQ(DownloadTarget::freePath(dir.path(), QString::fromUtf8(c.name), reserved),
                  QDir(dir.path()).filePath(c.expected));
    }
}

} // namespace
