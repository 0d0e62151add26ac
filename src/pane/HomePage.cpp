#include "pane/HomePage.h"

#include "pane/PaneOptions.h"
#include "pane/ctlWebBrowser.h"
#include "platform/BrowserControl.h"
#include "shell/EngineSettingsDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

QString HomePage::startPagePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("start.html"));
}

QUrl HomePage::startPageUrl()
{
    return QUrl::fromLocalFile(startPagePath());
}

QUrl HomePage::engineHomeUrl()
{
    const QString stored = EngineSettingsDialog::storedHomeAddress();
    if (!stored.isEmpty()) {
        const QUrl url = QUrl::fromUserInput(stored);
        if (url.isValid())
            return url;
    }
    return startPageUrl();
}

// Opens the page the home choice names. Each step runs whatever the previous
// one did; a navigation that cannot start (an empty last address on a first
// start) simply leaves the current page for the timer to read.
void ctlWebBrowser::startHomePage()
{
    m_address->setEditText(QString());
    switch (m_options->home()) {
    case 0:
        m_browser->Navigate2(QStringLiteral("about:blank"));
        break;
    case 2:
        m_browser->setHomeUrl(HomePage::engineHomeUrl());
        m_browser->GoHome();
        break;
    case 3:
        m_browser->Navigate2(HomePage::startPageUrl().toString());
        break;
    default:
        m_address->setEditText(m_startingAddress);
        m_browser->Navigate2(m_startingAddress);
        break;
    }
    m_timer->start();
}
