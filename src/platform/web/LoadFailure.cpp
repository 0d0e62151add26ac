#include "platform/web/LoadFailure.h"

#include <QCoreApplication>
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
    case -6: reason = QCoreApplication::translate("LoadFailure", "file not found"); break;
    case -7: case -118: reason = QCoreApplication::translate("LoadFailure", "the connection timed out"); break;
    case -10: reason = QCoreApplication::translate("LoadFailure", "access denied"); break;
    case -100: case -101: reason = QCoreApplication::translate("LoadFailure", "the connection was closed"); break;
    case -102: reason = QCoreApplication::translate("LoadFailure", "connection refused"); break;
    case -105: case -137: reason = QCoreApplication::translate("LoadFailure", "no such site"); break;
    case -106: reason = QCoreApplication::translate("LoadFailure", "no network connection"); break;
    case -109: reason = QCoreApplication::translate("LoadFailure", "the address cannot be reached"); break;
    case -200: case -201: case -202: reason = QCoreApplication::translate("LoadFailure", "the site's certificate is not valid"); break;
    default:
        reason = errorText.isEmpty() ? QCoreApplication::translate("LoadFailure", "the page could not be loaded")
                                     : errorText;
        break;
    }
    return QCoreApplication::translate("LoadFailure", "Cannot open %1: %2").arg(address.toDisplayString(), reason);
}
