#pragma once
#include <QString>
#include <QUrl>

// Pages that may be opened from outside the program: an address or file
// named on the command line, or handed over by a second start. Only web
// pages and files qualify; a script address ("javascript:"), inline data or
// another program's scheme never does.
namespace OpenablePage {
// True for a valid http, https or file address, or an about: page.
bool isOpenable(const QUrl& url);
// The page a command-line argument names: an existing file (absolute or
// relative to workingFolder) or an address; invalid when it names neither
// or names something that may not be opened, with *problem saying why
// ("a site's name cannot hold spaces").
QUrl fromArgument(const QString& argument, const QString& workingFolder, QString* problem = nullptr);
}
