#pragma once
#include <QDir>
#include <QStandardPaths>
#include <QString>

// The folder the browser keeps the user's Favorites and History in:
// "Orlavo 2000" under the user's data folder (XDG_DATA_HOME).
inline QString dataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Orlavo 2000"));
}
