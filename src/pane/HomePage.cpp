/*
 * Builds the local path and file URL of the start page and picks the engine's home address,
 * falling back to that page.
 */
#include "pane/HomePage.h"

#include "pane/EngineSettingsDialog.h"
#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <QDir>

QString HomePage::startPagePath()
{
    return DataFiles::shippedPath(QStringLiteral("start.html"));
}

QUrl HomePage::startPageUrl()
{
    return QUrl::fromLocalFile(startPagePath());
}

QUrl HomePage::engineHomeUrl()
{
    const QString stored = EngineSettingsDialog::storedHomeAddress();
    if (!stored.isEmpty()) {
        // Accepts a bare host name too, adding the scheme.
        const QUrl url = QUrl::fromUserInput(stored);
        if (url.isValid())
            return url;
    }
    return startPageUrl();
}
