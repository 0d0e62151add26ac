/*
 * Runs the real application for a test and drives it through key presses and menu actions, as a
 * user would. The constructor prepares the settings store, starts the app with a chosen voice and
 * counts the pages read in the first window's pane. The waiting methods compare that count with
 * its value before their action, while spoken text is collected in a log shared with the recording
 * voices. The destructor closes the windows before it deletes the app.
 */
#include "MainWindowHarness.h"
#include "PaneParts.h"
#include "WaitFor.h"

#include "RecordingVoice.h"
#include "pane/BrowserPane.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>

MainWindowHarness::MainWindowHarness() : MainWindowHarness(Options{}) {}

MainWindowHarness::MainWindowHarness(Options options)
    : m_log(std::make_shared<SpeechLog>())
{
    // The store is settled before the app is created, and cleared before speech is switched off,
    // or clearing would remove that setting again.
    if (options.clearStore)
        clearStore();
    if (options.speechOff)
        SettingsStore::write(Store::kTitle, Store::kSettings, Store::kSpeech, QStringLiteral("False"));
    auto log = m_log;
    MainApp::VoiceFactory voice = options.voice;
    if (!voice) {
        auto setup = options.voiceSetup;
        // The log and setup are captured by value, so the factory does not depend on this
        // constructor's locals when an engine asks for a voice later.
        voice = [log, setup] {
            auto recording = std::make_unique<RecordingVoice>(log);
            if (setup)
                setup(*recording);
            return recording;
        };
    }
    m_app = new MainApp(voice);
    m_app->start();
    MainWindow* w = window();
    // Connected after start(), so only pages read from here on are counted. The lambda uses this
    // harness, which therefore has to outlive the window.
    QObject::connect(w->pane(), &BrowserPane::pageRead, [this, w] {
        ++m_pagesRead;
        m_lastReadAddress = w->pane()->startingAddress();
    });
    static_cast<void>(QTest::qWaitForWindowExposed(w));
    if (options.waitForFirstPage) {
        // The first tick may read the empty page before the home page's load
        // has begun; the home page is read again when its load ends.
        waitFor([this] { return !m_lastReadAddress.isEmpty()
                                && !m_lastReadAddress.startsWith(QLatin1String("about")); },
                20000);
    }
}

MainWindowHarness::~MainWindowHarness()
{
    for (MainWindow* w : m_app->windows())
        w->close();
    // Closed windows delete themselves later; outside a running event loop
    // that has to be asked for, or each test would leave its windows behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_app;
    QApplication::processEvents();
}

MainWindow* MainWindowHarness::window() const
{
    // The first open window, so after that one closes the next in the list takes its place; null
    // when none is open.
    const QList<MainWindow*> open = m_app->windows();
    return open.isEmpty() ? nullptr : open.first();
}

BrowserPane* MainWindowHarness::pane() const
{
    MainWindow* w = window();
    return w ? w->pane() : nullptr;
}

bool MainWindowHarness::enableSpeech()
{
    MainWindow* w = window();
    // The menu item is a toggle: triggering it while speech is on would switch it off.
    if (!w->speechChecked())
        w->enableSpeechItem()->trigger();
    return waitFor([this] {
        SpeechEngine* engine = m_app->engine();
        return engine && engine->isReady();
    });
}

QStringList MainWindowHarness::spoken() const
{
    return m_log->texts();
}

bool MainWindowHarness::waitForPageRead(int timeoutMs)
{
    // Only a read that ends after this call counts; for a read set off by a key, pressAndRead
    // takes the count before the key is sent.
    const int before = m_pagesRead;
    return waitFor([&] { return m_pagesRead > before; }, timeoutMs);
}

bool MainWindowHarness::pressAndRead(QWidget* widget, Qt::Key key, int timeoutMs)
{
    speech().clear();
    // Taken before the key is sent, so a page read while the key is still being handled counts
    // too. With 3 pages read before, the wait ends at the fourth.
    const int before = m_pagesRead;
    QTest::keyClick(widget, key);
    return waitFor([&] { return m_pagesRead > before; }, timeoutMs);
}

void typeAddress(BrowserPane* pane, const QString& address)
{
    QComboBox* box = parts(pane).addressBox();
    box->setFocus(Qt::OtherFocusReason);
    // Typed keys are inserted into the text already there, so the old address has to go first.
    box->lineEdit()->clear();
    QTest::keyClicks(box, address);
    QTest::keyClick(box, Qt::Key_Return);
}

bool typeAddressAndReadPdf(BrowserPane* pane, const QString& address, int timeoutMs)
{
    int reads = 0;
    // Pages read under another address, such as one still finishing when the typing starts, do not
    // count.
    auto counting = QObject::connect(pane, &BrowserPane::pageRead, [&] {
        if (parts(pane).browser()->locationUrl().endsWith(QStringLiteral(".pdf")))
            ++reads;
    });
    typeAddress(pane, address);
    const bool read = waitFor([&] { return reads > 0; }, timeoutMs);
    // The lambda refers to the local counter, so the connection must not outlast this call.
    QObject::disconnect(counting);
    return read;
}

bool MainWindowHarness::typeAddressAndRead(const QString& address, int timeoutMs)
{
    const int before = m_pagesRead;
    typeAddress(pane(), address);
    return waitFor([&] { return m_pagesRead > before; }, timeoutMs);
}


void MainWindowHarness::clearStore()
{
    // Does nothing when there is no file yet; the result is ignored.
    QFile::remove(SettingsStore::filePath());
}

bool MainWindowHarness::tabIntoSideBarTree()
{
    QComboBox* address = parts(pane()).addressBox();
    QTreeWidget* tree = parts(pane()).sideBarTree();
    address->setFocus(Qt::OtherFocusReason);
    // Tab moves on from the widget that has the focus, so the address box must have it first. Each
    // wait may take up to 3 seconds.
    if (!waitFor([&] { return address->hasFocus(); }, 3000))
        return false;
    QTest::keyClick(address, Qt::Key_Tab);
    return waitFor([&] { return tree->hasFocus(); }, 3000);
}

QStringList MainWindowHarness::spokenForTreeKeys(std::initializer_list<Qt::Key> keys)
{
    // Clearing first leaves only what the keys caused. Nothing is waited for after the last key,
    // so speech logged later is not in the result.
    speech().clear();
    for (Qt::Key key : keys)
        QTest::keyClick(parts(pane()).sideBarTree(), key);
    return spoken();
}
