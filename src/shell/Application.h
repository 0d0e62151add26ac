#pragma once
#include <QPointer>
#include <QString>

class MainApp;
class frmOrlavo;

// The launcher behind "&New Window": opens one more main window bound to an
// existing MainApp, and can close it again or speak through it.
class Application {
public:
    Application() = default;
    ~Application() = default;   // forgets the window without closing it

    frmOrlavo* StartBrowser(MainApp* lMainApp);
    void KillBrowser();
    void Say(const QString& strText, bool blnDontShutup);

private:
    QPointer<frmOrlavo> m_window;
};
