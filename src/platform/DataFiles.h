#pragma once
#include <QString>

// Where the program finds the files it ships (start page, help outline,
// voice file) and the user's own copies that take their place.
//
// Installed, the program lives in <prefix>/bin and its files in
// <prefix>/share/orlavo-2000; run from its build folder, the files lie beside
// it. The installed folder is found from the program's own folder, so an
// installation unpacked anywhere (a package extracted into a scratch root, a
// different prefix) still finds its own files.
namespace DataFiles {
// The folder of the shipped files for a program living in programFolder.
QString shippedFolderFor(const QString& programFolder);
// The folder of the shipped files of this program.
QString shippedFolder();
// Full path of a shipped file.
QString shippedPath(const QString& name);
// The user's own folder, beside the settings: $XDG_CONFIG_HOME/Orlavo 2000.
QString userFolder();
// The folder to read name from: the user's folder when it holds a file of
// that name, else the shipped folder.
QString folderFor(const QString& name);
}
