#include "platform/web/LoadFailure.h"

#include <QWebEngineLoadingInfo>

QString LoadFailure::sentence(const QWebEngineLoadingInfo& info)
{
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus
        || info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain
        || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return {};
    return sentence(info.url(), info.errorCode(), info.errorString());
}

QString LoadFailure::sentence(const QUrl& address, int errorCode, const QString& errorText)
{
    // The engine's network error numbers that a user meets most.
    QString reason;
    switch (errorCode) {
    case -3: return {};   // aborted: the user or a newer load stopped it
    case -6: reason = QStringLiteral("file not found"); break;
    case -7: case -118: reason = QStringLiteral("the connection timed out"); break;
    case -10: reason = QStringLiteral("access denied"); break;
    case -100: case -101: reason = QStringLiteral("the connection was closed"); break;
    case -102: reason = QStringLiteral("connection refused"); break;
    case -105: case -137: reason = QStringLiteral("no such site"); break;
    case -106: reason = QStringLiteral("no network connection"); break;
    case -109: reason = QStringLiteral("the address cannot be reached"); break;
    case -200: case -201: case -202: reason = QStringLiteral("the site's certificate is not valid"); break;
    default:
        reason = errorText.isEmpty() ? QStringLiteral("the page could not be loaded") : errorText;
        break;
    }
    return QStringLiteral("Cannot open %1: %2").arg(address.toDisplayString(), reason);
}
