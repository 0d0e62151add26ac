/*
 * Finds the address the home commands open and tells, in the user's language, why the shipped
 * start page cannot be used.
 */
#include "pane/dialogs/HomePage.h"

#include "pane/dialogs/EngineSettingsDialog.h"
#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HomePage)
};
} // namespace

QString HomePage::startPagePath()
{
    return DataFiles::shippedPath(QStringLiteral("start.html"));
}

QUrl HomePage::startPageUrl()
{
    return QUrl::fromLocalFile(startPagePath());
}

QString HomePage::startPageProblem()
{
    return startPageProblem(startPagePath());
}

QString HomePage::startPageProblem(const QString& path)
{
    // isFile() is false for a folder too, so that counts as missing. Opening the file then tests
    // reading for real.
    const QFileInfo info(path);
    if (!info.isFile())
        return Texts::tr("The start page %1 is missing").arg(info.absoluteFilePath());
    if (QFile probe(info.absoluteFilePath()); !probe.open(QIODevice::ReadOnly))
        return Texts::tr("The start page %1 cannot be read").arg(info.absoluteFilePath());
    return {};
}

QUrl HomePage::engineHomeUrl()
{
    const QString stored = EngineSettingsDialog::storedHomeAddress();
    if (!stored.isEmpty()) {
        // Adds a missing scheme, so a bare host name works too; input that gives no valid URL
        // falls through to the start page.
        const QUrl url = QUrl::fromUserInput(stored);
        if (url.isValid())
            return url;
    }
    return startPageUrl();
}
