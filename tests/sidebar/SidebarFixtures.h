#pragma once
// Small helpers for the side-bar tests: files written into private folders,
// and listing a folder tree the way the side bar walks it.
#include "TestPrinting.h"
#include "sidebar/FolderItem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

inline QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline QByteArray shortcut(const QByteArray& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

// The labels of an item's children, in order.
inline QStringList labels(const TreeItemList& items)
{
    QStringList out;
    for (const TreeItemPtr& item : items)
        out << item->label();
    return out;
}

inline std::shared_ptr<FolderItem> asFolder(const TreeItemPtr& item)
{
    return std::dynamic_pointer_cast<FolderItem>(item);
}

// The child of item labelled label, or null.
inline std::shared_ptr<FolderItem> child(const TreeItemPtr& item, const QString& label)
{
    for (const TreeItemPtr& c : item->children())
        if (c->label() == label)
            return asFolder(c);
    return nullptr;
}

// Every file under folder, as paths relative to it, sorted.
inline QStringList filesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}
