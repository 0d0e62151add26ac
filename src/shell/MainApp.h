#pragma once
#include "platform/SpeechBackend.h"
#include "platform/VbBool.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class MSAgent;
class frmOrlavo;
class frmProcess;

// The process-wide application object: opens the first main window, owns
// the speech engine with a use count, switches keyboard echo and forwards
// speech. Every main window of the process is bound to the one MainApp.
class MainApp : public QObject {
    Q_OBJECT
public:
    // Makes the voice each new engine speaks through; empty takes the one
    // the character file names. Tests inject a recording voice here.
    using BackendFactory = std::function<std::unique_ptr<SpeechBackend>()>;

    explicit MainApp(BackendFactory backendFactory = {}, QObject* parent = nullptr);
    ~MainApp() override;

    // Creates the first main window, binds it and shows it.
    void start();

    // Takes one speech use; loads the engine on the first. window is the
    // window asking: the engine binds to the owner window while it is open,
    // otherwise to the asking window.
    void SpeechInit(frmOrlavo* window);
    void SpeechTerminate();
    void KeyBoardEcho(VbBool blnEnable);
    void Say(const QString& strText, bool blnDontShutup);
    MSAgent* gMSAgent() const;

    // Called by a main window from its unload handler.
    void detachWindow(frmOrlavo* window, bool holdsSpeechUse);

    bool SpeechEnabled() const { return m_speechEnabled; }
    int speechUseCount() const { return m_speechUses; }
    frmOrlavo* ownerWindow() const;
    // Every main window bound to this MainApp that is still open.
    QList<frmOrlavo*> windows() const;
    void attachWindow(frmOrlavo* window);

signals:
    void KeyboardEchoStatus(bool blnEnable);
    // The last window has detached: the MainApp is done.
    void lastWindowDetached();

private:
    BackendFactory m_backendFactory;
    bool m_speechEnabled = false;
    std::int16_t m_speechUses = 0;
    std::unique_ptr<MSAgent> m_engine;
    QPointer<frmOrlavo> m_owner;
    QList<QPointer<frmOrlavo>> m_windows;
};
