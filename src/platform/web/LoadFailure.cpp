/*
 * Builds the translated sentence for a failed load from its address and reason. The first overload
 * sorts out loads that have nothing to tell here and passes the others to the second, which picks
 * a phrase by error code. Phrases are only marked in the switch and translated at the end.
 */
#include "platform/web/LoadFailure.h"

#include <QCoreApplication>
#include <QWebEngineLoadingInfo>

QString LoadFailure::sentence(const QWebEngineLoadingInfo& info)
{
    // An HTTP error status means that a server did answer, so it gets no sentence.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus
        || info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain
        || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return {};
    return sentence(info.url(), info.errorCode(), info.errorString());
}

QString LoadFailure::sentence(const QUrl& address, int errorCode, const QString& errorText)
{
    // The engine's network error numbers that a user meets most.
    const char* reason = nullptr;
    switch (errorCode) {
    case -3: return {};   // aborted: the user or a newer load stopped it
    case -6: reason = QT_TRANSLATE_NOOP("LoadFailure", "file not found"); break;
    case -7: case -118: reason = QT_TRANSLATE_NOOP("LoadFailure", "the connection timed out"); break;
    case -10: reason = QT_TRANSLATE_NOOP("LoadFailure", "access denied"); break;
    case -100: case -101: reason = QT_TRANSLATE_NOOP("LoadFailure", "the connection was closed"); break;
    case -102: reason = QT_TRANSLATE_NOOP("LoadFailure", "connection refused"); break;
    case -105: case -137: reason = QT_TRANSLATE_NOOP("LoadFailure", "no such site"); break;
    case -106: reason = QT_TRANSLATE_NOOP("LoadFailure", "no network connection"); break;
    case -109: reason = QT_TRANSLATE_NOOP("LoadFailure", "the address cannot be reached"); break;
    case -200: case -201: case -202:
        reason = QT_TRANSLATE_NOOP("LoadFailure", "the site's certificate is not valid");
        break;
    default:
        // For other codes reason stays null and the engine's own text is used, unless that is
        // empty.
        if (errorText.isEmpty())
            reason = QT_TRANSLATE_NOOP("LoadFailure", "the page could not be loaded");
        break;
    }
    // One arg() call fills both places in a single pass, so a "%2F" in the address is not taken
    // for the place of the reason.
    return QCoreApplication::translate("LoadFailure", "Cannot open %1: %2")
        .arg(address.toDisplayString(),
             reason ? QCoreApplication::translate("LoadFailure", reason) : errorText);
}
