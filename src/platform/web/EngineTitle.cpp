/*
 * Gives the engine's title, cut to kMaxTitle, or nothing when the address ends with it.
 */
#include "platform/web/EngineTitle.h"

#include "platform/web/SnapshotJson.h"

#include <QUrl>
#include <QWebEnginePage>

QString engineTitle(const QWebEnginePage& page)
{
    const QString title = page.title().left(SnapshotJson::kMaxTitle);
    return page.url().toString().endsWith(title) ? QString() : title;
}
