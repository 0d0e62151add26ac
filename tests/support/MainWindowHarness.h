#pragma once
#include "SpeechLog.h"
#include "shell/MainApp.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class BrowserPane;
class QWidget;
class MainWindow;
class RecordingVoice;

// Starts a real main window offscreen, bound to a MainApp whose speech goes
// to a recording voice (or the voice given), with an empty settings store
// unless told otherwise.
// Types the address into the pane's address box as a user does (the box's
// text replaced) and presses Enter; does not wait for the page.
void typeAddress(BrowserPane* pane, const QString& address);
// Types the address as typeAddress does and waits until a PDF document has
// been read in the pane (a page read whose address ends in .pdf).
bool typeAddressAndReadPdf(BrowserPane* pane, const QString& address, int timeoutMs = 20000);

class MainWindowHarness {
public:
    struct Options {
        bool clearStore = true;      // start from an empty settings store
        bool waitForFirstPage = true; // wait until the home page has been read
        // Starts as a user who has switched speech off (the store's "Speech"
        // "False"); otherwise a first start, heard from the start.
        bool speechOff = false;
        // The voice each engine speaks through (benchmarks speak through
        // eSpeak NG; the speech log then stays empty); empty: the recording
        // voice behind speech().
        MainApp::VoiceFactory voice;
        // Sets up each recording voice the engine is given (a slow start, ...).
        std::function<void(RecordingVoice&)> voiceSetup;
    };
    MainWindowHarness();
    explicit MainWindowHarness(Options options);
    ~MainWindowHarness();

    MainApp& app() const { return *m_app; }
    MainWindow* window() const;
    BrowserPane* pane() const;
    SpeechLog& speech() const { return *m_log; }
    std::shared_ptr<SpeechLog> speechLog() const { return m_log; }

    // Switches "Enable Speech" on and waits until the engine is ready.
    bool enableSpeech();
    // Texts spoken since the log was last cleared (tags removed).
    QStringList spoken() const;
    // Navigates by typing into the address box and pressing Enter, then
    // waits until that page has been read.
    bool typeAddressAndRead(const QString& address, int timeoutMs = 15000);
    // Moves the focus into the side-bar tree as a user does: Tab from the
    // address box. False when the focus did not arrive.
    bool tabIntoSideBarTree();
    // What these keys, pressed in the side-bar tree, made the window say.
    QStringList spokenForTreeKeys(std::initializer_list<Qt::Key> keys);
    // Waits until the pane has finished reading a page.
    bool waitForPageRead(int timeoutMs = 15000);
    // Presses the key in the widget, the speech log cleared first, and waits
    // until a page has been read (Enter on a link or a tree's shortcut).
    bool pressAndRead(QWidget* widget, Qt::Key key, int timeoutMs = 15000);

    static void clearStore();

private:
    std::shared_ptr<SpeechLog> m_log;
    MainApp* m_app = nullptr;
    int m_pagesRead = 0;
    QString m_lastReadAddress;
};
