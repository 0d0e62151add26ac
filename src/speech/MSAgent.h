#pragma once
#include "platform/SpeechBackend.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QAction;

// The speech engine: one per MainApp, created by the first SpeechInit and
// unloaded by the last SpeechTerminate. Start-up runs load, show, greeting,
// then ready; requests before ready are dropped. Say applies the
// interruption rule and composes "\Pit=<pitch>\\Spd=<rate>\<text>".
// While the engine exists its keyboard watch and menu watch are on.
class MSAgent : public QObject {
    Q_OBJECT
public:
    // agentControl: the voice to speak through; null takes the one the
    // character file "quellon.acf" in the application folder names.
    explicit MSAgent(std::unique_ptr<SpeechBackend> agentControl = {}, QObject* parent = nullptr);
    ~MSAgent() override;

    // Starts the start-up sequence. enableSpeechItem is the "Enable Speech"
    // item of an open main window: disabled during start-up, enabled when ready.
    void Load_Init(QAction* enableSpeechItem);
    void Say(const QString& strText, bool blnDontShutup);
    void SetRate(int index);
    void SetPitch(int index);
    int Rate() const;
    int Pitch() const;
    // Cancels current and queued speech (the stop-all for "Speak").
    void stopAll();
    // Ends the engine: watches off, requests forgotten, speech stopped.
    void Unload();
    bool isReady() const;

    // How long start-up may take before it is given up (60 s unless set
    // before Load_Init).
    void setStartupLimit(std::chrono::milliseconds limit);
    // The folder the character file is read from (the application folder
    // unless set before Load_Init).
    void setCharacterFolder(const QString& folder);

    bool blnKeyboardEcho = false;

signals:
    void ready();
    void startupFailed(const QString& description);

private slots:
    void startLoading();
    void onRequestComplete(quint64 request);
    void checkStartupLimit();
    void onKeyDown(int virtualKey);
    void onMenuHighlight(QAction* action);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
