#include "platform/web/LocalAddressRule.h"

bool LocalAddressRule::isLocal(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc"))
        return true;
    if (scheme == QLatin1String("view-source"))
        return isLocal(QUrl(address.path()));
    return false;
}

bool LocalAddressRule::mayOpen(const QUrl& page, const QUrl& target)
{
    return !isLocal(target) || isLocal(page);
}
