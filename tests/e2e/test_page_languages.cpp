// End-to-end: a page's languages reach the voice (the recording voice, and
// Speech Dispatcher as the stand-in daemon). The page's own lang is the
// language of its text; a passage marked with a lang of its own is said in
// that language, and the text after it in the page's again, whether the
// text pane is read line by line or by say all.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "StandInSpeechd.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/browsing/SayAll.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/web/PageElements.h"
#include "textpane/TextPane.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The French span sits inside the German paragraph, so one line of the text pane holds two
// languages. In the last tag the HTML parser turns &#10; into a real line break, and a line break
// is what ends a command in Speech Dispatcher's protocol.
const QByteArray kPage = R"(<!DOCTYPE html>
<html lang="en"><head><title>Languages</title></head><body>
<p>An English paragraph first.</p>
<p lang="de">Ein deutscher Absatz mit <span lang="fr">un mot</span> dazu.</p>
<p>English again at the end.</p>
<p lang="en&#10;SET SELF">A hostile tag.</p>
</body></html>)";

// The language each utterance with that text was asked in.
QString languageOf(const SpeechLog& log, const QString& text)
{
    // Searched from the newest event back, so when a text was said twice the latest saying counts.
    // The whole utterance has to match, not a part of it.
    for (auto it = log.events().rbegin(); it != log.events().rend(); ++it) {
        if (it->kind == SpeechLog::Kind::Speak && it->spoken.text == text)
            return it->spoken.language;
    }
    // Distinct from the empty string, which means the text was said with no language set. A test
    // that expects an empty language therefore fails if the text was never said.
    return QStringLiteral("<not said>");
}

// Each test starts with the page read and the keyboard focus in the text pane, so it can send keys
// at once. A failed ASSERT in SetUp keeps the test body from running.
class PageLanguages : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/languages.html", kPage);
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        // Chosen before the page is opened, so the setting is already in place when the load
        // finishes.
        pane()->options().choose(PaneOptions::Group::AutoFocus, 5);     // Text Box
        ASSERT_TRUE(harness->typeAddressAndRead(server.url("/languages.html").toString(), 30000));
        text().editor()->setFocus();
        ASSERT_TRUE(waitFor([&] { return text().editor()->hasFocus(); }, 5000));
    }
    BrowserPane* pane() const { return harness->pane(); }
    TextPane& text() const { return *parts(pane()).textPane(); }
    // Gives the first line whose whole text equals the wanted one, or -1 when there is none;
    // callers check for that before they use the number as a line.
    int lineOf(const QString& wanted) const
    {
        // The position just past the last character lies on the last line, hence the inclusive
        // bound.
        for (int line = 0; line <= text().lineOfPosition(int(text().text().size())); ++line) {
            if (text().lineText(line) == wanted)
                return line;
        }
        return -1;
    }

    // Declared before the harness: members are destroyed in reverse order, so the window is gone
    // before the server it loads from.
    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST(PageElementsLanguage, TheInnermostPassageHoldingAPositionGivesItsLanguage)
{
    using K = PageElement::Kind;
    // A language run covers length characters from position on, with the length carried in detail.
    // The run (10, 20, "de") covers 10 to 29.
    auto run = [](int position, int length, const char* language) {
        PageElement e;
        e.kind = K::Language;
        e.position = position;
        e.detail = length;
        e.name = QString::fromLatin1(language);
        return e;
    };
    // Shares position 10 with the German run but carries no language, so it must not affect the
    // answer there.
    PageElement heading;
    heading.kind = K::Heading;
    heading.position = 10;
    // In document order: positions never decrease.
    const QVector<PageElement> elements{run(0, 1000000000, "en"), heading, run(10, 20, "de"),
                                        run(15, 3, "fr")};
    // Both ends of each inner run are tried: 15 + 3 = 18 is the first position back in German, and
    // 10 + 20 = 30 the first back in English. A position before the first run, such as -4, is
    // expected to give the page's language too.
    const std::pair<int, const char*> cases[] = {
        {-4, "en"}, {0, "en"}, {9, "en"}, {10, "de"}, {14, "de"}, {15, "fr"},
        {17, "fr"}, {18, "de"}, {29, "de"}, {30, "en"}, {5000, "en"},
    };
    for (const auto& [position, language] : cases)
        EXPECT_EQ(PageElements::languageAt(elements, position), QLatin1String(language)) << position;
    // With no language run among the elements the answer is empty.
    EXPECT_EQ(PageElements::languageAt({heading}, 10), QString());
}

TEST_F(PageLanguages, SayAllAndTheCaretSayEachPassageInItsLanguage)
{
    const QString english = QStringLiteral("An English paragraph first.");
    const QString german = QStringLiteral("Ein deutscher Absatz mit un mot dazu.");
    const QString after = QStringLiteral("English again at the end.");
    const QString hostile = QStringLiteral("A hostile tag.");
    ASSERT_GE(lineOf(english), 0) << text().text().toStdString();
    // The page's map of its elements follows its reading.
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).quickNavigator().elements().isEmpty(); }, 10000));
    text().setSelectionStart(text().lineStart(lineOf(english)));
    // Drops what was said while the page loaded, so that only say all's utterances are searched
    // below.
    harness->speech().clear();
    QTest::keyClick(text().editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).sayAll().isReading(); }, 10000))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_EQ(languageOf(harness->speech(), english), QStringLiteral("en"));
    // The match is on the full line, so this also shows that the line is said as one utterance in
    // German, with the French words inside it.
    EXPECT_EQ(languageOf(harness->speech(), german), QStringLiteral("de"));
    EXPECT_EQ(languageOf(harness->speech(), after), QStringLiteral("en"));
    // A tag that is no language is none: the voice's own.
    EXPECT_EQ(languageOf(harness->speech(), hostile), QString());

    // Line by line, the same (a blank line stands between paragraphs).
    text().setSelectionStart(text().lineStart(lineOf(german) - 1));
    // Say all has already spoken this same line; without clearing, the wait below would succeed on
    // the old utterance.
    harness->speech().clear();
    QTest::keyClick(text().editor(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(german); }, 5000))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_EQ(languageOf(harness->speech(), german), QStringLiteral("de"));
    // The first press lands on the blank line, the second on the English paragraph.
    QTest::keyClick(text().editor(), Qt::Key_Down);
    QTest::keyClick(text().editor(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(after); }, 5000))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_EQ(languageOf(harness->speech(), after), QStringLiteral("en"));
}

// The same page through Speech Dispatcher (the stand-in daemon): it is told
// each passage's language before the passage.
TEST(PageLanguagesSpeechd, TheDaemonIsToldEachPassagesLanguage)
{
    InstantSpeechd speechd;
    StandInSpeechd& daemon = speechd.daemon;
    // Null when the variable is not set, which differs from set but empty; the end of the test
    // uses this to choose between removing and restoring it.
    const QByteArray saved = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", daemon.address().toUtf8());
    TestHttpServer server;
    server.route("/languages.html", kPage);
    {
        // The inner scope destroys the window and its voice before the environment is put back,
        // while the daemon and the server are still alive.
        MainWindowHarness::Options options;
        // Takes the place of the recording voice, so the checks below read what the daemon
        // received instead of the harness's log.
        options.voice = [] { return std::make_unique<SpeechDispatcherVoice>(); };
        MainWindowHarness harness(options);
        ASSERT_TRUE(harness.enableSpeech());
        BrowserPane* pane = harness.pane();
        pane->options().choose(PaneOptions::Group::AutoFocus, 5);     // Text Box
        ASSERT_TRUE(harness.typeAddressAndRead(server.url("/languages.html").toString(), 30000));
        // Language runs are page elements, so reading starts only once the map of elements has
        // arrived.
        ASSERT_TRUE(waitFor([&] { return !parts(pane).quickNavigator().elements().isEmpty(); }, 10000));
        TextPane& text = *parts(pane).textPane();
        text.editor()->setFocus();
        ASSERT_TRUE(waitFor([&] { return text.editor()->hasFocus(); }, 5000));
        text.setSelectionStart(0);
        QTest::keyClick(text.editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(waitFor([&] { return !parts(pane).sayAll().isReading(); }, 10000));
        const QString german = QStringLiteral("Ein deutscher Absatz mit un mot dazu.");
        // The daemon may receive the text after say all has finished, so this waits for the later
        // of the two lines compared below.
        ASSERT_TRUE(waitFor([&] { return daemon.texts().contains(QStringLiteral("English again at the end.")); }, 5000))
            << daemon.texts().join(" | ").toStdString();
        for (const StandInSpeechd::Message& m : daemon.messages()) {
            if (m.text == german)
                EXPECT_EQ(m.language, QStringLiteral("de"));
            if (m.text == QStringLiteral("English again at the end."))
                EXPECT_EQ(m.language, QStringLiteral("en"));
        }
        // Checks the command itself, not just the language noted on the message; at least one is
        // asked for, since the count may be higher.
        EXPECT_GE(daemon.count(QStringLiteral("SET SELF LANGUAGE de")), 1);
    }
    if (saved.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", saved);
}
