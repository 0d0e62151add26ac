/*
 * Runs the whole application inside a test and drives it through its first open window. The
 * constructor starts the app with a speech backend that writes to a shared log and counts the
 * pages read. The waiting methods compare that count with an earlier value while the event loop
 * runs, and the destructor closes the windows before the app goes.
 */
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "pane/ctlWebBrowser.h"
#include "platform/BrowserControl.h"
#include "platform/RecordingSpeechBackend.h"
#include "platform/SettingsStore.h"
#include "shell/MainApp.h"
#include "shell/frmOrlavo.h"
#include "speech/MSAgent.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

MainWindowHarness::MainWindowHarness() : MainWindowHarness(Options{}) {}

MainWindowHarness::MainWindowHarness(Options options)
    : m_log(std::make_shared<SpeechLog>())
{
    // Must come before the app is created, so that it starts without the stored settings file.
    if (options.clearStore)
        clearStore();
    // The factory holds its own reference to the log, so every backend it makes writes to the one
    // that spoken() reads.
    auto log = m_log;
    m_app = new MainApp([log] { return std::make_unique<RecordingSpeechBackend>(log); });
    m_app->start();
    frmOrlavo* w = window();
    // Connected to the first window's pane only: pages read in other windows don't move the count.
    QObject::connect(w->pane(), &ctlWebBrowser::pageRead, [this, w] {
        ++m_pagesRead;
        m_lastReadAddress = w->pane()->StartingAddress();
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
    for (frmOrlavo* w : m_app->windows())
        w->close();
    // Closed windows delete themselves later; outside a running event loop
    // that has to be asked for, or each test would leave its windows behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_app;
    QApplication::processEvents();
}

frmOrlavo* MainWindowHarness::window() const
{
    const QList<frmOrlavo*> open = m_app->windows();
    return open.isEmpty() ? nullptr : open.first();
}

ctlWebBrowser* MainWindowHarness::pane() const
{
    frmOrlavo* w = window();
    return w ? w->pane() : nullptr;
}

bool MainWindowHarness::enableSpeech()
{
    frmOrlavo* w = window();
    // Speech that is already checked is left alone, but the wait for the engine still applies.
    if (!w->speechChecked())
        w->enableSpeechItem()->trigger();
    return waitFor([this] {
        MSAgent* engine = m_app->gMSAgent();
        return engine && engine->isReady();
    });
}

QStringList MainWindowHarness::spoken() const
{
    return m_log->texts();
}

bool MainWindowHarness::waitForPageRead(int timeoutMs)
{
    // A read that ended before this call doesn't count: with 3 read so far, only a fourth ends the
    // wait.
    const int before = m_pagesRead;
    return waitFor([&] { return m_pagesRead > before; }, timeoutMs);
}

bool MainWindowHarness::typeAddressAndRead(const QString& address, int timeoutMs)
{
    QComboBox* box = pane()->cboAddress();
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->clear();
    // Taken before the keys go out, so a read that ends while they are being delivered still
    // counts.
    const int before = m_pagesRead;
    QTest::keyClicks(box, address);
    QTest::keyClick(box, Qt::Key_Return);
    return waitFor([&] { return m_pagesRead > before; }, timeoutMs);
}


void MainWindowHarness::clearStore()
{
    QFile::remove(SettingsStore::filePath());
}
