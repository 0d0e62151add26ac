/*
 * Opens main windows for a MainApp and remembers just the latest: a second StartBrowser leaves the
 * earlier window open but out of reach of KillBrowser and Say.
 */
#include "shell/Application.h"

#include "shell/MainApp.h"
#include "shell/frmOrlavo.h"

frmOrlavo* Application::StartBrowser(MainApp* lMainApp)
{
    m_window = new frmOrlavo();
    m_window->setMainApp(lMainApp);
    m_window->show();
    return m_window;
}

void Application::KillBrowser()
{
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

void Application::Say(const QString& strText, bool blnDontShutup)
{
    if (m_window && m_window->mainApp())
        m_window->mainApp()->Say(strText, blnDontShutup);
}
