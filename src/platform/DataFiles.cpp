/*
 * Chooses between the installed data folder, the program's own folder and the user's folder by
 * looking at the disk on each call, with nothing cached.
 */
#include "platform/DataFiles.h"

#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// ORLAVO_DATA_FROM_PROGRAM: the installed data folder relative to the
// installed program's folder ("../share/orlavo-2000"), set by the build.

QString DataFiles::shippedFolderFor(const QString& programFolder)
{
    const QString installed =
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ORLAVO_DATA_FROM_PROGRAM)));
    // For a program in /opt/x/bin this gives /opt/x/share/orlavo-2000 if that folder exists, else
    // /opt/x/bin.
    return QFileInfo(installed).isDir() ? installed : QDir::cleanPath(programFolder);
}

QString DataFiles::shippedFolder()
{
    return shippedFolderFor(QCoreApplication::applicationDirPath());
}

QString DataFiles::shippedPath(const QString& name)
{
    return QDir(shippedFolder()).filePath(name);
}

QString DataFiles::userFolder()
{
    return QFileInfo(SettingsStore::filePath()).absolutePath();
}

QString DataFiles::folderFor(const QString& name)
{
    const QString user = userFolder();
    // Only a file counts; a folder of that name does not replace the shipped one.
    return QFileInfo(QDir(user).filePath(name)).isFile() ? user : shippedFolder();
}
