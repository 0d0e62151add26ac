#pragma once
#include "platform/voice/SpeechBackend.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class HistoryDatabase;
namespace HistorySql {
enum class Hold;
}
class ScreenReaderStatus;
class MainWindow;
class ProcessMarker;
class SpeechEngine;

// The process-wide application object: opens the main windows and acts on
// what they ask, owns the speech engine with a use count and hands it to
// every window, switches keyboard echo and forwards speech. It also owns the one history database every window records
// into. Every main window of the process is bound to the one MainApp.
class MainApp : public QObject {
    Q_OBJECT
public:
    // Makes the voice each new engine speaks through; empty takes the one
    // the character file names. Tests inject a recording voice here.
    using VoiceFactory = std::function<std::unique_ptr<SpeechBackend>()>;

    explicit MainApp(VoiceFactory voiceFactory = {}, QObject* parent = nullptr);
    ~MainApp() override;

    // Creates the first main window, binds it and shows it. firstPage, when
    // given, is the page it opens instead of the home page.
    void start(const QUrl& firstPage = {});
    // Opens one more window, bound to this MainApp and shown; firstPage as
    // for start().
    MainWindow* openWindow(const QUrl& firstPage = {});
    // Opens each page in a new window of its own (pages handed over by a
    // later start of the program).
    void openPages(const QList<QUrl>& pages);

    // Takes one speech use; loads the engine on the first. window is the
    // window asking: the engine binds to the owner window while it is open,
    // otherwise to the asking window.
    void acquireSpeech(MainWindow* window);
    void releaseSpeech();
    void setKeyboardEcho(bool enabled);
    // Gives the engine the stored speech settings beyond rate and pitch
    // (punctuation, volume, what key echo says).
    void applySpeechSettings();
    // Loads the voice again with the stored backend and voice choice: the
    // engine starts anew (and greets) with its settings as they were.
    void reloadVoice();
    void say(const QString& text, bool protect);
    SpeechEngine* engine() const;


    // Calls then(screenReaderEnabled), from the event loop, once the desktop
    // has said whether a screen reader runs (asked at the first call, once
    // per process, within half a second); context ends the wait.
    void whenScreenReaderKnown(QObject* context, std::function<void(bool)> then);
    // True the first time only: the notice that our own voice is off while
    // a screen reader runs is given once per process.
    bool takeScreenReaderNotice();

    bool speechEnabled() const { return m_speechEnabled; }
    int speechUseCount() const { return m_speechUses; }
    MainWindow* ownerWindow() const;
    // Every main window bound to this MainApp that is still open.
    QList<MainWindow*> windows() const;
    // Binds a window: its history, its engine, its requests.
    void attachWindow(MainWindow* window);

    // The history of pages read, opened at its first use with the days the
    // "HistoryDays" setting keeps. A file found damaged is moved aside and
    // the user told, in the window in front.
    HistoryDatabase* history();
    // What the user is told about the history file: a damaged one replaced,
    // or none that could be opened; empty when all is well.
    static QString historyNotice(const HistoryDatabase& history);
    // What the user is told, once a session, when visits cannot be written.
    static QString historyWriteNotice(const HistoryDatabase& history, HistorySql::Hold reason);

signals:
    void keyboardEchoChanged(bool enabled);
    // The last window has detached: the MainApp is done.
    void lastWindowDetached();

private:
    MainWindow* createWindow(const QUrl& firstPage, bool owner);
    // A window's "Enable Speech" switched: a speech use taken or given back.
    void switchSpeech(MainWindow* window, bool on, bool keyboardEcho);
    // Ctrl+Q in a window: every other window closes as its own close does.
    void closeOthers(MainWindow* window);
    // A window has gone: its speech use given back.
    void detachWindow(MainWindow* window, bool holdsSpeechUse);
    // Every window is given the engine as it is now.
    void shareEngine();
    std::unique_ptr<SpeechEngine> makeEngine();
    // Starts the engine made, bound to a window (none: no window is open).
    void startEngine(MainWindow* bound);
    void tellStoreProblem(const QString& description);
    void tellHistoryNotice(const QString& notice);

    VoiceFactory m_voiceFactory;
    bool m_speechEnabled = false;
    std::int16_t m_speechUses = 0;
    std::unique_ptr<SpeechEngine> m_engine;
    QPointer<MainWindow> m_owner;
    QList<QPointer<MainWindow>> m_windows;
    std::unique_ptr<HistoryDatabase> m_history;
    bool m_historyWriteTold = false;
    std::unique_ptr<ScreenReaderStatus> m_screenReader;
    bool m_screenReaderNoticeGiven = false;
};
