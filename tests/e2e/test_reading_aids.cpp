// End-to-end: reading the text pane continuously (say all) and finding a
// text in it, on a real main window with real key presses.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "RecordingVoice.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/SayAll.h"
#include "pane/dialogs/SpeechHistoryBox.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Presses the keys for say all, find, where am I, repeat and speech history in the text pane, and
// compares what is spoken and where the caret lands. The fixture serves this page, opens a window
// with a recording voice and gives the pane the focus. A test then puts the caret on a line,
// clears the recorded speech, presses a key and waits for the result. The voice's speaking
// duration is shared state that decides how long a line lasts. The word sought stands in the third
// and fifth paragraphs, once with a capital, so that ignoring case and wrapping both show.
const char kBody[] =
    "<p>First paragraph</p><p>Second paragraph</p><p>Third paragraph holds a Needle</p>"
    "<p>Fourth paragraph</p><p>Fifth paragraph has a needle too</p><p>Last paragraph</p>";

// Each test gets its own server, window and voice. The voice member only points at the object
// handed over during setup and is not deleted here, so nothing may use it once the harness is
// reset.
class ReadingAids : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/page.html", TestHttpServer::htmlPage("Aids", kBody));
        MainWindowHarness::Options options;
        // The callback has to be in the options before the harness is built from them. It is the
        // only place where the voice pointer is set, hence the null check before any test relies
        // on it.
        options.voiceSetup = [this](RecordingVoice& v) { voice = &v; };
        harness = std::make_unique<MainWindowHarness>(options);
        ASSERT_TRUE(harness->enableSpeech());
        ASSERT_NE(voice, nullptr);
        // Both options are chosen before the page is loaded, so that they are already in force
        // when its text arrives.
        pane()->options().choose(PaneOptions::Group::TextHistory, 0);   // Clear with New Page
        pane()->options().choose(PaneOptions::Group::AutoFocus, 5);     // Text Box
        ASSERT_TRUE(harness->typeAddressAndRead(server.url("/page.html").toString(), 30000));
        editor()->setFocus();
        ASSERT_TRUE(waitFor([&] { return editor()->hasFocus(); }, 5000));
    }
    void TearDown() override { harness.reset(); }
    BrowserPane* pane() const { return harness->pane(); }
    TextPane& text() const { return *parts(pane()).textPane(); }
    QWidget* editor() const { return text().editor(); }
    QString caretLine() const { return text().lineText(text().lineOfPosition(text().selectionStart())); }
    // Compares whole lines, case included, and gives the first match counted from 0, or -1. The
    // bound is the line that holds the end of the text, and it is included, so a last line without
    // a line break is searched too.
    int lineOf(const QString& wanted) const
    {
        for (int line = 0; line <= text().lineOfPosition(int(text().text().size())); ++line) {
            if (text().lineText(line) == wanted)
                return line;
        }
        return -1;
    }
    // The wanted text must be a complete line of the pane, since the result of the search goes
    // straight on to lineStart.
    void caretTo(const QString& line) { text().setSelectionStart(text().lineStart(lineOf(line))); }
    QString said() const { return harness->spoken().join(QStringLiteral(" | ")); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
    RecordingVoice* voice = nullptr;
};

const Qt::KeyboardModifiers kControlShift = Qt::ControlModifier | Qt::ShiftModifier;

TEST_F(ReadingAids, SayAllReadsEachLineInOrderToTheEndMovingTheCaret)
{
    caretTo(QStringLiteral("Second paragraph"));
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_R, kControlShift);
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).sayAll().isReading(); }, 10000)) << said().toStdString();
    const QStringList expected{QStringLiteral("Second paragraph"),
                               QStringLiteral("Third paragraph holds a Needle"),
                               QStringLiteral("Fourth paragraph"),
                               QStringLiteral("Fifth paragraph has a needle too"),
                               QStringLiteral("Last paragraph")};
    // Empty utterances are dropped because one of them would shift the comparison. Only the first
    // five are compared, so something said after the last line does no harm, while hearing the
    // first paragraph would fail.
    QStringList heard = harness->spoken();
    heard.removeAll(QString());
    EXPECT_EQ(heard.mid(0, expected.size()), expected);
    EXPECT_EQ(caretLine(), QStringLiteral("Last paragraph"));
}

TEST_F(ReadingAids, ControlOrAnyKeyStopsSayAllOnTheLineBeingRead)
{
    struct Case {
        Qt::Key key;
        const char* name;
    };
    // A comes last because its letter stays in the pane: if the third line no longer began with
    // Third, the hold below would not be set in a later pass.
    for (const Case& c : {Case{Qt::Key_Control, "Control"}, Case{Qt::Key_A, "A"}}) {
        caretTo(QStringLiteral("First paragraph"));
        // At zero the lines before the third pass quickly. The long duration is set from
        // caretMoved, as a line lasting no time could be over before the test saw it.
        voice->setSpeakingDuration(std::chrono::milliseconds(0));
        // The third line is held in the voice as if being spoken.
        auto hold = QObject::connect(&parts(pane()).sayAll(), &SayAll::caretMoved, [&] {
            if (caretLine().startsWith(QStringLiteral("Third")))
                voice->setSpeakingDuration(std::chrono::hours(1));
        });
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_R, kControlShift);
        ASSERT_TRUE(waitFor([&] { return voice->currentUtterance().contains(QStringLiteral("Third")); },
                            10000))
            << c.name << ": " << said().toStdString();
        // The connection would otherwise live on into the next pass and stand beside the one made
        // there.
        QObject::disconnect(hold);
        voice->setSpeakingDuration(std::chrono::milliseconds(0));
        // A letter is typed into the pane as ever, once the reading has stopped.
        QTest::keyClick(editor(), c.key);
        EXPECT_FALSE(parts(pane()).sayAll().isReading()) << c.name;
        // Looks for the words within the line rather than for an equal line, because the A case
        // has just typed a letter into the pane.
        EXPECT_TRUE(caretLine().contains(QStringLiteral("Third paragraph"))) << c.name << ": " << caretLine().toStdString();
        // The line cut off does not lead on to the next one.
        voice->stopAll();
        // Silence cannot be waited for, so the event loop is turned a few times to let anything
        // queued by the stop take effect before the check.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(said().contains(QStringLiteral("Fourth"))) << c.name << ": " << said().toStdString();
    }
}

// Text put into the pane above the line being read (as a picture's text
// is) moves that line on: say all goes on with the line after it, neither
// reading a line again nor leaving one out.
TEST_F(ReadingAids, SayAllGoesOnAfterItsLineWhenTextGoesInAboveIt)
{
    caretTo(QStringLiteral("First paragraph"));
    voice->setSpeakingDuration(std::chrono::milliseconds(0));
    auto hold = QObject::connect(&parts(pane()).sayAll(), &SayAll::caretMoved, [&] {
        if (caretLine().startsWith(QStringLiteral("Third")))
            voice->setSpeakingDuration(std::chrono::milliseconds(1500));   // long enough to put text in
    });
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_R, kControlShift);
    ASSERT_TRUE(waitFor([&] { return voice->currentUtterance().contains(QStringLiteral("Third")); }, 10000))
        << said().toStdString();
    QObject::disconnect(hold);
    // The line break at the end makes the insertion a line of its own: the third paragraph starts
    // 18 characters and one line further down, and the caret has to move with it.
    ASSERT_TRUE(text().insertText(text().lineStart(lineOf(QStringLiteral("Second paragraph"))),
                                  QStringLiteral("A picture's words\n")));
    EXPECT_TRUE(caretLine().startsWith(QStringLiteral("Third"))) << caretLine().toStdString();
    // The wait for Third above has made sure the long duration was taken up, so zero can be set
    // again to let the remaining lines pass quickly.
    voice->setSpeakingDuration(std::chrono::milliseconds(0));
    ASSERT_TRUE(waitFor([&] { return !parts(pane()).sayAll().isReading(); }, 10000)) << said().toStdString();
    QStringList heard = harness->spoken();
    heard.removeAll(QString());
    const int third = int(heard.indexOf(QStringLiteral("Third paragraph holds a Needle")));
    ASSERT_GE(third, 0) << said().toStdString();
    EXPECT_EQ(heard.mid(third + 1, 3), (QStringList{QStringLiteral("Fourth paragraph"),
                                                    QStringLiteral("Fifth paragraph has a needle too"),
                                                    QStringLiteral("Last paragraph")}))
        << said().toStdString();
    // The comparison above covers just the three utterances after the first Third; the count also
    // catches a repeat anywhere else.
    EXPECT_EQ(heard.count(QStringLiteral("Third paragraph holds a Needle")), 1) << said().toStdString();
}

// Answers the find box that the next key opens with this text.
void answerFindBox(const QString& text)
{
    // Start this before pressing the key: the timer ticks in whatever event loop is running, so it
    // reaches the box even if the key press does not return while the box is open. It ticks until
    // a QInputDialog is the active modal widget, so the next key must open one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the box is accepted, so it is answered once. The timer is running this
        // very handler, so its deletion is left to the event loop.
        timer->stop();
        timer->deleteLater();
        box->setTextValue(text);
        box->accept();
    });
    timer->start(10);
}

TEST_F(ReadingAids, FindIgnoresCaseGoesOnWithF3WrapsAndSaysNotFound)
{
    caretTo(QStringLiteral("First paragraph"));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* asked;     // the text typed into the box, for Ctrl+F
        const char* heard;     // said first
        const char* line;      // the caret's line after it
    };
    // The steps build on each other's caret. NEEDLE finds the third line, F3 the fifth, and F3
    // again wraps to the third; Shift+F3 wraps back to the fifth, then reaches the third. The
    // failed search leaves the caret there. "graph h" occurs in both lines ("paragraph holds",
    // "paragraph has"), so landing on the fifth shows that a new search goes on from the caret
    // instead of the top.
    const std::vector<Step> steps{
        {Qt::Key_F, Qt::ControlModifier, "NEEDLE", "Third paragraph holds a Needle", "Third paragraph holds a Needle"},
        {Qt::Key_F3, Qt::NoModifier, nullptr, "Fifth paragraph has a needle too", "Fifth paragraph has a needle too"},
        {Qt::Key_F3, Qt::NoModifier, nullptr, "wrapped to top", "Third paragraph holds a Needle"},
        {Qt::Key_F3, Qt::ShiftModifier, nullptr, "wrapped to bottom", "Fifth paragraph has a needle too"},
        {Qt::Key_F3, Qt::ShiftModifier, nullptr, "Third paragraph holds a Needle", "Third paragraph holds a Needle"},
        {Qt::Key_F, Qt::ControlModifier, "haystack", "not found", "Third paragraph holds a Needle"},
        {Qt::Key_F, Qt::ControlModifier, "graph h", "Fifth paragraph has a needle too", "Fifth paragraph has a needle too"},
    };
    for (const Step& s : steps) {
        harness->speech().clear();
        if (s.asked)
            answerFindBox(QString::fromUtf8(s.asked));
        QTest::keyClick(editor(), s.key, s.mods);
        ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QString::fromUtf8(s.heard)); }, 5000))
            << s.heard << " not said: " << said().toStdString();
        EXPECT_EQ(caretLine(), QString::fromUtf8(s.line)) << "after " << s.heard;
    }
}

TEST_F(ReadingAids, WhereAmISaysTitleAddressAndLineAndRepeatSaysTheLastAgain)
{
    caretTo(QStringLiteral("Fourth paragraph"));
    // Lines are counted from 0 in the pane but spoken from 1. The total is the number of line
    // breaks plus one, so five breaks make six lines.
    const int line = lineOf(QStringLiteral("Fourth paragraph")) + 1;
    const int lines = int(text().text().count(QLatin1Char('\n'))) + 1;
    const QString where = QStringLiteral("Aids, %1, line %2 of %3")
                              .arg(server.url("/page.html").toString())
                              .arg(line)
                              .arg(lines);
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_W, kControlShift);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(where); }, 5000)) << said().toStdString();

    // Cleared again so that the same sentence can only come from the repeat key.
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_L, kControlShift);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(where); }, 5000)) << said().toStdString();
}

TEST_F(ReadingAids, SpeechHistoryListsTheRecentUtterancesToWalkAndCopy)
{
    // Two utterances: where am I on two lines.
    QStringList whereSaid;
    for (const char* line : {"Second paragraph", "Third paragraph holds a Needle"}) {
        caretTo(QString::fromUtf8(line));
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_W, kControlShift);
        ASSERT_TRUE(waitFor([&] { return !harness->spoken().isEmpty(); }, 5000));
        whereSaid << harness->spoken().last();
    }
    // The handler below fills these while the box is open, and they are checked after it closes. A
    // failed ASSERT inside the handler would leave only the handler, with the box still open.
    QStringList listed;
    QString copied;
    bool copySaid = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* box = qobject_cast<SpeechHistoryBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The waits below happen while the box is still the active modal widget; a timer still
        // ticking could enter this handler a second time.
        timer->stop();
        timer->deleteLater();
        for (int i = 0; i < box->list()->count(); ++i)
            listed << box->list()->item(i)->text();
        harness->speech().clear();
        QTest::keyClick(box->list(), Qt::Key_Up);   // the one before the newest
        // Lets the entry moved to be spoken before the copy key is pressed.
        waitFor([&] { return !harness->spoken().isEmpty(); }, 5000);
        QTest::keyClick(box->list(), Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        copySaid = waitFor([&] { return harness->spoken().contains(QStringLiteral("copied")); }, 5000);
        QTest::keyClick(box->list(), Qt::Key_Escape);
    });
    timer->start(10);
    // Returns only once Escape has closed the box, which is why the timer is started first and the
    // results can be read straight after.
    QTest::keyClick(editor(), Qt::Key_H, kControlShift);
    // Also catches a box that never appeared, which would leave the list empty. The newest
    // utterance is at the end, so with seven entries mid(5) gives the two made above, in the order
    // they were spoken.
    ASSERT_GE(listed.size(), 2);
    EXPECT_LE(listed.size(), 100);
    EXPECT_EQ(listed.mid(listed.size() - 2), whereSaid);
    // One step up from the newest entry is the earlier of the two, the one for the second
    // paragraph.
    EXPECT_EQ(copied, whereSaid.first());
    EXPECT_TRUE(copySaid);
}

} // namespace
