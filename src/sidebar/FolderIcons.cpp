/*
 * Looks up the icon and the description of a MIME type and remembers both by the type's name.
 * Either lookup answers from its cache first and stores whatever it finds, even an empty result,
 * so an unknown type is not searched for again.
 */
#include "sidebar/FolderIcons.h"

#include <QFileInfo>

namespace {
const QString kFolderType = QStringLiteral("inode/directory");
}

QIcon FolderIcons::icon(const QString& mimeType, const QString& samplePath)
{
    const auto found = m_icons.constFind(mimeType);
    if (found != m_icons.constEnd())
        return *found;

    // Each source is tried only while the picture is still null: the sample file, the theme's icon
    // for the type, its generic icon, then a plain picture. A samplePath given after the type is
    // cached has no effect.
    QIcon picture;
    if (!samplePath.isEmpty())
        picture = m_provider.icon(QFileInfo(samplePath));
    if (picture.isNull()) {
        const QMimeType type = m_mimeTypes.mimeTypeForName(mimeType);
        if (type.isValid()) {
            picture = QIcon::fromTheme(type.iconName());
            if (picture.isNull())
                picture = QIcon::fromTheme(type.genericIconName());
        }
    }
    if (picture.isNull())
        picture = m_provider.icon(mimeType == kFolderType ? QAbstractFileIconProvider::Folder
                                                          : QAbstractFileIconProvider::File);
    m_icons.insert(mimeType, picture);
    return picture;
}

QString FolderIcons::typeName(const QString& mimeType)
{
    const auto found = m_typeNames.constFind(mimeType);
    if (found != m_typeNames.constEnd())
        return *found;
    const QMimeType type = m_mimeTypes.mimeTypeForName(mimeType);
    const QString name = type.isValid() ? type.comment() : QString();
    m_typeNames.insert(mimeType, name);
    return name;
}
