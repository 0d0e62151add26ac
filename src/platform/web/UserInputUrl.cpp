#include "platform/web/UserInputUrl.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(UserInputUrl)
};

QString spacedSite()
{
    return Texts::tr("a site's name cannot hold spaces");
}

QString notAnAddress()
{
    return Texts::tr("it is not an address");
}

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
        return refused(Texts::tr("there is nothing to open"));
    // "scheme://site/path": taken as written. The engine's guess would make
    // the scheme a site of its own ("http://exa mple.com/" became
    // "http://http//exa mple.com/").
    static const QRegularExpression withSite(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://([^/?#]*)"));
    const QRegularExpressionMatch site = withSite.match(typed);
    if (site.hasMatch()) {
        if (hasBlank(site.captured(1)))
            return refused(spacedSite());
        const QUrl url(typed, QUrl::TolerantMode);
        if (!url.isValid())
            return refused(notAnAddress());
        if (isWeb(url) && url.host().isEmpty())
            return refused(Texts::tr("it names no site"));
        return {url, QString()};
    }
    // The default resolution looks for an existing file first and otherwise
    // takes the text as a web address, which is what a typed address means.
    const QUrl url = QUrl::fromUserInput(typed, workingDirectory, QUrl::DefaultResolution);
    if (url.isValid() && !(isWeb(url) && hasBlank(url.host())))
        return {url, QString()};
    const QString firstPart = typed.section(QRegularExpression(QStringLiteral("[/?#]")), 0, 0);
    return refused(hasBlank(firstPart) ? spacedSite() : notAnAddress());
}

QUrl urlFromUserInput(const QString& text, const QString& workingDirectory)
{
    return readUserAddress(text, workingDirectory).url;
}
