/*
 * Drives a SpeechEngine on a RecordingVoice, which writes what it is asked to do to a shared
 * SpeechLog, and compares that log with the requests made. Tests on the ReadyEngine fixture use
 * its engine, voice and log to check the interruption rule, queued requests, tags and languages.
 * The SpeechEngineStartup tests build their own engine and follow it through load, show, greeting
 * and ready, with requests made meanwhile, a failed load, the time limit or an early unload. Those
 * wait for a signal or a state before they judge the log, because start-up goes on after start()
 * returns. Expected sequences hold stops and speaks merged in order, so one extra stop fails a
 * test just as a wrong text does.
 */
#include "SpeechFixture.h"

#include "RecordingVoice.h"
#include "WaitFor.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace std::chrono_literals;

namespace {

// One say() call. dontShutup marks a protected request: it cuts off what came before, and the next
// two ordinary requests then queue behind it instead of cutting it off.
struct Call {
    const char* text;
    bool dontShutup;
};

// A run of calls and the stops and speaks they must leave in the log, written as speechSequence()
// gives them: "stop" for a stop, "speak " and the text for an utterance without its tags.
struct InterruptCase {
    const char* name;
    std::vector<Call> calls;
    QStringList sequence;
};

// Starts the engine with its switch's item following it, as the window's is.
void startWithSwitch(SpeechEngine& engine, QAction& item)
{
    // Connected before start(), because a new QAction is enabled and LoadShowGreetThenReady
    // expects it disabled as soon as start() returns. Only a signal sent during start() can bring
    // that about, and a later connection would miss it.
    QObject::connect(&engine, &SpeechEngine::speechSwitchUsable, &item, &QAction::setEnabled);
    engine.start();
}

// An engine on a recording voice (set up as given), its log, and its
// switch's item.
struct RecordedEngine {
    // The log must be declared before the engine: members are initialised in declaration order,
    // and voiceFor() already needs the log to build the voice that the engine takes over. The
    // tests also unpack the members by position as log, engine, item, so a new order would break
    // those bindings too.
    explicit RecordedEngine(const std::function<void(RecordingVoice&)>& setUp)
        : log(std::make_shared<SpeechLog>()), engine(voiceFor(log, setUp))
    {
    }
    // Static, since it runs in the initializer list before the engine exists. setUp gets its only
    // chance at the voice here, before ownership passes to the engine.
    static std::unique_ptr<RecordingVoice> voiceFor(const std::shared_ptr<SpeechLog>& log,
                                                    const std::function<void(RecordingVoice&)>& setUp)
    {
        auto voice = std::make_unique<RecordingVoice>(log);
        setUp(*voice);
        return voice;
    }
    // Shared with the voice, so the test can go on reading it although the engine owns the voice.
    std::shared_ptr<SpeechLog> log;
    SpeechEngine engine;
    QAction item{QStringLiteral("Enable Speech")};
};

// An engine whose greeting never ends by itself, given up after limit.
std::unique_ptr<SpeechEngine> engineWithEndlessGreeting(const std::shared_ptr<SpeechLog>& log,
                                                        std::chrono::milliseconds limit)
{
    auto backend = std::make_unique<RecordingVoice>(log);
    // Ten seconds outlasts both the limits the tests set and the five seconds they wait, so the
    // greeting's own end can't be what finishes the start-up.
    backend->setSpeakingDuration(10s);
    auto engine = std::make_unique<SpeechEngine>(std::move(backend));
    engine->setStartupLimit(limit);
    return engine;
}

} // namespace

TEST_F(ReadyEngine, InterruptionRule)
{
    // The rule in numbers: a protected request leaves a credit of two, each ordinary request
    // spends one and queues, and at zero a request stops the voice first. After P, A takes the
    // credit to one and B to zero, so C is logged as "stop", "speak C". Empty texts spend credit
    // as well: P followed by two of them leaves none for A.
    const std::vector<InterruptCase> cases{
        {"protected then three ordinary: two queue, the third cuts off",
         {{"P", true}, {"A", false}, {"B", false}, {"C", false}},
         {"stop", "speak P", "speak A", "speak B", "stop", "speak C"}},
        {"two protected in a row: the second cuts off the first",
         {{"P1", true}, {"P2", true}},
         {"stop", "speak P1", "stop", "speak P2"}},
        {"ordinary without protection cuts off every time",
         {{"A", false}, {"B", false}},
         {"stop", "speak A", "stop", "speak B"}},
        {"nothing to say is a stop: no utterance reaches the voice",
         {{"", false}, {"   ", false}},
         {"stop", "stop"}},
        {"nothing to say while protected stops nothing and uses up protection",
         {{"P", true}, {"", false}, {"", false}, {"A", false}},
         {"stop", "speak P", "stop", "speak A"}},
        {"a protected request with nothing to say still cuts off",
         {{"A", false}, {"", true}, {"B", false}},
         {"stop", "speak A", "stop", "speak B"}},
    };
    for (const auto& c : cases) {
        // Use up any protection left from the case before.
        for (int i = 0; i < 3; ++i)
            engine->say(QStringLiteral("x"), false);
        // Cleared after the three fillers, so that their stops and speaks don't count towards the
        // case. Three are enough: two spend the largest credit there can be, and the third is then
        // a plain cut-off.
        log->clear();
        for (const Call& call : c.calls)
            engine->say(QString::fromUtf8(call.text), call.dontShutup);
        EXPECT_EQ(log->speechSequence(), c.sequence) << c.name;
    }
}

TEST_F(ReadyEngine, AQueuedRequestCutsNothingAndLeavesProtectionAlone)
{
    // The same fillers bring the protection to zero, so that A's leading "stop" is certain.
    for (int i = 0; i < 3; ++i)
        engine->say(QStringLiteral("x"), false);
    log->clear();
    engine->say(QStringLiteral("A"), false);
    engine->sayQueued(QStringLiteral("after A"));
    engine->say(QStringLiteral("P"), true);
    // Queued while P's protection is fresh. If it spent any, "two" would already cut off; the
    // expected log has "one" and "two" queue and only "three" bring a stop. The empty queued
    // request on the next line leaves neither a stop nor an utterance.
    engine->sayQueued(QStringLiteral("after P"));
    engine->sayQueued(QString());
    engine->say(QStringLiteral("one"), false);
    engine->say(QStringLiteral("two"), false);
    engine->say(QStringLiteral("three"), false);
    EXPECT_EQ(log->speechSequence(),
              (QStringList{"stop", "speak A", "speak after A", "stop", "speak P", "speak after P",
                           "speak one", "speak two", "stop", "speak three"}));
}

TEST_F(ReadyEngine, ProtectedSpeechQueuesUntilTheThirdOrdinaryRequest)
{
    // Long enough that nothing ends by itself during the test, so a text counts as cut only when a
    // stop took it. All three waiting texts go at once when "three" arrives, not just the one
    // being spoken.
    voice->setSpeakingDuration(10s);
    engine->say(QStringLiteral("Page title"), true);
    engine->say(QStringLiteral("one"), false);
    engine->say(QStringLiteral("two"), false);
    EXPECT_TRUE(log->cutTexts().isEmpty());
    engine->say(QStringLiteral("three"), false);
    EXPECT_EQ(log->cutTexts(), (QStringList{"Page title", "one", "two"}));
    // Rate and pitch were not set in this test, so both tags are there but empty.
    EXPECT_EQ(voice->currentUtterance(), QStringLiteral("\\Pit=\\\\Spd=\\three"));
}

TEST_F(ReadyEngine, UtteranceTags)
{
    // Indexes as the setters take them, and the full string the voice must receive, with the pitch
    // tag before the rate tag.
    struct TagCase {
        int rateIndex;   // -1: never set
        int pitchIndex;
        const char* text;
        const char* utterance;
    };
    const std::vector<TagCase> cases{
        {-1, -1, "Hello", "\\Pit=\\\\Spd=\\Hello"},
        {2, 2, "Hello", "\\Pit=90\\\\Spd=150\\Hello"},
        {0, 0, "x", "\\Pit=50\\\\Spd=50\\x"},
        {4, 4, "x", "\\Pit=130\\\\Spd=250\\x"},
        {4, 4, "C:\\temp\\a", "\\Pit=130\\\\Spd=250\\C:/temp/a"},
        {4, 4, "\\Spd=10\\", "\\Pit=130\\\\Spd=250\\/Spd=10/"},
        {-1, -1, "x", "\\Pit=130\\\\Spd=250\\x"},  // values stay until set again
    };
    for (const auto& c : cases) {
        if (c.rateIndex >= 0)
            engine->setRate(c.rateIndex);
        if (c.pitchIndex >= 0)
            engine->setPitch(c.pitchIndex);
        log->clear();
        engine->say(QString::fromUtf8(c.text), false);
        // Asserted rather than expected, because first() on an empty list is invalid.
        ASSERT_EQ(log->utterances().size(), 1);
        EXPECT_EQ(log->utterances().first(), QString::fromUtf8(c.utterance)) << c.text;
    }
    // An empty text is never handed to the voice, tags or not.
    log->clear();
    engine->say(QString(), false);
    EXPECT_TRUE(log->utterances().isEmpty());
}

TEST_F(ReadyEngine, RateAndPitchFormulas)
{
    // Rate is 50 + 50 * index and pitch is 50 + 20 * index: index 3 gives 200 and 110.
    const std::vector<std::tuple<int, int, int>> cases{
        {0, 50, 50}, {1, 100, 70}, {2, 150, 90}, {3, 200, 110}, {4, 250, 130}, {5, 300, 150}};
    for (const auto& [index, rate, pitch] : cases) {
        engine->setRate(index);
        engine->setPitch(index);
        EXPECT_EQ(engine->rate(), rate) << index;
        EXPECT_EQ(engine->pitch(), pitch) << index;
    }
}

TEST(SpeechEngineStartup, LoadShowGreetThenReady)
{
    // A short but real duration, so that ready has a greeting to wait for; the check further down
    // that nothing was cut depends on it.
    RecordedEngine recorded([](RecordingVoice& v) { v.setSpeakingDuration(50ms); });
    auto& [log, engine, item] = recorded;
    engine.setCharacterFolder(QStringLiteral("/opt/voices"));
    // The spy is in place before start(), so no early signal can go uncounted.
    QSignalSpy ready(&engine, &SpeechEngine::ready);

    startWithSwitch(engine, item);
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(waitFor([&] { return ready.count() == 1; }, 5000));
    EXPECT_TRUE(engine.isReady());
    EXPECT_TRUE(item.isEnabled());

    const auto& events = log->events();
    // Exactly three events also means that no stop came before the greeting. The assertion guards
    // the indexing below.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, SpeechLog::Kind::Load);
    EXPECT_EQ(events[0].characterId, QStringLiteral("Genie"));
    // For a load, the event's utterance field holds the path of the character file, not speech.
    EXPECT_EQ(events[0].utterance, QStringLiteral("/opt/voices/quellon.acf"));
    EXPECT_EQ(events[1].kind, SpeechLog::Kind::Show);
    EXPECT_EQ(events[2].kind, SpeechLog::Kind::Speak);
    EXPECT_EQ(events[2].spoken.text, QStringLiteral("Hello, welcome to Orlavo 2000"));
    // The greeting carries no rate or pitch: the voice's own.
    EXPECT_FALSE(events[2].spoken.rate.has_value());
    EXPECT_FALSE(events[2].spoken.pitch.has_value());
    // The greeting finished before ready: nothing was cut.
    EXPECT_TRUE(log->cutTexts().isEmpty());

    log->clear();
    engine.say(QStringLiteral("a"), false);
    // The stop is logged although the greeting is over: an unprotected request stops the voice
    // whether or not anything is being said.
    EXPECT_EQ(log->speechSequence(), (QStringList{"stop", "speak a"}));
    engine.unload();
}

TEST(SpeechEngineStartup, RequestsDuringStartupAreSaidAfterTheGreetingByTheInterruptionRule)
{
    struct StartupCase {
        const char* name;
        std::function<void(SpeechEngine&)> during;   // what happens before ready
        QStringList afterGreeting;              // speech after the greeting
    };
    // Requests made before ready are kept and then replayed under the usual rule. In the last case
    // stopAll() drops A and P together with P's protection, so B starts with a "stop". That
    // stopAll() itself reaches the log as nothing, and the greeting still plays to its end.
    const std::vector<StartupCase> cases{
        {"ordinary requests in order, each cutting off the one before",
         [](SpeechEngine& e) {
             e.say(QStringLiteral("Done"), false);
             e.say(QStringLiteral("Title"), false);
         },
         {"stop", "speak Done", "stop", "speak Title"}},
        {"a protected request keeps its protection for the next two",
         [](SpeechEngine& e) {
             e.say(QStringLiteral("P"), true);
             e.say(QStringLiteral("A"), false);
             e.say(QStringLiteral("B"), false);
             e.say(QStringLiteral("C"), false);
         },
         {"stop", "speak P", "speak A", "speak B", "stop", "speak C"}},
        {"Control silences what was waiting",
         [](SpeechEngine& e) {
             e.say(QStringLiteral("A"), false);
             e.say(QStringLiteral("P"), true);
             e.stopAll();
             e.say(QStringLiteral("B"), false);
         },
         {"stop", "speak B"}},
    };
    for (const StartupCase& c : cases) {
        RecordedEngine recorded([](RecordingVoice& v) { v.setSpeakingDuration(30ms); });
        auto& [log, engine, item] = recorded;
        startWithSwitch(engine, item);
        c.during(engine);
        ASSERT_TRUE(waitFor([&] { return engine.isReady(); }, 5000)) << c.name;
        EXPECT_TRUE(item.isEnabled()) << c.name;
        QStringList sequence = log->speechSequence();
        // The greeting comes first and is heard to its end.
        ASSERT_FALSE(sequence.isEmpty()) << c.name;
        // Taking the greeting off the front leaves only what the kept requests caused. It also
        // proves that no stop came before the greeting.
        EXPECT_EQ(sequence.takeFirst(), QStringLiteral("speak Hello, welcome to Orlavo 2000"))
            << c.name;
        EXPECT_EQ(sequence, c.afterGreeting) << c.name;
        EXPECT_FALSE(log->cutTexts().contains(QStringLiteral("Hello, welcome to Orlavo 2000")));
        engine.unload();
    }
}

TEST(SpeechEngineStartup, APageTitleCutsTheGreetingAndIsHeardAtOnce)
{
    // The greeting takes two seconds, as a sound server's first stream does.
    const QString greeting = QStringLiteral("Hello, welcome to Orlavo 2000");
    enum class When { BeforeTheGreeting, DuringTheGreeting };
    struct TitleCase {
        const char* name;
        When when;
        // Makes the requests and sets finished once they are done, either from the engine's
        // callback or directly. The flag belongs to the loop below, so the callback has to run
        // before that iteration ends.
        std::function<void(SpeechEngine&, bool& finished)> ask;
        bool greetingCut;
        QStringList afterGreeting;   // the speech that follows the greeting's start
    };
    // Builds an ask step that leaves an ordinary request waiting before the title, to show that
    // the title doesn't overtake it.
    const auto title = [](const QString& text) {
        return [text](SpeechEngine& e, bool& finished) {
            e.say(QStringLiteral("Done"), false);
            e.sayTitle(text, [&finished] { finished = true; });
        };
    };
    // When the greeting is cut, two stops come in a row: the first ends the greeting, the second
    // belongs to the first request said after it. An empty title leaves the greeting alone and
    // later counts as an ordinary request with nothing to say, hence the lone "stop" at the end;
    // its callback still runs.
    const std::vector<TitleCase> cases{
        {"a title during the greeting cuts it; what was kept before it comes first",
         When::DuringTheGreeting, title(QStringLiteral("Title")), true,
         {"stop", "stop", "speak Done", "stop", "speak Title"}},
        {"a title before the greeting began waits for it as any request", When::BeforeTheGreeting,
         title(QStringLiteral("Title")), false, {"stop", "speak Done", "stop", "speak Title"}},
        {"an empty title cuts nothing", When::DuringTheGreeting, title(QString()), false,
         {"stop", "speak Done", "stop"}},
        {"a key echoed during the greeting cuts it and is heard at once", When::DuringTheGreeting,
         [](SpeechEngine& e, bool& finished) {
             // The echo is switched on only for this case, and a real key press in a line edit
             // stands for typing. There is no callback to wait for, so finished is set by hand.
             e.keyboardEcho = true;
             QLineEdit field;
             field.show();
             QTest::keyClick(&field, Qt::Key_B);
             finished = true;
         },
         true, {"stop", "stop", "speak b"}},
        {"any other awaited request waits for the greeting's end", When::DuringTheGreeting,
         [](SpeechEngine& e, bool& finished) {
             e.sayThen(QStringLiteral("Line"), [&finished] { finished = true; });
         },
         false, {"stop", "speak Line"}},
    };
    for (const TitleCase& c : cases) {
        // Only the first utterance, the greeting, is slow. That leaves time to act while it is
        // being spoken without slowing down the texts that follow.
        RecordedEngine recorded([](RecordingVoice& v) { v.setFirstUtteranceDuration(2000ms); });
        auto& [log, engine, item] = recorded;
        startWithSwitch(engine, item);
        // Waiting until the log holds the greeting puts the request in the middle of it. Without
        // the wait the request comes straight after start(), which is the other case.
        if (c.when == When::DuringTheGreeting)
            ASSERT_TRUE(waitFor([&] { return log->texts().contains(greeting); }, 5000))
                << c.name;
        bool finished = false;
        c.ask(engine, finished);
        // Both conditions are needed: ready alone could come before the title's callback, and the
        // sequence would then be read too early.
        ASSERT_TRUE(waitFor([&] { return engine.isReady() && finished; }, 5000)) << c.name;
        EXPECT_TRUE(item.isEnabled()) << c.name;
        QStringList sequence = log->speechSequence();
        // The greeting is always begun first.
        ASSERT_FALSE(sequence.isEmpty()) << c.name;
        EXPECT_EQ(sequence.takeFirst(), QStringLiteral("speak ") + greeting) << c.name;
        EXPECT_EQ(sequence, c.afterGreeting) << c.name << ": " << sequence.join(" | ").toStdString();
        EXPECT_EQ(log->cutTexts().contains(greeting), c.greetingCut) << c.name;
        engine.unload();
    }
}

TEST(SpeechEngineStartup, AKeptRequestKeepsTheRateAndPitchItWasMadeWith)
{
    auto log = std::make_shared<SpeechLog>();
    SpeechEngine engine(std::make_unique<RecordingVoice>(log));
    engine.start();
    engine.setRate(4);
    engine.setPitch(0);
    // Rate and pitch are fixed at the moment of the call, not when the text is finally spoken:
    // index 4 gives rate 250 and index 0 gives pitch 50, although both are changed before the
    // engine is ready.
    engine.say(QStringLiteral("previewed"), false);
    engine.setRate(2);
    engine.setPitch(2);
    engine.say(QStringLiteral("chosen"), false);
    ASSERT_TRUE(waitFor([&] { return engine.isReady(); }, 5000));
    const QStringList said = log->utterances();
    ASSERT_GE(said.size(), 2);
    // The last two entries are taken because the greeting comes before them. The size check above
    // keeps the start index from going negative.
    EXPECT_EQ(said.mid(said.size() - 2),
              (QStringList{"\\Pit=50\\\\Spd=250\\previewed", "\\Pit=90\\\\Spd=150\\chosen"}));
    engine.unload();
}

TEST(SpeechEngineStartup, CharacterFilePath)
{
    // A trailing slash on the folder must not be doubled in the path.
    const std::vector<std::pair<QString, QString>> cases{
        {"/opt/voices", "/opt/voices/quellon.acf"},
        {"/opt/voices/", "/opt/voices/quellon.acf"},
        {QCoreApplication::applicationDirPath(),
         QCoreApplication::applicationDirPath() + "/quellon.acf"},
    };
    for (const auto& [folder, path] : cases) {
        auto log = std::make_shared<SpeechLog>();
        SpeechEngine engine(std::make_unique<RecordingVoice>(log));
        // The third case sets no folder at all, which shows that the application's own directory
        // is the default.
        if (folder != QCoreApplication::applicationDirPath())
            engine.setCharacterFolder(folder);
        engine.start();
        ASSERT_TRUE(waitFor([&] { return engine.isReady(); }, 5000));
        EXPECT_EQ(log->events().front().utterance, path) << folder.toStdString();
        engine.unload();
    }
}

TEST(SpeechEngineStartup, FailedLoadIsReportedAtOnceNotAtTheTimeLimit)
{
    RecordedEngine recorded(
        [](RecordingVoice& v) { v.setLoadFailure(QStringLiteral("File not found: /nowhere/quellon.acf")); });
    auto& [log, engine, item] = recorded;
    engine.setCharacterFolder(QStringLiteral("/nowhere"));
    // The usual limit: the report must not wait for it.
    engine.setStartupLimit(60s);
    QSignalSpy failed(&engine, &SpeechEngine::startupFailed);

    // The engine reports why; the window that owns it shows the box.
    startWithSwitch(engine, item);
    ASSERT_TRUE(waitFor([&] { return failed.count() == 1; }, 5000));
    // The signal's first argument is the voice's own error text, passed on unchanged.
    EXPECT_EQ(failed.first().first().toString(),
              QStringLiteral("File not found: /nowhere/quellon.acf"));

    // The sequence stopped at the load; the item stays disabled.
    ASSERT_FALSE(log->events().empty());
    EXPECT_EQ(log->events().front().kind, SpeechLog::Kind::Load);
    for (const auto& e : log->events())
        EXPECT_NE(e.kind, SpeechLog::Kind::Show);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(engine.isReady());
    log->clear();
    // After a failed start-up even a protected request gets nothing to the voice.
    engine.say(QStringLiteral("dropped"), true);
    EXPECT_TRUE(log->utterances().isEmpty());
}

TEST(SpeechEngineStartup, AStartUpThatNeverEndsIsGivenUpAtTheTimeLimit)
{
    auto log = std::make_shared<SpeechLog>();
    const std::unique_ptr<SpeechEngine> engine = engineWithEndlessGreeting(log, 200ms);
    QAction item(QStringLiteral("Enable Speech"));
    QSignalSpy failed(engine.get(), &SpeechEngine::startupFailed);

    QElapsedTimer clock;
    // Started before the engine, so the measured time can't come out shorter than the engine's own
    // wait.
    clock.start();
    startWithSwitch(*engine, item);
    ASSERT_TRUE(waitFor([&] { return failed.count() == 1; }, 5000));
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(engine->isReady());
}

TEST(SpeechEngineStartup, UnloadDuringStartupStopsTheSequence)
{
    auto log = std::make_shared<SpeechLog>();
    const std::unique_ptr<SpeechEngine> engine = engineWithEndlessGreeting(log, 100ms);
    QAction item(QStringLiteral("Enable Speech"));
    QSignalSpy ready(engine.get(), &SpeechEngine::ready);
    QSignalSpy failed(engine.get(), &SpeechEngine::startupFailed);
    startWithSwitch(*engine, item);
    // Waits for the greeting to begin, so that unload() meets a start-up with speech under way and
    // its time limit still pending.
    ASSERT_TRUE(waitFor([&] { return log->utterances().size() == 1; }, 5000));
    engine->unload();
    // Unloading stops the voice exactly once, which silences the greeting.
    EXPECT_EQ(log->stopCount(), 1);
    // The wait of 150 ms exceeds the 100 ms limit, so a timer left running would show up as
    // startupFailed in the counts below.
    QTest::qWait(150);  // past the limit: nothing more may happen
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(ReadyEngine, ATextOfALanguageReachesTheVoiceWithItsTag)
{
    // The tag reaches the voice in lower case. One with a line break in it is dropped while its
    // text is still spoken, so three languages are logged and the last two are empty.
    engine->sayIn(QStringLiteral("de-AT"), QStringLiteral("Servus"), false);
    engine->sayIn(QStringLiteral("de\nSET SELF"), QStringLiteral("hostile"), false);
    engine->say(QStringLiteral("plain"), false);
    QStringList languages;
    for (const SpeechLog::Event& e : log->events()) {
        // Each of these requests also logs a stop, which carries no language and would upset the
        // list.
        if (e.kind == SpeechLog::Kind::Speak)
            languages << e.spoken.language;
    }
    EXPECT_EQ(languages, (QStringList{"de-at", "", ""}));
}
