#pragma once
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>

// The pictures and type names of folder entries, one per MIME type, made
// the first time a type is seen and kept for as long as the cache lives, so
// a folder of two hundred shortcuts reads one icon. The side bar keeps one
// cache for all its builds.
class FolderIcons {
public:
    // The picture for entries of mimeType. The first file seen of a type
    // (samplePath) lends the desktop's icon for files; entries without a
    // file take the icon theme's picture for the type, or a generic file or
    // folder picture.
    QIcon icon(const QString& mimeType, const QString& samplePath = QString());
    // The MIME database's description of the type ("Internet shortcut").
    QString typeName(const QString& mimeType);
    // How many types have an icon so far.
    qsizetype size() const { return m_icons.size(); }

private:
    QMimeDatabase m_mimeTypes;
    QFileIconProvider m_provider;
    QHash<QString, QIcon> m_icons;
    QHash<QString, QString> m_typeNames;
};
