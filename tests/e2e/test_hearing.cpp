// What a user hears in the real window, with real keys, through each voice:
// the recording voice, speech-dispatcher as a stand-in daemon on a UNIX
// socket (reached through SPEECHD_ADDRESS; SPEECHD_CMD is /bin/false, so no
// daemon is started for it), and Debian's own speech-dispatcher started
// privately, whose log tells what it queued. Utterances are made to last,
// so that an announcement cut short by what follows shows as cut; the real
// daemon speaks into a null sound output and cannot be made slow, so the
// cutting is heard through the other two.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "PageKeys.h"
#include "PrivateSpeechd.h"
#include "StandInSpeechd.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "WaitFor.h"

#include "RecordingVoice.h"
#include "pane/BrowserPane.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/browsing/BrowseMode.h"
#include "pane/PaneOptions.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/web/BrowserControl.h"
#include "shell/AboutBox.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The voice a test listens through.
class Hearing {
public:
    virtual ~Hearing() = default;
    virtual MainApp::VoiceFactory voice() = 0;
    // From now on every utterance takes long to say.
    virtual void speakSlowly() = 0;
    // Everything asked of the voice so far has reached it.
    virtual bool idle() const = 0;
    // Waits until it is.
    // Under load the side bar's tree may still be arriving: a long deadline.
    bool settle() { return waitFor([this] { return idle(); }, 15000); }
    // What reached the voice since the last clear, in order, and which of
    // those were cut off before their end.
    virtual QStringList heard() const = 0;
    virtual QStringList cut() const = 0;
    virtual void clear() = 0;
};

class RecordingHearing : public Hearing {
public:
    MainApp::VoiceFactory voice() override
    {
        return [this] {
            auto backend = std::make_unique<RecordingVoice>(m_log);
            m_backend = backend.get();
            return backend;
        };
    }
    void speakSlowly() override
    {
        if (m_backend)
            m_backend->setSpeakingDuration(1h);
    }
    bool idle() const override { return true; }
    QStringList heard() const override { return m_log->texts(); }
    QStringList cut() const override { return m_log->cutTexts(); }
    void clear() override { m_log->clear(); }

private:
    std::shared_ptr<SpeechLog> m_log = std::make_shared<SpeechLog>();
    QPointer<RecordingVoice> m_backend;
};

class SpeechdHearing : public Hearing {
public:
    SpeechdHearing()
        : m_daemon(m_dir.filePath(QStringLiteral("speechd.sock"))),
          m_oldAddress(qgetenv("SPEECHD_ADDRESS"))
    {
        qputenv("SPEECHD_ADDRESS", m_daemon.address().toUtf8());
        qputenv("SPEECHD_CMD", "/bin/false");
    }
    ~SpeechdHearing() override
    {
        if (m_oldAddress.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", m_oldAddress);
    }
    MainApp::VoiceFactory voice() override
    {
        return [this] {
            auto backend = std::make_unique<SpeechDispatcherVoice>();
            m_backend = backend.get();
            return backend;
        };
    }
    void speakSlowly() override { m_daemon.setSpeakingTime(1h); }
    bool idle() const override { return !m_backend || m_backend->isIdle(); }
    QStringList heard() const override { return m_daemon.texts().mid(m_from); }
    QStringList cut() const override
    {
        QStringList out;
        for (qsizetype i = m_from; i < m_daemon.messages().size(); ++i)
            if (m_daemon.messages().at(i).fate == StandInSpeechd::Fate::Cancelled)
                out << m_daemon.messages().at(i).text;
        return out;
    }
    void clear() override
    {
        settle();
        m_from = int(m_daemon.messages().size());
    }

private:
    QTemporaryDir m_dir;
    StandInSpeechd m_daemon;
    QByteArray m_oldAddress;
    QPointer<SpeechDispatcherVoice> m_backend;
    int m_from = 0;
};

// Debian's own daemon: what it queued is read from its log.
class RealSpeechdHearing : public Hearing {
public:
    RealSpeechdHearing() : m_oldAddress(qgetenv("SPEECHD_ADDRESS"))
    {
        qputenv("SPEECHD_ADDRESS", m_daemon.address().toUtf8());
    }
    ~RealSpeechdHearing() override
    {
        if (m_oldAddress.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", m_oldAddress);
    }
    bool running() const { return m_daemon.running(); }
    QString failure() const { return m_daemon.failure(); }
    MainApp::VoiceFactory voice() override
    {
        return [this] {
            auto backend = std::make_unique<SpeechDispatcherVoice>();
            m_backend = backend.get();
            return backend;
        };
    }
    void speakSlowly() override {}
    bool idle() const override { return !m_backend || m_backend->isIdle(); }
    QStringList heard() const override { return m_daemon.queuedTexts().mid(m_from); }
    QStringList cut() const override { return {}; }
    void clear() override
    {
        settle();
        m_from = int(m_daemon.queuedTexts().size());
    }

private:
    mutable PrivateSpeechd m_daemon;
    QByteArray m_oldAddress;
    QPointer<SpeechDispatcherVoice> m_backend;
    int m_from = 0;
};

enum class VoiceKind { Recording, Speechd, RealSpeechd };

const QByteArray kFormPage = R"(<!DOCTYPE html>
<html><head><title>Sign up</title></head><body>
<form>
<label for="u">Username</label> <input type="text" name="username" id="u">
<div><input type="checkbox" name="news" id="n"><label for="n">Send news</label></div>
</form>
<a href="/signup.html">Again</a>
</body></html>)";

class Hears : public ::testing::TestWithParam<VoiceKind> {
protected:
    void SetUp() override
    {
        if (GetParam() == VoiceKind::Recording) {
            hearing = std::make_unique<RecordingHearing>();
        } else if (GetParam() == VoiceKind::Speechd) {
            hearing = std::make_unique<SpeechdHearing>();
        } else {
            if (!PrivateSpeechd::installed())
                GTEST_SKIP() << "speech-dispatcher is not installed (scripts/install-deps.sh --test)";
            auto real = std::make_unique<RealSpeechdHearing>();
            ASSERT_TRUE(real->running()) << real->failure().toStdString();
            hearing = std::move(real);
        }
        server.route(QStringLiteral("/signup.html"), kFormPage);
        MainWindowHarness::Options options;
        options.voice = hearing->voice();
        harness = std::make_unique<MainWindowHarness>(options);
        // These hear the page's own phrases, each the last heard; the
        // "focus mode" that Tab onto a field adds after them is heard by
        // the browse and focus mode tests.
        parts(harness->pane()).browseMode().setSwitchesOnTab(false);
        ASSERT_TRUE(harness->enableSpeech());
        harness->window()->activateWindow();
        ASSERT_TRUE(hearing->settle());
    }
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        harness.reset();
        hearing.reset();
    }

    BrowserPane* pane() const { return harness->pane(); }
    void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([w] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }));
    }
    // Starts listening afresh, every utterance from now on lasting.
    void listen()
    {
        ASSERT_TRUE(hearing->settle());
        hearing->speakSlowly();
        hearing->clear();
    }
    // A key to whatever has the keyboard now, as the keyboard sends it.
    static QWidget* keyboard()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    // Keys come apart, as a user's do: what the last one started has run.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QCoreApplication::processEvents();
        QTest::keyClick(keyboard(), key, modifiers);
    }
    // The last thing heard so far.
    QString lastHeard() const
    {
        const QStringList h = hearing->heard();
        return h.isEmpty() ? QString() : h.last();
    }
    // Waits until the last thing heard is that text (what a focus change
    // says may be said once the event loop has run).
    ::testing::AssertionResult comesToBe(const QString& text)
    {
        if (waitFor([&] { return hearing->idle() && lastHeard() == text; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "last heard is not " << text.toStdString()
                                             << "; heard: " << hearing->heard().join(" | ").toStdString();
    }
    // Heard, and not cut off by anything that followed.
    ::testing::AssertionResult heardWhole(const QString& text)
    {
        if (!hearing->settle())
            return ::testing::AssertionFailure() << "the voice did not settle";
        const QStringList h = hearing->heard();
        if (!h.contains(text))
            return ::testing::AssertionFailure()
                   << "not heard: " << text.toStdString() << "; heard: " << h.join(" | ").toStdString();
        if (hearing->cut().contains(text))
            return ::testing::AssertionFailure()
                   << "cut off: " << text.toStdString() << "; heard: " << h.join(" | ").toStdString();
        return ::testing::AssertionSuccess();
    }
    bool loadForm()
    {
        return harness->typeAddressAndRead(server.url(QStringLiteral("/signup.html")).toString());
    }
    QWidget* pageKeys() const { return keyTarget(parts(pane()).browser()->view()); }
    // Gives the page the focus and tabs to the field with that phrase. Right
    // after a load the engine may drop a key, or take it late on a busy
    // machine: a key is given time before it is sent again, and a Tab taken
    // twice is undone with Shift+Tab.
    bool enterPage(const QString& phrase)
    {
        static const QStringList order{QStringLiteral("text, username, Username"),
                                       QStringLiteral("checkbox, news, Send news, unchecked"),
                                       QStringLiteral("Again link")};
        harness->window()->activateWindow();
        parts(pane()).browser()->setFocus();
        EXPECT_TRUE(waitUntilPageHasFocus(parts(pane()).browser()->view()));
        EXPECT_TRUE(hearing->settle());
        for (int attempt = 0; attempt < 4; ++attempt) {
            const int before = int(hearing->heard().size());
            const bool past = order.indexOf(lastHeard()) > order.indexOf(phrase);
            QTest::keyClick(pageKeys(), past ? Qt::Key_Backtab : Qt::Key_Tab,
                            past ? Qt::ShiftModifier : Qt::NoModifier);
            // Wait for a field of the page to speak, not just anything.
            waitFor([&] {
                return hearing->idle() && hearing->heard().size() > before
                       && order.contains(lastHeard());
            }, 8000);
            if (lastHeard() == phrase)
                return true;
        }
        // What the user heard and where the keys went, to tell a lost key
        // from a lost focus.
        QWidget* focused = QApplication::focusWidget();
        ADD_FAILURE() << "heard: " << hearing->heard().join(QStringLiteral(" | ")).toStdString()
                      << "; focus on " << (focused ? focused->metaObject()->className() : "nothing")
                      << (focused && parts(pane()).browser()->view()->isAncestorOf(focused) ? " in the page" : "");
        return false;
    }

    std::unique_ptr<Hearing> hearing;
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST_P(Hears, ControlSilencesAndItsReleaseKeepsTheSilence)
{
    if (GetParam() == VoiceKind::RealSpeechd)
        GTEST_SKIP() << "the real daemon says a line before it can be cut";
    // The start page's map of its elements has come, so that it is not
    // laid over the text put in its place here.
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).quickNavigator().elements().isEmpty(); }, 10000));
    TextPane* text = parts(pane()).textPane();
    text->clearText();
    text->addText(QStringLiteral("first line\nsecond line of the page\nthird line\n"), true);
    focus(text->editor());
    text->setSelectionStart(0);
    listen();
    press(Qt::Key_Down);
    ASSERT_TRUE(comesToBe(QStringLiteral("second line of the page")));
    QTest::keyPress(keyboard(), Qt::Key_Control);
    QTest::keyRelease(keyboard(), Qt::Key_Control, Qt::ControlModifier);
    ASSERT_TRUE(hearing->settle());
    EXPECT_EQ(hearing->heard(), QStringList{"second line of the page"});
    EXPECT_EQ(hearing->cut(), QStringList{"second line of the page"});
}

TEST_P(Hears, ShiftTabIntoTheLinksListIsHeardWhole)
{
    focus(parts(pane()).sideBarTree());
    listen();
    QTest::keyPress(keyboard(), Qt::Key_Shift);
    QTest::keyPress(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(parts(pane()).linksBox()->hasFocus());
    QTest::keyRelease(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(keyboard(), Qt::Key_Shift, Qt::ShiftModifier);
    const QString arrival = parts(pane()).linksBox()->currentText() + QStringLiteral(" Links List");
    EXPECT_TRUE(heardWhole(arrival));
    EXPECT_EQ(hearing->heard(), QStringList{arrival});
}

TEST_P(Hears, ClosingAMenuNamesTheControlThatHasTheFocus)
{
    QComboBox* address = parts(pane()).addressBox();
    focus(address);
    const QString arrival = address->currentText() + QStringLiteral(" Address Box");
    // Escape back to the menu bar, and off it.
    listen();
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_TRUE(heardWhole(QStringLiteral("File")));
    EXPECT_TRUE(heardWhole(QStringLiteral("New Window")));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(address->hasFocus());
    ASSERT_TRUE(comesToBe(arrival));
    EXPECT_TRUE(heardWhole(arrival));
    EXPECT_FALSE(hearing->heard().contains(QString()));

    // A chosen item gives the focus back too.
    listen();
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    press(Qt::Key_Down);  // Statusbar
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return address->hasFocus() && !QApplication::activePopupWidget(); }));
    ASSERT_TRUE(comesToBe(arrival));
    EXPECT_TRUE(heardWhole(arrival));
    EXPECT_FALSE(hearing->heard().contains(QString()));
    harness->window()->run(MainMenu::Command::Statusbar);  // the status bar back
}

TEST_P(Hears, ToolbarButtonsSayTheirNamesWithoutAccessKeys)
{
    pane()->run(PaneCommand::FocusToolbar);  // the focus to the first button
    ASSERT_TRUE(waitFor([&] { return parts(pane()).toolbarButton(ToolbarButton(0))->hasFocus(); }));
    listen();
    QStringList expected;
    for (int i = 1; i < 7; ++i) {
        focus(parts(pane()).toolbarButton(ToolbarButton(i)));
        ASSERT_TRUE(hearing->settle());
        expected << parts(pane()).toolbarButton(ToolbarButton(i))->text().remove(QLatin1Char('&')) + QStringLiteral(" Button");
    }
    ASSERT_TRUE(hearing->settle());
    EXPECT_EQ(hearing->heard(), expected);
    EXPECT_EQ(expected.first(), QStringLiteral("Forward Button"));
}

TEST_P(Hears, ThePageSaysLabelsAndCheckBoxStates)
{
    ASSERT_TRUE(loadForm());
    listen();
    ASSERT_TRUE(enterPage(QStringLiteral("text, username, Username")));
    EXPECT_TRUE(heardWhole(QStringLiteral("text, username, Username")));
    listen();
    press(Qt::Key_Tab);
    ASSERT_TRUE(comesToBe(QStringLiteral("checkbox, news, Send news, unchecked")));
    press(Qt::Key_Space);
    ASSERT_TRUE(comesToBe(QStringLiteral("checked")));
    EXPECT_TRUE(heardWhole(QStringLiteral("checked")));
}

TEST_P(Hears, ClosingAMenuNamesThePageFieldThatHasTheFocus)
{
    ASSERT_TRUE(loadForm());
    const QString field = QStringLiteral("text, username, Username");
    ASSERT_TRUE(enterPage(field));
    listen();
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(comesToBe(field));
    EXPECT_TRUE(heardWhole(field));
    EXPECT_EQ(hearing->heard().count(field), 1) << hearing->heard().join(" | ").toStdString();
}

TEST_P(Hears, AfterAPageLoadsItsTitleIsHeardWholeThenItsSummaryThenTheControlGivenTheFocus)
{
    if (GetParam() == VoiceKind::RealSpeechd)
        GTEST_SKIP() << "the real daemon says the progress lines before they can be cut";
    pane()->options().choose(PaneOptions::Group::AutoFocus, 2);  // AutoFocus: Links
    listen();
    ASSERT_TRUE(loadForm());
    const QString title = QStringLiteral("Sign up");
    const QString arrival = parts(pane()).linksBox()->currentText() + QStringLiteral(" Links List");
    ASSERT_TRUE(comesToBe(arrival));
    const QString summary = QStringLiteral("1 link, 1 form");
    EXPECT_TRUE(heardWhole(title));
    EXPECT_TRUE(heardWhole(summary));
    EXPECT_TRUE(heardWhole(arrival));
    const QStringList heard = hearing->heard();
    EXPECT_EQ(heard.indexOf(title), heard.size() - 3) << heard.join(" | ").toStdString();
    EXPECT_EQ(heard.indexOf(summary), heard.size() - 2) << heard.join(" | ").toStdString();
    // What came before the title was cut off by what followed it.
    for (const QString& status : {QStringLiteral("Extracting Forms ..."), QStringLiteral("Extracting Links ...")})
        EXPECT_FALSE(heardWhole(status));
}

// Every side-bar content (None, Favorites, History, Page Structure,
// Accessibility Browser, Headings and Landmarks) with every auto-focus
// choice (None, Links, SideBar, WebBrowser, Text Box): after each page the
// title is heard whole, then the page's summary, and the control the focus
// goes to is named after them.
TEST_P(Hears, EveryPageIsHeardWholeOnEverySideBarContentAndEveryAutoFocus)
{
    server.route(QStringLiteral("/audit.html"),
                 TestHttpServer::htmlPage(QStringLiteral("Audit Test Page"),
                                          QStringLiteral("<h2>Deltas</h2><p>First line</p>"
                                                         "<p><a href='/signup.html'>Ferry times</a></p>"
                                                         "<p>Footer text zebra</p>")));
    const QString title = QStringLiteral("Audit Test Page");
    int round = 0;
    for (const int content : {0, 2, 3, 4, 5, 6}) {
        for (const int autoFocus : {0, 2, 3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "side bar " << content << ", auto-focus " << autoFocus);
            pane()->options().choose(PaneOptions::Group::SideBar, content);
            pane()->options().choose(PaneOptions::Group::AutoFocus, autoFocus);
            // Opened from the address box, as File > Open Web Site does.
            focus(parts(pane()).addressBox());
            listen();
            const QString address =
                server.url(QStringLiteral("/audit.html?%1").arg(++round)).toString();
            ASSERT_TRUE(harness->typeAddressAndRead(address));
            const bool shown = content != 0;
            QString arrival;
            if (shown && autoFocus == 2)
                arrival = parts(pane()).linksBox()->currentText() + QStringLiteral(" Links List");
            else if (shown && autoFocus == 3)
                arrival = QStringLiteral(" Sidebar Item");
            else if (autoFocus == 5)
                arrival = title;   // the text pane's line at the caret: the title's
            // The trees of the page may come a little after its reading.
            if (!arrival.isEmpty())
                EXPECT_TRUE(waitFor([&] { return hearing->idle() && lastHeard().endsWith(arrival); }, 10000))
                    << hearing->heard().join(" | ").toStdString();
            else
                runEventsFor(300);
            const QString summary = QStringLiteral("1 heading, 1 link");
            EXPECT_TRUE(heardWhole(title));
            EXPECT_TRUE(heardWhole(summary));
            const QStringList heard = hearing->heard();
            const qsizetype titleAt = heard.indexOf(title);
            EXPECT_EQ(heard.indexOf(summary), titleAt + 1) << heard.join(" | ").toStdString();
            if (arrival.isEmpty())
                EXPECT_EQ(heard.lastIndexOf(summary), heard.size() - 1) << heard.join(" | ").toStdString();
            else if (arrival == title)
                EXPECT_EQ(heard.lastIndexOf(title), heard.size() - 1) << heard.join(" | ").toStdString();
            else
                EXPECT_LT(titleAt, heard.size() - 2) << heard.join(" | ").toStdString();
            // The page's own lines stay as the page has them, what the side bar
            // said on lines of their own, and the caret is on the page's first line.
            const TextPane& text = *parts(pane()).textPane();
            bool footerWhole = false;
            for (int line = 0; line < text.lineOfPosition(text.appendPosition()) + 1; ++line)
                footerWhole = footerWhole || text.lineText(line) == QStringLiteral("Footer text zebra");
            EXPECT_TRUE(footerWhole) << text.text().right(200).toStdString();
            EXPECT_EQ(text.lineText(text.lineOfPosition(text.selectionStart())), title);
            // A hidden tree never speaks.
            if (!shown)
                EXPECT_FALSE(heard.join(" ").contains(QStringLiteral("Sidebar"))) << heard.join(" | ").toStdString();
        }
    }
}

// The first page of a start with the voice on and the default side bar
// (the Accessibility Browser, which takes the focus): the greeting, then
// the page's title whole, then the tree's root.
TEST_P(Hears, TheFirstPageIsHeardWholeAfterTheGreeting)
{
    harness.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowHarness::clearStore();
    SettingsStore::write(Store::kTitle, Store::kSettings, Store::kSpeech, QStringLiteral("True"));
    SettingsStore::write(Store::kPane, Store::kSettings, Store::kHome, QStringLiteral("4"));
    SettingsStore::write(Store::kPane, Store::kSettings, Store::kStartingAddress,
                         server.url(QStringLiteral("/signup.html")).toString());
    hearing->clear();
    MainWindowHarness::Options options;
    options.clearStore = false;
    options.voice = hearing->voice();
    harness = std::make_unique<MainWindowHarness>(options);
    const QString title = QStringLiteral("Sign up");
    ASSERT_TRUE(waitFor([&] { return hearing->idle() && lastHeard().endsWith(QStringLiteral(" Sidebar Item")); },
                        15000))
        << hearing->heard().join(" | ").toStdString();
    EXPECT_TRUE(heardWhole(title));
    // The page's summary follows the title, and the tree's node does not cut it.
    EXPECT_TRUE(heardWhole(QStringLiteral("1 link, 1 form")));
    const QStringList heard = hearing->heard();
    EXPECT_EQ(heard.value(0), QStringLiteral("Hello, welcome to Orlavo 2000")) << heard.join(" | ").toStdString();
    EXPECT_EQ(heard.indexOf(QStringLiteral("1 link, 1 form")), heard.indexOf(title) + 1) << heard.join(" | ").toStdString();
    EXPECT_LT(heard.indexOf(title), heard.size() - 1) << heard.join(" | ").toStdString();
}

TEST_P(Hears, TabFromTheTextPaneToAPagesOnlyLinkAtItsEndSaysTheLink)
{
    QString body;
    for (int i = 0; i < 400; ++i)
        body += QStringLiteral("<p>Paragraph %1 of a long page.</p>").arg(i);
    body += QStringLiteral("<p><a href='/signup.html'>Last one</a></p>");
    server.route(QStringLiteral("/long.html"), TestHttpServer::htmlPage(QStringLiteral("Long"), body));
    pane()->options().choose(PaneOptions::Group::AutoFocus, 5);   // Text Box
    ASSERT_TRUE(harness->typeAddressAndRead(server.url(QStringLiteral("/long.html")).toString()));
    QWidget* editor = parts(pane()).textPane()->editor();
    focus(editor);
    listen();
    press(Qt::Key_Tab);
    // The page takes the focus a moment after the view; a busy machine may
    // keep the voice's answers coming a while.
    EXPECT_TRUE(waitFor([&] { return lastHeard() == QStringLiteral("Last one link"); }, 10000))
        << hearing->heard().join(" | ").toStdString();
}

// A box's text ends with the box: the control the focus goes back to and
// the menu opened next are heard at once, not behind the closed box's text.
TEST_P(Hears, AClosedBoxStopsTalkingAndWhatFollowsIsHeardAtOnce)
{
    QComboBox* address = parts(pane()).addressBox();
    focus(address);
    listen();
    AboutBox about;   // a first opening, which says the box's whole text
    about.setMainApp(&harness->app());
    about.show(harness->window());
    ASSERT_TRUE(waitFor([&] { return lastHeard().contains(QStringLiteral("Brenmoor")); }))
        << hearing->heard().join(" | ").toStdString();
    const QString aboutText = lastHeard();
    ASSERT_TRUE(waitFor([&] { return about.okButton() && about.okButton()->hasFocus(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return about.window() == nullptr; }));
    // The window system gives the window back its activation.
    harness->window()->activateWindow();
    ASSERT_TRUE(waitFor([&] { return address->hasFocus(); }));
    const QString arrival = address->currentText() + QStringLiteral(" Address Box");
    EXPECT_TRUE(comesToBe(arrival));
    // The real daemon may have said the text through before the box closed.
    if (GetParam() != VoiceKind::RealSpeechd)
        EXPECT_TRUE(hearing->cut().contains(aboutText)) << hearing->cut().join(" | ").toStdString();
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return hearing->heard().contains(QStringLiteral("Speech")); }))
        << hearing->heard().join(" | ").toStdString();
    // Nothing waits behind a text nobody is listening to any more.
    EXPECT_TRUE(hearing->cut().contains(arrival) || heardWhole(arrival));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
}

// Choosing a side-bar content from the menu with the focus in the tree:
// the menus close and the tree is heard with its new content.
TEST_P(Hears, ChoosingASideBarContentFromTheMenuNamesTheTreeAfterwards)
{
    ASSERT_TRUE(loadForm());
    focus(parts(pane()).sideBarTree());
    listen();
    auto highlighted = [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->activeAction() ? menu->activeAction()->text() : QString();
    };
    auto downTo = [&](const QString& caption) {
        for (int i = 0; i < 20 && highlighted() != caption; ++i)
            press(Qt::Key_Down);
        return highlighted() == caption;
    };
    press(Qt::Key_G, Qt::AltModifier);
    press(Qt::Key_G, Qt::AltModifier);   // Go and Settings share their letter
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(downTo(QStringLiteral("Side&Bar")));
    press(Qt::Key_Right);
    ASSERT_TRUE(downTo(QStringLiteral("Favorites")));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }));
    ASSERT_TRUE(parts(pane()).sideBarTree()->hasFocus());
    EXPECT_TRUE(comesToBe(QStringLiteral("Favorites Sidebar Item")));
}

// Escape from a submenu back to the menu it came from says the item the
// user is on again.
TEST_P(Hears, EscapeFromASubmenuSaysTheItemItCameFrom)
{
    focus(parts(pane()).addressBox());
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* speech = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(speech);
    for (int i = 0; i < 10 && (!speech->activeAction() || speech->activeAction()->text() != QStringLiteral("Rate")); ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(speech->activeAction()->text(), QStringLiteral("Rate"));
    press(Qt::Key_Right);
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() != speech; }));
    listen();
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == speech; }));
    EXPECT_TRUE(comesToBe(QStringLiteral("Rate popup")));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
}

// With keyboard echo on, a key is said once, whole when nothing follows.
TEST_P(Hears, KeyboardEchoSaysEachKeyOnce)
{
    harness->window()->run(MainMenu::Command::EnableKeyboardEcho);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers held;   // as the window system reports the press
        QString name;
    };
    const Key keys[] = {{Qt::Key_Shift, Qt::NoModifier, QStringLiteral("Shift")},
                        {Qt::Key_Shift, Qt::ShiftModifier, QStringLiteral("Shift")},
                        {Qt::Key_Down, Qt::NoModifier, QStringLiteral("Down")}};
    for (QWidget* where : {parts(pane()).textPane()->editor(), static_cast<QWidget*>(parts(pane()).sideBarTree()),
                           static_cast<QWidget*>(parts(pane()).addressBox())})
    for (const auto& [key, held, name] : keys) {
        SCOPED_TRACE(testing::Message() << where->metaObject()->className() << " " << name.toStdString() << " " << int(held));
        focus(where);
        listen();
        QTest::keyPress(keyboard(), key, held);
        QTest::keyRelease(keyboard(), key, held);
        EXPECT_TRUE(waitFor([&] { return hearing->heard().contains(name); }))
            << hearing->heard().join(" | ").toStdString();
        runEventsFor(50);   // a second echo would have come by now
        ASSERT_TRUE(hearing->settle());
        EXPECT_EQ(hearing->heard().count(name), 1) << hearing->heard().join(" | ").toStdString();
        EXPECT_FALSE(hearing->cut().contains(name)) << hearing->cut().join(" | ").toStdString();
    }
    harness->window()->run(MainMenu::Command::EnableKeyboardEcho);
}

// With keyboard echo on, Alt+F opens the File menu every time and the menu
// is heard after the keys' names.
TEST_P(Hears, WithKeyboardEchoAltFOpensTheMenuEveryTime)
{
    harness->window()->run(MainMenu::Command::EnableKeyboardEcho);
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        focus(parts(pane()).addressBox());
        listen();
        QTest::keyPress(keyboard(), Qt::Key_Alt);
        QTest::keyPress(keyboard(), Qt::Key_F, Qt::AltModifier);
        QTest::keyRelease(keyboard(), Qt::Key_F, Qt::AltModifier);
        QTest::keyRelease(keyboard(), Qt::Key_Alt, Qt::AltModifier);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        EXPECT_TRUE(waitFor([&] { return hearing->heard().contains(QStringLiteral("New Window")); }))
            << hearing->heard().join(" | ").toStdString();
        EXPECT_TRUE(heardWhole(QStringLiteral("New Window"))) << hearing->heard().join(" | ").toStdString();
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }));
    }
    harness->window()->run(MainMenu::Command::EnableKeyboardEcho);
}

// After a page, the text pane's caret is on its first line: arriving in the
// pane from the side-bar tree says that line, not what the tree said last.
TEST_P(Hears, TabFromTheTreeIntoTheTextPaneSaysThePagesFirstLine)
{
    pane()->options().choose(PaneOptions::Group::SideBar, 4);     // Page Structure
    pane()->options().choose(PaneOptions::Group::AutoFocus, 3);   // SideBar
    ASSERT_TRUE(loadForm());
    ASSERT_TRUE(waitFor([&] { return parts(pane()).sideBarTree()->hasFocus(); }));
    QWidget* editor = parts(pane()).textPane()->editor();
    listen();
    for (int i = 0; i < 6 && !editor->hasFocus(); ++i)
        press(Qt::Key_Tab);
    ASSERT_TRUE(editor->hasFocus());
    EXPECT_TRUE(comesToBe(QStringLiteral("Sign up")));
}

TEST_P(Hears, AHiddenSideBarNeverSpeaksAndKeepsNoFocus)
{
    ASSERT_TRUE(loadForm());
    focus(parts(pane()).sideBarTree());
    pane()->options().choose(PaneOptions::Group::SideBar, 0);   // None
    ASSERT_TRUE(waitFor([&] { return parts(pane()).textPane()->editor()->hasFocus(); }));
    listen();
    ASSERT_TRUE(harness->typeAddressAndRead(server.url(QStringLiteral("/signup.html?again")).toString()));
    runEventsFor(300);
    EXPECT_TRUE(heardWhole(QStringLiteral("Sign up")));
    EXPECT_FALSE(hearing->heard().join(" ").contains(QStringLiteral("Sidebar")))
        << hearing->heard().join(" | ").toStdString();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->isVisible()) << focused->metaObject()->className();
}

TEST_P(Hears, TheTextPaneReadsOneShownLineAtATime)
{
    TextPane* text = parts(pane()).textPane();
    text->clearText();
    QString paragraph;
    for (int i = 0; i < 12; ++i)
        paragraph += QStringLiteral("Sentence number %1 of a long paragraph. ").arg(i);
    text->addText(paragraph.trimmed() + QStringLiteral("\nlast"), false);
    text->setSelectionStart(0);
    const TextPane::ShownLine first = text->shownLineAt(0);
    ASSERT_LT(first.text.size(), paragraph.size() / 2) << "the paragraph must wrap";
    pane()->run(PaneCommand::FocusToolbar);
    ASSERT_TRUE(waitFor([&] { return parts(pane()).toolbarButton(ToolbarButton(0))->hasFocus(); }));
    listen();
    press(Qt::Key_Backtab, Qt::ShiftModifier);  // from the toolbar to the text pane
    ASSERT_TRUE(text->editor()->hasFocus());
    EXPECT_TRUE(comesToBe(first.text));
    press(Qt::Key_Down);
    const TextPane::ShownLine second = text->shownLineAt(text->selectionStart());
    EXPECT_EQ(second.start, first.start + first.text.size());
    EXPECT_TRUE(comesToBe(second.text));
    EXPECT_EQ(hearing->heard().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Voices, Hears,
                         ::testing::Values(VoiceKind::Recording, VoiceKind::Speechd,
                                           VoiceKind::RealSpeechd),
                         [](const auto& info) {
                             switch (info.param) {
                             case VoiceKind::Recording: return "RecordingVoice";
                             case VoiceKind::Speechd: return "SpeechDispatcher";
                             case VoiceKind::RealSpeechd: break;
                             }
                             return "DebiansSpeechDispatcher";
                         });
