#pragma once
#include <QString>
#include <QUrl>

class QWebEngineLoadingInfo;

// Why a page could not be opened, in the words the user hears as the
// page's title: "Cannot open http://example.org/: no such site". The
// engine's own error page says it only in its text.
namespace LoadFailure {
// The sentence for a failed load; empty for a load that did not fail, or
// one the user stopped.
QString sentence(const QWebEngineLoadingInfo& info);
// The same from the engine's error code (its network error numbers) and text.
QString sentence(const QUrl& address, int errorCode, const QString& errorText);
}
