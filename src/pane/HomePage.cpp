#include "pane/HomePage.h"

#include "pane/BrowserPane.h"
#include "pane/EngineSettingsDialog.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"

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
void BrowserPane::startHomePage()
{
    m_addressBox->setEditText(QString());
    switch (m_options->home()) {
    case 0:
        m_browser->navigate(QStringLiteral("about:blank"));
        break;
    case 2:
        m_browser->setHomeUrl(HomePage::engineHomeUrl());
        m_browser->goHome();
        break;
    case 3:
        m_browser->navigate(HomePage::startPageUrl().toString());
        break;
    default:
        m_addressBox->setEditText(m_startingAddress);
        m_browser->navigate(m_startingAddress);
        break;
    }
    m_pageReadTimer->start();
}
