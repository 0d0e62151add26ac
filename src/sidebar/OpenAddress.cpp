/*
 * Decides which web address, if any, a file in the side bar opens. ofFile chooses by suffix: a
 * saved page becomes a file address, while a shortcut's text is read through InternetShortcut and
 * must pass fromText and isNavigable. refusal runs the same decision first and works out a reason
 * only when it yields nothing, so the two agree on what opens.
 */
#include "sidebar/OpenAddress.h"

#include "sidebar/InternetShortcut.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// This file's texts in the user's language.
struct Texts {
    // The context given here must equal the one in the QT_TRANSLATE_NOOP marks below, or tr() does
    // not find the reasons' translations.
    Q_DECLARE_TR_FUNCTIONS(OpenAddress)
};

bool isSavedPage(const QString& suffix)
{
    static const char* const kPageSuffixes[] = {"htm", "html", "xhtml", "xht", "mht", "mhtml"};
    for (const char* page : kPageSuffixes)
        if (suffix.compare(QLatin1String(page), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QUrl> desktopLink(const QString& path)
{
    const QString section = QStringLiteral("Desktop Entry");
    // Only links are followed: an application entry is never started.
    if (InternetShortcut::profileValue(section, QStringLiteral("Type"), path) != QLatin1String("Link"))
        return std::nullopt;
    return OpenAddress::fromText(InternetShortcut::profileValue(section, QStringLiteral("URL"), path));
}
}

bool OpenAddress::isNavigable(const QUrl& address)
{
    if (!address.isValid() || address.isRelative())
        return false;
    // QUrl keeps schemes in lower case, so "HTTP:" matches as well. A web address needs a host; a
    // file address usually has none.
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty();
    return scheme == QLatin1String("file");
}

std::optional<QUrl> OpenAddress::fromText(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxLength)
        return std::nullopt;
    // A control character makes the text no address at all, rather than
    // being dropped the way a browser's own parser drops tabs and line
    // breaks ("java\tscript:").
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    // The control characters were looked for in the untrimmed text, so even a trailing line break
    // has already refused it.
    const QUrl address(text.trimmed(), QUrl::TolerantMode);
    if (!isNavigable(address))
        return std::nullopt;
    return address;
}

std::optional<QUrl> OpenAddress::ofFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    const QString suffix = file.suffix();
    if (isSavedPage(suffix))
        return QUrl::fromLocalFile(file.absoluteFilePath());
    if (suffix.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return fromText(InternetShortcut::shortcutAddress(path));
    if (suffix.compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return desktopLink(path);
    return std::nullopt;
}

QString OpenAddress::refusal(const QString& path, const QString& name)
{
    if (ofFile(path))
        return QString();
    const QFileInfo file(path);
    const auto cannot = [&name](const char* why) {
        // Both values go in with one arg() call, so a name that contains "%2" is not itself filled
        // in.
        return Texts::tr("Cannot open %1: %2")
            .arg(name, Texts::tr(why));
    };
    if (!file.exists())
        return cannot(QT_TRANSLATE_NOOP("OpenAddress", "it is no longer there"));
    if (!file.isFile())
        return QString();   // a folder opens onto its content
    const QString suffix = file.suffix();
    const bool shortcut = suffix.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0
                          || suffix.compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    if (!shortcut)
        return cannot(QT_TRANSLATE_NOOP("OpenAddress",
            "only web pages and shortcuts to them open from here"));
    // InternetShortcut gives the same empty text for each failure, so the cause is found again
    // here. A 2 MiB shortcut exceeds the limit of 1048576 bytes and gets this reason; the last one
    // below is left when no other applies.
    if (file.size() > InternetShortcut::kMaxFileSize)
        return cannot(QT_TRANSLATE_NOOP("OpenAddress", "the file is too large to be a shortcut"));
    if (!file.isReadable())
        return cannot(QT_TRANSLATE_NOOP("OpenAddress", "the file cannot be read"));
    return cannot(QT_TRANSLATE_NOOP("OpenAddress", "it holds no web address"));
}
