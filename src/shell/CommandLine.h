#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The program's command line: `orlavo [ADDRESS|FILE]...` opens each page
// named, the first in the first window and every further one in a window of
// its own; `--help` and `--version` print and end the program.
namespace CommandLine {

struct Request {
    enum class Action { Run, PrintHelp, PrintVersion, Fail };
    Action action = Action::Run;
    QList<QUrl> pages;   // Run: the pages to open; empty opens the home page
    // PrintHelp, PrintVersion: what to print; Fail: why; Run: why some
    // addresses were left out (empty when none was), to be said once the
    // window is up.
    QString text;
};

// Reads arguments (the program's name first). Relative file names are
// taken from workingFolder.
Request parse(const QStringList& arguments, const QString& workingFolder);

}
