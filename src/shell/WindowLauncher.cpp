/*
 * Opens a main window, and closes it or speaks through its MainApp for as long as that window
 * exists.
 */
#include "shell/WindowLauncher.h"

#include "pane/BrowserPane.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"

MainWindow* WindowLauncher::openWindow(MainApp* mainApp, const QUrl& firstPage)
{
    m_window = new MainWindow();
    m_window->setMainApp(mainApp);
    m_window->pane()->setFirstPage(firstPage);
    m_window->show();
    return m_window;
}

void WindowLauncher::closeWindow()
{
    // The QPointer turns null once the window is destroyed, however that came about.
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

void WindowLauncher::say(const QString& text, bool protect)
{
    if (m_window && m_window->mainApp())
        m_window->mainApp()->say(text, protect);
}
