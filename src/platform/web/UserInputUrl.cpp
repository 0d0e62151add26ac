#include "platform/web/UserInputUrl.h"

#include <QRegularExpression>

namespace {
const QString kSpacedSite = QStringLiteral("a site's name cannot hold spaces");
const QString kNotAnAddress = QStringLiteral("it is not an address");
const QString kNoSite = QStringLiteral("it names no site");

UserAddress refused(const QString& problem)
{
    return {QUrl(), problem};
}

bool hasBlank(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

bool isWeb(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}
} // namespace

UserAddress readUserAddress(const QString& text, const QString& workingDirectory)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return refused(QStringLiteral("there is nothing to open"));
    // "scheme://site/path": taken as written. The engine's guess would make
    // the scheme a site of its own ("http://exa mple.com/" became
    // "http://http//exa mple.com/").
    static const QRegularExpression withSite(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://([^/?#]*)"));
    const QRegularExpressionMatch site = withSite.match(typed);
    if (site.hasMatch()) {
        if (hasBlank(site.captured(1)))
            return refused(kSpacedSite);
        const QUrl url(typed, QUrl::TolerantMode);
        if (!url.isValid())
            return refused(kNotAnAddress);
        if (isWeb(url) && url.host().isEmpty())
            return refused(kNoSite);
        return {url, QString()};
    }
    // The default resolution looks for an existing file first and otherwise
    // takes the text as a web address, which is what a typed address means.
    const QUrl url = QUrl::fromUserInput(typed, workingDirectory, QUrl::DefaultResolution);
    if (url.isValid() && !(isWeb(url) && hasBlank(url.host())))
        return {url, QString()};
    const QString firstPart = typed.section(QRegularExpression(QStringLiteral("[/?#]")), 0, 0);
    return refused(hasBlank(firstPart) ? kSpacedSite : kNotAnAddress);
}

QUrl urlFromUserInput(const QString& text, const QString& workingDirectory)
{
    return readUserAddress(text, workingDirectory).url;
}
