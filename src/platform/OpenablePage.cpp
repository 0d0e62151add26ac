/*
 * An allow-list of schemes decides which addresses may be opened. fromArgument leaves the parsing
 * to readUserAddress and passes the result through isOpenable, so the rule lives in one place.
 */
#include "platform/OpenablePage.h"

#include "platform/web/UserInputUrl.h"

#include <QCoreApplication>
#include <QStringList>

bool OpenablePage::isOpenable(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("file"), QStringLiteral("about")};
    if (!schemes.contains(url.scheme()))
        return false;
    if (url.scheme() == QLatin1String("file"))
        return url.isLocalFile() && !url.toLocalFile().isEmpty();
    if (url.scheme() == QLatin1String("about"))
        return !url.path().isEmpty();
    return !url.host().isEmpty();
}

QUrl OpenablePage::fromArgument(const QString& argument, const QString& workingFolder, QString* problem)
{
    const UserAddress address = readUserAddress(argument, workingFolder);
    if (isOpenable(address.url))
        return address.url;
    // A well-formed address of a refused scheme gets the general message; an unreadable one gets
    // the reader's own reason.
    if (problem)
        *problem = address.url.isValid()
            ? QCoreApplication::translate("OpenablePage", "only web addresses (http, https) and files can be opened")
            : address.problem;
    return {};
}
