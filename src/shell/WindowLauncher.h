#pragma once
#include <QPointer>
#include <QString>
#include <QUrl>

class MainApp;
class MainWindow;

// The launcher behind "&New Window": opens one more main window bound to an
// existing MainApp, and can close it again or speak through it.
class WindowLauncher {
public:
    WindowLauncher() = default;
    ~WindowLauncher() = default;   // forgets the window without closing it

    // firstPage, when given, is the page the window opens instead of the
    // home page.
    MainWindow* openWindow(MainApp* mainApp, const QUrl& firstPage = {});
    void closeWindow();
    void say(const QString& text, bool protect);

private:
    QPointer<MainWindow> m_window;
};
