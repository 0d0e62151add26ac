#include "sidebar/favorites/Favorites.h"

#include "sidebar/DataFolder.h"
#include "sidebar/OpenAddress.h"
#include "sidebar/favorites/SafeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString Favorites::defaultFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("Favorites"));
}

bool Favorites::ensureFolder(const QString& folder, const QUrl& startPage)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Only the one process whose mkdir makes the folder fills it, so two
    // windows starting at once never write the starters twice.
    if (!QDir(info.absolutePath()).mkdir(info.fileName()))
        return QFileInfo(folder).isDir();
    // Named once, in the language of that first start.
    add(folder, QCoreApplication::translate("Favorites", "Orlavo 2000 Start Page"), startPage);
    add(folder, QStringLiteral("Debian"), QUrl(QStringLiteral("https://www.debian.org/")));
    add(folder, QStringLiteral("Web Accessibility Initiative"),
        QUrl(QStringLiteral("https://www.w3.org/WAI/")));
    return true;
}

QByteArray Favorites::shortcutText(const QUrl& address)
{
    // The encoded form holds no line break, so the address cannot add keys
    // or sections of its own.
    return "[InternetShortcut]\r\nURL=" + address.toEncoded() + "\r\n";
}

QString Favorites::untitledName(const QUrl& address)
{
    if (address.isLocalFile())
        return QFileInfo(address.toLocalFile()).fileName();
    QString path = address.path(QUrl::FullyDecoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return address.host() + path;
}

std::optional<QString> Favorites::add(const QString& favorites, const QString& folder,
                                      const QString& title, const QUrl& address)
{
    if (!OpenAddress::isNavigable(address) || address.toEncoded().size() > OpenAddress::kMaxLength
        || !SafeFileName::isInside(favorites, folder))
        return std::nullopt;
    QString base = SafeFileName::fromTitle(title);
    if (base.isEmpty())
        base = SafeFileName::fromTitle(untitledName(address));
    if (base.isEmpty())
        base = QStringLiteral("Untitled");
    const std::unique_ptr<QFile> file = SafeFileName::createNew(folder, base, QStringLiteral(".url"));
    if (!file)
        return std::nullopt;
    const QByteArray text = shortcutText(address);
    const bool written = file->write(text) == text.size() && file->flush();
    file->close();
    if (!written || file->error() != QFileDevice::NoError) {
        file->remove();
        return std::nullopt;
    }
    return file->fileName();
}
