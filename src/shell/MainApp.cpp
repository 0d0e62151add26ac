#include "shell/MainApp.h"

#include "platform/MessageBox.h"
#include "shell/frmOrlavo.h"
#include "speech/MSAgent.h"

#include <limits>

MainApp::MainApp(BackendFactory backendFactory, QObject* parent)
    : QObject(parent), m_backendFactory(std::move(backendFactory))
{
}

MainApp::~MainApp()
{
    if (m_engine)
        m_engine->Unload();
}

void MainApp::start()
{
    auto* window = new frmOrlavo();
    m_owner = window;
    window->setMainApp(this);
    window->show();
}

void MainApp::attachWindow(frmOrlavo* window)
{
    if (!m_windows.contains(window))
        m_windows.append(window);
}

QList<frmOrlavo*> MainApp::windows() const
{
    QList<frmOrlavo*> open;
    for (const auto& w : m_windows) {
        if (w)
            open.append(w);
    }
    return open;
}

void MainApp::SpeechInit(frmOrlavo* window)
{
    if (m_speechUses == std::numeric_limits<std::int16_t>::max()) {
        MessageBox::stop(window, QStringLiteral("SpeechInit Error: Overflow"));
        return;
    }
    ++m_speechUses;
    if (m_speechEnabled)
        return;
    m_speechEnabled = true;
    m_engine = std::make_unique<MSAgent>(m_backendFactory ? m_backendFactory() : nullptr);
    // The engine is bound to a window that is open: the owner window while
    // it lives, otherwise the window asking for speech.
    frmOrlavo* bound = m_owner ? m_owner.data() : window;
    m_engine->Load_Init(bound ? bound->enableSpeechItem() : nullptr);
}

void MainApp::SpeechTerminate()
{
    --m_speechUses;
    if (m_speechUses != 0 || !m_speechEnabled)
        return;
    m_speechEnabled = false;
    if (m_engine) {
        m_engine->Unload();
        m_engine.reset();
    }
}

void MainApp::KeyBoardEcho(VbBool blnEnable)
{
    if (!m_engine) {
        MessageBox::stop(m_owner,
                         QStringLiteral("KeyBoardEcho Error: Object variable or With block variable not set"));
        return;
    }
    const bool on = isVbTrue(blnEnable);
    m_engine->blnKeyboardEcho = on;
    emit KeyboardEchoStatus(on);
}

void MainApp::Say(const QString& strText, bool blnDontShutup)
{
    if (m_engine && m_speechEnabled)
        m_engine->Say(strText, blnDontShutup);
}

frmOrlavo* MainApp::ownerWindow() const
{
    return m_owner;
}

MSAgent* MainApp::gMSAgent() const
{
    return m_engine.get();
}

void MainApp::detachWindow(frmOrlavo* window, bool holdsSpeechUse)
{
    if (holdsSpeechUse)
        SpeechTerminate();
    if (window == m_owner)
        m_owner = nullptr;
    m_windows.removeAll(window);
    m_windows.removeAll(nullptr);
    if (m_windows.isEmpty())
        emit lastWindowDetached();
}
