/*
 * Opens the main windows of the process and carries out the requests they signal, with one speech
 * engine and one history database shared among them. createWindow makes a window and attachWindow
 * wires it up; the window's unloaded signal undoes the wiring and leads to detachWindow. The
 * engine lives by a use count: acquireSpeech loads it on the first use and releaseSpeech unloads
 * it on the last. An engine made anew has to be handed to the windows and given its settings
 * before it starts. Windows are held through QPointer, so a deleted one reads as null.
 */
#include "shell/MainApp.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/HomePage.h"
#include "platform/MessageBox.h"
#include "platform/ScreenReaderStatus.h"
#include "platform/SettingsStore.h"
#include "platform/SpeechSettings.h"
#include "platform/voice/Voice.h"
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "sidebar/favorites/Favorites.h"
#include "sidebar/history/HistoryDatabase.h"
#include "speech/SpeechEngine.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QDir>

#include <limits>

MainApp::MainApp(VoiceFactory voiceFactory, QObject* parent)
    : QObject(parent), m_voiceFactory(std::move(voiceFactory))
{
    // Trouble with the settings file is told once, in a box over a window,
    // from the event loop: a write may fail in the middle of a window's
    // closing, where no box belongs.
    if (StoreProblems* problems = SettingsStore::problems()) {
        connect(problems, &StoreProblems::found, this, [this](const QString& description) {
            // The timer has this object as its context, so a notice still pending when MainApp is
            // destroyed is dropped.
            QTimer::singleShot(0, this, [this, description] { tellStoreProblem(description); });
        });
    }
}

void MainApp::tellStoreProblem(const QString& description)
{
    // The windows are looked up now, not when the problem was found, since the one that was
    // closing may be gone. With none left to carry a box, the text goes to the log.
    const QList<MainWindow*> open = windows();
    if (open.isEmpty()) {
        qWarning("%s", qPrintable(description));
        return;
    }
    MessageBox::stop(open.first(), open.first(), description);
}

// Has to be defined here, where the engine, history and screen reader types are complete; the
// header only declares them, and unique_ptr needs the full types to delete them. The engine is
// unloaded while the other members still exist.
MainApp::~MainApp()
{
    if (m_engine)
        m_engine->unload();
}

// Creates the database on the first call and returns the same one afterwards; MainApp keeps
// ownership. attachWindow calls this, so for the first window the file is opened before that
// window is shown.
HistoryDatabase* MainApp::history()
{
    if (!m_history) {
        m_history = std::make_unique<HistoryDatabase>(HistoryDatabase::defaultPath(),
                                                      HistoryDatabase::storedKeptDays());
        // Connected after construction, so this hears only of a replacement made later. One made
        // while opening is read from openState() below.
        connect(m_history.get(), &HistoryDatabase::replaced, this,
                [this] { tellHistoryNotice(historyNotice(*m_history)); });
        connect(m_history.get(), &HistoryDatabase::cannotWrite, this,
                [this](HistorySql::Hold reason) {
                    if (m_historyWriteTold)
                        return;
                    // Never cleared again: later failures stay silent for the life of this object,
                    // even when their reason differs.
                    m_historyWriteTold = true;
                    tellHistoryNotice(historyWriteNotice(*m_history, reason));
                });
        // Queued, because the first window is still being attached at this point; by the next turn
        // of the event loop it can be told.
        const QString notice = historyNotice(*m_history);
        if (!notice.isEmpty())
            QMetaObject::invokeMethod(this, [this, notice] { tellHistoryNotice(notice); },
                                      Qt::QueuedConnection);
    }
    return m_history.get();
}

QString MainApp::historyNotice(const HistoryDatabase& history)
{
    switch (history.openState()) {
    case HistoryDatabase::OpenState::Opened:
    case HistoryDatabase::OpenState::Waiting:   // told only if it lasts (cannotWrite)
        return {};
    case HistoryDatabase::OpenState::Replaced:
        return tr("The history file was damaged and a new history was started. "
                              "The damaged file was kept as %1")
            .arg(QDir::toNativeSeparators(history.movedAside()));
    case HistoryDatabase::OpenState::Failed:
        break;
    }
    return tr("The history file %1 could not be opened; pages read are not recorded")
        .arg(QDir::toNativeSeparators(history.path()));
}

// Only a lock and a full or failing disk name their cause; the other reasons share the general
// wording at the end.
QString MainApp::historyWriteNotice(const HistoryDatabase& history, HistorySql::Hold reason)
{
    const QString file = QDir::toNativeSeparators(history.path());
    switch (reason) {
    case HistorySql::Hold::Locked:
        return tr("The history file %1 is held by another program; "
                              "pages read are kept and recorded once it lets go")
            .arg(file);
    case HistorySql::Hold::DiskFull:
        return tr("The history file %1 cannot be written: the disk is full or failing; "
                              "pages read are kept and recorded once it can be")
            .arg(file);
    case HistorySql::Hold::NotWritable:
    case HistorySql::Hold::None:
        break;
    }
    return tr("The history file %1 cannot be written; "
                          "pages read are kept and recorded once it can be")
        .arg(file);
}

void MainApp::tellHistoryNotice(const QString& notice)
{
    // The window the user is in hears it; another window would speak it
    // twice through the one voice.
    MainWindow* shown = qobject_cast<MainWindow*>(QApplication::activeWindow());
    // A dialog or a window not bound here does not count as the user's window. The owner comes
    // next, then the first open window; value(0) is null on an empty list, and the notice is then
    // dropped.
    if (!shown || !m_windows.contains(shown))
        shown = m_owner ? m_owner.data() : windows().value(0);
    if (shown)
        shown->pane()->tell(notice);
}

void MainApp::start(const QUrl& firstPage)
{
    // A new user finds a few shortcuts in Favorites, the start page among them.
    Favorites::ensureFolder(Favorites::defaultFolder(), HomePage::startPageUrl());
    createWindow(firstPage, true);
}

// A window opened this way never becomes the owner; only start() names one.
MainWindow* MainApp::openWindow(const QUrl& firstPage)
{
    return createWindow(firstPage, false);
}

MainWindow* MainApp::createWindow(const QUrl& firstPage, bool owner)
{
    auto* window = new MainWindow();
    // The owner is known before the window shows: its load may start speech.
    if (owner)
        m_owner = window;
    // Attached before show(), so that what the window requests while loading finds its connections
    // in place.
    attachWindow(window);
    window->pane()->setFirstPage(firstPage);
    window->show();
    return window;
}

// Activation is requested window by window, so the last page's window is the last to ask for it.
void MainApp::openPages(const QList<QUrl>& pages)
{
    for (const QUrl& page : pages) {
        MainWindow* window = openWindow(page);
        window->raise();
        window->activateWindow();
    }
}

void MainApp::attachWindow(MainWindow* window)
{
    // Attaching twice would double the connections, and one switch of speech would then take two
    // uses.
    if (m_windows.contains(window))
        return;
    m_windows.append(window);
    window->pane()->setHistory(history());
    // Null while no window uses speech; acquireSpeech hands the engine round once it is made.
    window->setSpeechEngine(m_engine.get());
    connect(this, &MainApp::keyboardEchoChanged, window, &MainWindow::showKeyboardEcho);
    connect(window, &MainWindow::newWindowRequested, this, [this] { openWindow(); });
    connect(window, &MainWindow::speechSwitched, this,
            [this, window](bool on, bool echo) { switchSpeech(window, on, echo); });
    connect(window, &MainWindow::keyboardEchoSwitched, this, &MainApp::setKeyboardEcho);
    // Settings such as volume reach the running engine directly; only a different voice needs the
    // engine made again.
    connect(window, &MainWindow::speechSettingsChanged, this, [this](bool newVoice) {
        applySpeechSettings();
        if (newVoice)
            reloadVoice();
    });
    // The window is the context of the wait, so closing it for good cancels the answer. The notice
    // is passed as a function, so its single use is spent only if decideSpeech calls it.
    connect(window, &MainWindow::speechDecisionNeeded, this, [this, window] {
        whenScreenReaderKnown(window, [this, window](bool screenReader) {
            window->decideSpeech(screenReader, [this] { return takeScreenReaderNotice(); });
        });
    });
    connect(window, &MainWindow::closeAllRequested, this, [this, window] { closeOthers(window); });
    connect(window, &MainWindow::aboutRequested, this, [this, window] {
        AboutBox* about = AboutBox::instance();
        about->setMainApp(this);
        about->show(window);
    });
    // Both directions are disconnected first, so that nothing done while detaching, nor a late
    // signal from the window, comes back through these connections.
    connect(window, &MainWindow::unloaded, this, [this, window](bool heldSpeech) {
        disconnect(window, nullptr, this, nullptr);
        disconnect(this, nullptr, window, nullptr);
        detachWindow(window, heldSpeech);
    });
}

// Each window switching speech on takes one use. The count is 1 only after the use that loaded the
// engine; a second window makes it 2 and leaves the shared rate and pitch alone. A negative
// position leaves the engine's own value.
void MainApp::switchSpeech(MainWindow* window, bool on, bool keyboardEcho)
{
    if (!on) {
        releaseSpeech();
        return;
    }
    acquireSpeech(window);
    setKeyboardEcho(keyboardEcho);
    // A newly loaded engine speaks at the rate and pitch the window's menus
    // show, not at its built-in default: the user chose them.
    if (m_engine && m_speechUses == 1) {
        const int rate = window->checkedPosition(MainMenu::Group::Rate);
        const int pitch = window->checkedPosition(MainMenu::Group::Pitch);
        if (rate >= 0)
            m_engine->setRate(rate);
        if (pitch >= 0)
            m_engine->setPitch(pitch);
    }
}

void MainApp::closeOthers(MainWindow* window)
{
    // A copy made of QPointers, because closing a window can change m_windows and may delete
    // windows still to be visited.
    QList<QPointer<MainWindow>> open;
    for (MainWindow* w : windows()) {
        if (w != window)
            open.append(w);
    }
    for (const QPointer<MainWindow>& w : open) {
        if (w)
            w->close();
    }
}

void MainApp::shareEngine()
{
    for (MainWindow* w : windows())
        w->setSpeechEngine(m_engine.get());
}

// Skips entries whose window has been deleted but not yet removed from the list, so callers get no
// null pointers.
QList<MainWindow*> MainApp::windows() const
{
    QList<MainWindow*> open;
    for (const auto& w : m_windows) {
        if (w)
            open.append(w);
    }
    return open;
}

void MainApp::acquireSpeech(MainWindow* window)
{
    // The count has 16 bits, so at 32767 a further use is refused before the increment could
    // overflow.
    if (m_speechUses == std::numeric_limits<std::int16_t>::max()) {
        MessageBox::stop(window, window, tr("SpeechInit Error: Overflow"));
        return;
    }
    ++m_speechUses;
    if (m_speechEnabled)
        return;
    m_speechEnabled = true;
    // Windows get the pointer and the engine its stored settings before the start, so start-up
    // speech already follows them.
    m_engine = makeEngine();
    shareEngine();
    applySpeechSettings();
    // The engine is bound to a window that is open: the owner window while
    // it lives, otherwise the window asking for speech.
    startEngine(m_owner ? m_owner.data() : window);
}

void MainApp::startEngine(MainWindow* bound)
{
    // The bound window's Enable Speech item follows the start-up, and a
    // start-up given up is told in a box over it (from the event loop: the
    // engine may be gone by the time the box is answered, and so may the
    // window). An engine that did not start has nothing to speak it with.
    QPointer<MainWindow> window = bound;
    // The window is captured as a QPointer because the engine is shared and can outlive the window
    // it was bound to.
    connect(m_engine.get(), &SpeechEngine::speechSwitchUsable, this, [window](bool usable) {
        if (window && window->enableSpeechItem())
            window->enableSpeechItem()->setEnabled(usable);
    });
    connect(m_engine.get(), &SpeechEngine::startupFailed, this,
            [window](const QString& description) {
                auto report = [window, description] {
                    MessageBox::stop(window, nullptr, description);
                };
                if (window)
                    QTimer::singleShot(0, window, report);
                else
                    QTimer::singleShot(0, qApp, report);
            });
    // Started last, since a signal emitted during start() would be missed without the connections
    // above.
    m_engine->start();
}

// An injected factory takes precedence. Otherwise the stored choice is set before the voice is
// moved into the engine, which then owns it.
std::unique_ptr<SpeechEngine> MainApp::makeEngine()
{
    if (m_voiceFactory)
        return std::make_unique<SpeechEngine>(m_voiceFactory());
    auto voice = std::make_unique<Voice>();
    voice->setChoice(SpeechSettings::backend(), SpeechSettings::voiceName());
    return std::make_unique<SpeechEngine>(std::move(voice));
}

// Without an engine nothing is lost: the values are stored, and acquireSpeech applies them when it
// loads one.
void MainApp::applySpeechSettings()
{
    if (!m_engine)
        return;
    m_engine->setPunctuation(SpeechSettings::punctuation());
    m_engine->setVolume(SpeechSettings::volume());
    m_engine->keyEchoMode =
        SpeechSettings::keyEchoSaysKeyNames() ? KeyEchoMode::KeyNames : KeyEchoMode::Characters;
}

// Swaps the engine without touching the use count, so windows that hold a use keep it.
void MainApp::reloadVoice()
{
    if (!m_engine)
        return;
    // Read before unloading, as the values live only in the old engine. They go back through
    // setRateValue and setPitchValue, not through the setters that switchSpeech feeds with menu
    // positions.
    const int rate = m_engine->rate();
    const int pitch = m_engine->pitch();
    const bool echo = m_engine->keyboardEcho;
    m_engine->unload();
    // The assignment destroys the old engine, so the windows must be given the new pointer at
    // once.
    m_engine = makeEngine();
    shareEngine();
    applySpeechSettings();
    m_engine->setRateValue(rate);
    m_engine->setPitchValue(pitch);
    m_engine->keyboardEcho = echo;
    startEngine(m_owner ? m_owner.data() : windows().value(0));
}

// With two windows speaking, the first release takes the count from 2 to 1 and the engine stays;
// the second reaches 0 and unloads it.
void MainApp::releaseSpeech()
{
    --m_speechUses;
    if (m_speechUses != 0 || !m_speechEnabled)
        return;
    m_speechEnabled = false;
    if (m_engine) {
        m_engine->unload();
        m_engine.reset();
    }
}

// Echo belongs to the shared engine, so the signal passes the new state to every attached window.
// switchSpeech acquires speech before calling this, because without an engine it ends in the box.
void MainApp::setKeyboardEcho(bool enabled)
{
    if (!m_engine) {
        MessageBox::stop(m_owner, m_owner.data(),
                         tr("KeyBoardEcho Error: Object variable or With block variable not set"));
        return;
    }
    const bool on = enabled;
    m_engine->keyboardEcho = on;
    emit keyboardEchoChanged(on);
}

// Text is dropped silently while speech is off; nothing is kept for later.
void MainApp::say(const QString& text, bool protect)
{
    if (m_engine && m_speechEnabled)
        m_engine->say(text, protect);
}

void MainApp::whenScreenReaderKnown(QObject* context, std::function<void(bool)> then)
{
    if (!m_screenReader)
        m_screenReader = std::make_unique<ScreenReaderStatus>();
    if (m_screenReader->isKnown()) {
        const bool enabled = m_screenReader->screenReaderEnabled();
        // Queued even though the answer is known, so the caller finishes before then() runs, and a
        // context destroyed meanwhile cancels the call.
        QMetaObject::invokeMethod(context, [then, enabled] { then(enabled); }, Qt::QueuedConnection);
        return;
    }
    // A one-shot connection: each waiter hears the answer once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_screenReader.get(), &ScreenReaderStatus::known, context,
                          [connection, then](bool enabled) {
                              QObject::disconnect(*connection);
                              then(enabled);
                          });
    // Asked only after connecting, so an answer that comes during the call still reaches the
    // waiter.
    m_screenReader->ask();
}

// exchange returns the old flag: the first call sees false and returns true, later ones see true
// and return false.
bool MainApp::takeScreenReaderNotice()
{
    return !std::exchange(m_screenReaderNoticeGiven, true);
}

// Null once the first window has detached, as no other window takes its place.
MainWindow* MainApp::ownerWindow() const
{
    return m_owner;
}

SpeechEngine* MainApp::engine() const
{
    return m_engine.get();
}

// The speech use goes back first, while the window is still listed. The signal comes last because
// MainApp may be ended in answer to it.
void MainApp::detachWindow(MainWindow* window, bool holdsSpeechUse)
{
    if (holdsSpeechUse)
        releaseSpeech();
    if (window == m_owner)
        m_owner = nullptr;
    m_windows.removeAll(window);
    // Also drops entries whose window was deleted without detaching; they would keep the list from
    // ever becoming empty.
    m_windows.removeAll(nullptr);
    if (m_windows.isEmpty())
        emit lastWindowDetached();
}
