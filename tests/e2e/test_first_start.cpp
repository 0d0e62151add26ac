// End-to-end: what a first start (no speech choice stored) sounds like, with
// and without a desktop screen reader, on a session bus of the test's own
// where the test plays the accessibility bus and the notification service.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/ScreenReaderStatus.h"
#include "platform/SettingsStore.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

const QString kGreeting = QStringLiteral("Hello, welcome to Orlavo 2000");

// The accessibility bus's status object, as at-spi's bus launcher has it.
class AccessibilityStatus : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)
public:
    explicit AccessibilityStatus(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    bool screenReaderEnabled() const { return enabled; }
    bool enabled = false;
};

// The desktop's notification service: keeps every notice's body.
class NotificationService : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationService(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    QStringList bodies;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        bodies << body;
        return uint(bodies.size());
    }
};

// Takes every call and never answers: a bus launcher that hangs.
class SilentObject : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

// A session bus of the test program's own, with the desktop's two services.
class PrivateDesktopBus {
public:
    PrivateDesktopBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            return;
        QByteArray address;
        QElapsedTimer clock;
        clock.start();
        while (!address.contains('\n') && clock.elapsed() < 5000 && m_daemon.waitForReadyRead(100))
            address += m_daemon.readAllStandardOutput();
        m_address = QString::fromUtf8(address).trimmed();
        if (m_address.isEmpty())
            return;
        // The program's own connection is made at its first use, after this.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        m_desktop = QDBusConnection::connectToBus(m_address, QStringLiteral("desktop"));
        status = new AccessibilityStatus(&m_statusObject);
        notifications = new NotificationService(&m_notificationObject);
        m_desktop.registerObject(QStringLiteral("/org/a11y/bus"), &m_statusObject,
                                 QDBusConnection::ExportAdaptors);
        m_desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                 &m_notificationObject, QDBusConnection::ExportAdaptors);
        m_ready = m_desktop.registerService(QStringLiteral("org.a11y.Bus"))
                  && m_desktop.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~PrivateDesktopBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }
    QString address() const { return m_address; }

    // The accessibility bus stops answering: its launcher hangs.
    void hangAccessibilityBus()
    {
        m_desktop.unregisterObject(QStringLiteral("/org/a11y/bus"));
        m_desktop.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &m_silent);
    }

    AccessibilityStatus* status = nullptr;
    NotificationService* notifications = nullptr;

private:
    QProcess m_daemon;
    QString m_address;
    QDBusConnection m_desktop{QString()};
    QObject m_statusObject;
    QObject m_notificationObject;
    SilentObject m_silent;
    bool m_ready = false;
};

PrivateDesktopBus& desktopBus()
{
    static PrivateDesktopBus* bus = new PrivateDesktopBus;   // for the whole program
    return *bus;
}

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktopBus().ready()) << "no private session bus";
        desktopBus().notifications->bodies.clear();
        desktopBus().status->enabled = false;
    }
};

bool noticeMentionsTheItem(const QString& text)
{
    return text.contains(QStringLiteral("screen reader")) && text.contains(QStringLiteral("Speech, Enable Speech"));
}

} // namespace

TEST_F(FirstStart, WithoutAScreenReaderTheGreetingAndTheFirstPageAreHeard)
{
    MainWindowHarness harness;   // empty store; waits for the start page's reading
    MainWindow* w = harness.window();
    ASSERT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("Welcome to Orlavo 2000")); }))
        << harness.spoken().join(" | ").toStdString();
    const QStringList spoken = harness.spoken();
    ASSERT_FALSE(spoken.isEmpty());
    EXPECT_EQ(spoken.first(), kGreeting);
    EXPECT_TRUE(w->speechChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::RateMenu)->isEnabled());
    EXPECT_TRUE(desktopBus().notifications->bodies.isEmpty());
    // Not the user's choice: nothing stored, so the next start decides again.
    EXPECT_FALSE(SettingsStore::contains(Store::kTitle, Store::kSettings, Store::kSpeech));
}

TEST_F(FirstStart, WithAScreenReaderOurVoiceStaysOffAndSaysWhereItIsOnce)
{
    desktopBus().status->enabled = true;
    MainWindowHarness harness;
    MainWindow* w = harness.window();
    ASSERT_TRUE(waitFor([&] { return !desktopBus().notifications->bodies.isEmpty(); }, 5000));
    EXPECT_EQ(desktopBus().notifications->bodies.size(), 1);
    EXPECT_TRUE(noticeMentionsTheItem(desktopBus().notifications->bodies.value(0)))
        << desktopBus().notifications->bodies.value(0).toStdString();
    // The screen reader can read it in the text pane too.
    ASSERT_TRUE(waitFor([&] { return noticeMentionsTheItem(parts(harness.pane()).textPane()->text()); }, 5000));
    EXPECT_FALSE(w->speechChecked());
    EXPECT_FALSE(w->action(MainMenu::Command::RateMenu)->isEnabled());
    EXPECT_EQ(harness.app().engine(), nullptr);
    EXPECT_TRUE(harness.spoken().isEmpty()) << harness.spoken().join(" | ").toStdString();
    EXPECT_FALSE(SettingsStore::contains(Store::kTitle, Store::kSettings, Store::kSpeech));

    // A second window starts silent too and says nothing more.
    w->run(MainMenu::Command::NewWindow);
    ASSERT_EQ(harness.app().windows().size(), 2);
    MainWindow* second = harness.app().windows().last();
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(second->speechChecked());
    EXPECT_EQ(desktopBus().notifications->bodies.size(), 1);

    // The user switches our voice on: that is a choice, stored and heard.
    harness.speech().clear();
    ASSERT_TRUE(harness.enableSpeech());
    EXPECT_EQ(SettingsStore::read(Store::kTitle, Store::kSettings, Store::kSpeech, QString()),
              QStringLiteral("True"));
    EXPECT_TRUE(harness.spoken().contains(kGreeting));
}

TEST_F(FirstStart, AStoredChoiceHoldsWhateverTheDesktopRuns)
{
    desktopBus().status->enabled = true;
    for (const bool on : {true, false}) {
        MainWindowHarness::clearStore();
        SettingsStore::write(Store::kTitle, Store::kSettings, Store::kSpeech,
                             on ? QStringLiteral("True") : QStringLiteral("False"));
        MainWindowHarness::Options keep;
        keep.clearStore = false;
        MainWindowHarness harness(keep);
        EXPECT_EQ(harness.window()->speechChecked(), on);
        EXPECT_EQ(harness.spoken().contains(kGreeting), on);
        EXPECT_TRUE(desktopBus().notifications->bodies.isEmpty());
    }
}

TEST_F(FirstStart, AnAccessibilityBusThatNeverAnswersCountsAsNoScreenReaderAfterItsDeadline)
{
    desktopBus().hangAccessibilityBus();
    ScreenReaderStatus status(std::chrono::milliseconds(300));
    std::optional<bool> answer;
    QObject::connect(&status, &ScreenReaderStatus::known, [&](bool enabled) { answer = enabled; });
    QElapsedTimer clock;
    clock.start();
    status.ask();
    EXPECT_LT(clock.elapsed(), 100);   // asking never waits
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_FALSE(*answer);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 1500);

    // A whole first start over that bus is heard, late by the deadline alone.
    MainWindowHarness harness;
    EXPECT_TRUE(waitFor([&] { return harness.window()->speechChecked(); }, 3000));
    EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(kGreeting); }));
}

#include "test_first_start.moc"
