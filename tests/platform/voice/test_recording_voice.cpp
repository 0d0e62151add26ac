// The recording voice used by the engine's tests: order of completions,
// the log, and stop-all cutting current and queued speech.
#include "CompletionLog.h"
#include "RecordingVoice.h"
#include "platform/voice/SpeechTags.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(RecordingVoice, CompletesEveryRequestLaterAndInOrder)
{
    RecordingVoice voice;
    CompletionLog done(voice);
    const auto load = voice.load(QStringLiteral("Genie"), QStringLiteral("/x/quellon.acf"));
    const auto show = voice.show(QStringLiteral("Genie"));
    const auto a = voice.speak(QStringLiteral("Genie"), parseSpeechTags(QStringLiteral(R"(\Pit=90\\Spd=150\One)")));
    const auto b = voice.speak(QStringLiteral("Genie"), parseSpeechTags(QStringLiteral(R"(\Pit=\\Spd=\Two)")));
    // No events have run yet, so nothing may have completed or loaded: the caller gets each
    // request's id before its completion can arrive.
    EXPECT_TRUE(done.completed.isEmpty()) << "completions come from the event loop";
    EXPECT_FALSE(voice.isLoaded(QStringLiteral("Genie")));
    ASSERT_TRUE(done.waitForCount(4));
    EXPECT_EQ(done.completed, (QList<quint64>{load, show, a, b}));
    // A set drops duplicates, so a size of 4 proves that the ids are distinct across load, show
    // and speak.
    EXPECT_EQ(QSet<quint64>({load, show, a, b}).size(), 4);
    EXPECT_TRUE(voice.isLoaded(QStringLiteral("Genie")));
    EXPECT_FALSE(voice.isLoaded(QStringLiteral("Other")));

    const auto log = voice.log();
    // Utterances keep their tags, with an empty tag written as \Pit=\, while texts hold only the
    // spoken words.
    EXPECT_EQ(log->utterances(),
              (QStringList{R"(\Pit=90\\Spd=150\One)", R"(\Pit=\\Spd=\Two)"}));
    EXPECT_EQ(log->texts(), (QStringList{"One", "Two"}));
    voice.stopAll();
    // The stop is logged even though both utterances had finished. Load and show do not appear in
    // this sequence.
    EXPECT_EQ(log->speechSequence(), (QStringList{"speak One", "speak Two", "stop"}));
    EXPECT_EQ(log->stopCount(), 1);
    EXPECT_TRUE(log->cutTexts().isEmpty()) << "nothing was still being spoken";
    log->clear();
    EXPECT_TRUE(log->events().empty());
}

TEST(RecordingVoice, LogOutlivesTheVoice)
{
    auto log = std::make_shared<SpeechLog>();
    {
        RecordingVoice first(log);
        // The event loop is not run in this test, so the text has to reach the log during the
        // speak call itself and not on completion.
        first.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("before")});
    }
    RecordingVoice second(log);
    second.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("after")});
    EXPECT_EQ(log->texts(), (QStringList{"before", "after"}));
}

TEST(RecordingVoice, FailedLoadCompletesWithError)
{
    RecordingVoice voice;
    voice.setLoadFailure(QStringLiteral("no such character"));
    CompletionLog done(voice);
    const auto load = voice.load(QStringLiteral("Genie"), QStringLiteral("quellon.acf"));
    ASSERT_TRUE(done.waitFor(load));
    EXPECT_FALSE(voice.isLoaded(QStringLiteral("Genie")));
    EXPECT_EQ(voice.lastError(), QStringLiteral("no such character"));
}

TEST(RecordingVoice, StopAllCutsCurrentAndQueuedSpeech)
{
    RecordingVoice voice;
    // A lasting utterance leaves the second and third unfinished when the stop comes, giving it
    // one current and one queued to cut.
    voice.setSpeakingDuration(40ms);
    CompletionLog done(voice);
    const auto a = voice.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("first")});
    const auto b = voice.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("second")});
    const auto c = voice.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("third")});
    // The first finishes on its own; the second is then current.
    ASSERT_TRUE(done.waitFor(a));
    // An utterance made without tags is rendered with both tags empty, hence the prefix before
    // "second".
    EXPECT_EQ(voice.currentUtterance(), QStringLiteral(R"(\Pit=\\Spd=\second)"));
    EXPECT_FALSE(done.completed.contains(b));

    voice.stopAll();
    EXPECT_TRUE(voice.currentUtterance().isEmpty());
    const auto d = voice.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("fourth")});
    ASSERT_TRUE(done.waitFor(d));
    // The cut requests b and c still complete, in order and ahead of d, so a stop leaves no caller
    // waiting.
    EXPECT_EQ(done.completed, (QList<quint64>{a, b, c, d}));
    const auto log = voice.log();
    // The first had already finished and is therefore not among the cut texts.
    EXPECT_EQ(log->cutTexts(), (QStringList{"second", "third"}));
    // Speech is logged when requested, not when its turn comes, so "speak third" stands before the
    // stop although it was still queued.
    EXPECT_EQ(log->speechSequence(),
              (QStringList{"speak first", "speak second", "speak third", "stop", "speak fourth"}));
}
