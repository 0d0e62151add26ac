// The engine speaking through speech-dispatcher, against a stand-in daemon
// on a UNIX socket reached through SPEECHD_ADDRESS (SPEECHD_CMD is
// /bin/false, so no real daemon is ever started): the interruption rule is
// heard as through the recording voice, and a long run of mixed requests
// reaches the daemon whole, in order and in step.
#include "SpeechFixture.h"
#include "StandInSpeechd.h"
#include "WaitFor.h"
#include "platform/voice/SpeechDispatcherVoice.h"
#include "platform/voice/SpeechTags.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)),
        m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

// What the engine hands its voice, passed on to speech-dispatcher.
class CountingVoice : public SpeechBackend {
public:
    explicit CountingVoice(SpeechDispatcherOptions options) : inner(options)
    {
        connect(&inner, &SpeechBackend::requestComplete, this, [this](quint64 r) {
            completed.insert(r);
            emit requestComplete(r);
        });
    }
    Request load(const QString& id, const QString& file) override { return inner.load(id, file); }
    Request show(const QString& id) override { return inner.show(id); }
    Request speak(const QString& id, const Utterance& u) override
    {
        const Request r = inner.speak(id, u);
        handed.append({r, u});
        return r;
    }
    bool isLoaded(const QString& id) const override { return inner.isLoaded(id); }
    void stopAll() override
    {
        ++stops;
        inner.stopAll();
    }
    QString lastError() const override { return inner.lastError(); }

    struct Handed {
        Request request;
        Utterance utterance;
    };
    SpeechDispatcherVoice inner;
    QList<Handed> handed;
    QSet<quint64> completed;
    int stops = 0;
};

// The text as the daemon gets it: line breaks as "\n", control characters
// as spaces.
QString asReceived(const QString& text)
{
    QString t = plainSpeechText(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

class SpeechdEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        daemon = std::make_unique<StandInSpeechd>(dir.filePath(QStringLiteral("speechd.sock")));
        address = std::make_unique<ScopedEnv>("SPEECHD_ADDRESS", daemon->address().toUtf8());
        command = std::make_unique<ScopedEnv>("SPEECHD_CMD", "/bin/false");
        SpeechDispatcherOptions options;  // the address from the environment
        options.timeout = 2000ms;
        auto v = std::make_unique<CountingVoice>(options);
        voice = v.get();
        engine = std::make_unique<SpeechEngine>(std::move(v));
        engine->start();
        ASSERT_TRUE(waitFor([this] { return engine->isReady(); }, 5000)) << qPrintable(voice->lastError());
        voice->handed.clear();
        greeted = int(daemon->messages().size());
    }
    void TearDown() override
    {
        if (engine)
            engine->unload();
        engine.reset();
    }
    bool settle(int timeoutMs = 5000)
    {
        return waitFor([this] { return voice->inner.isIdle(); }, timeoutMs);
    }

    QTemporaryDir dir;
    std::unique_ptr<StandInSpeechd> daemon;
    std::unique_ptr<ScopedEnv> address;
    std::unique_ptr<ScopedEnv> command;
    CountingVoice* voice = nullptr;
    std::unique_ptr<SpeechEngine> engine;
    int greeted = 0;  // messages the daemon had when the engine was ready
};

} // namespace

// The interruption rule, through the recording voice and through the daemon:
// the same utterances are heard, the same are cut off.
TEST_F(SpeechdEngine, InterruptionRuleIsHeardAsThroughTheRecordingVoice)
{
    struct Call {
        const char* text;
        enum { Ordinary, Protected, Queued } kind;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        QStringList heard;  // texts that reached the voice
        QStringList cut;    // of those, cut off before their end
    };
    const std::vector<Case> cases{
        {"protected then three ordinary: two queue, the third cuts off",
         {{"P", Call::Protected}, {"A", Call::Ordinary}, {"B", Call::Ordinary}, {"C", Call::Ordinary}},
         {"P", "A", "B", "C"}, {"P", "A", "B"}},
        {"two protected: the second cuts off the first",
         {{"P1", Call::Protected}, {"P2", Call::Protected}}, {"P1", "P2"}, {"P1"}},
        {"ordinary cuts off ordinary", {{"A", Call::Ordinary}, {"B", Call::Ordinary}}, {"A", "B"}, {"A"}},
        {"nothing to say stops, a queued one follows",
         {{"A", Call::Ordinary}, {"", Call::Ordinary}, {"Q", Call::Queued}}, {"A", "Q"}, {"A"}},
        {"nothing to say under protection stops nothing",
         {{"P", Call::Protected}, {"", Call::Ordinary}, {"", Call::Ordinary}, {"A", Call::Ordinary}},
         {"P", "A"}, {"P"}},
        {"queued after ordinary cuts nothing", {{"A", Call::Ordinary}, {"Q", Call::Queued}}, {"A", "Q"}, {}},
    };
    // Each case twice: with the calls apart, as keys and events come, so
    // that each is sent before the next; and all at once, when what is cut
    // off before it was sent is never sent at all.
    for (const bool apart : {true, false})
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + (apart ? ", calls apart" : ", at once");
        // Through the daemon: each message speaks for a long time.
        engine->stopAll();
        ASSERT_TRUE(settle()) << name;
        daemon->setSpeakingTime(1h);
        for (int i = 0; i < 3; ++i)  // no protection left from the case before
            engine->say(QStringLiteral("x"), false);
        ASSERT_TRUE(settle()) << name;
        const int start = int(daemon->messages().size());

        // Through the recording voice.
        auto log = std::make_shared<SpeechLog>();
        auto recording = std::make_unique<RecordingVoice>(log);
        RecordingVoice* rec = recording.get();
        SpeechEngine recorded(std::move(recording));
        recorded.start();
        ASSERT_TRUE(waitFor([&] { return recorded.isReady(); }, 5000));
        rec->setSpeakingDuration(1h);
        log->clear();

        for (const Call& call : c.calls) {
            const QString text = QString::fromUtf8(call.text);
            for (SpeechEngine* e : {engine.get(), &recorded}) {
                if (call.kind == Call::Queued)
                    e->sayQueued(text);
                else
                    e->say(text, call.kind == Call::Protected);
            }
            if (apart)
                ASSERT_TRUE(settle()) << name;
        }
        ASSERT_TRUE(settle()) << name;
        QStringList heard, cut, whole;
        for (int i = start; i < daemon->messages().size(); ++i) {
            const auto& m = daemon->messages().at(i);
            heard << m.text;
            (m.fate == StandInSpeechd::Fate::Cancelled ? cut : whole) << m.text;
        }
        EXPECT_EQ(log->texts(), c.heard) << name << " (recording voice)";
        EXPECT_EQ(log->cutTexts(), c.cut) << name << " (recording voice)";
        QStringList uncut = c.heard;
        for (const QString& t : c.cut)
            uncut.removeOne(t);
        EXPECT_EQ(whole, uncut) << name << " (speech-dispatcher)";
        if (apart) {
            EXPECT_EQ(heard, c.heard) << name << " (speech-dispatcher)";
            EXPECT_EQ(cut, c.cut) << name << " (speech-dispatcher)";
        }
        recorded.unload();
    }
    EXPECT_EQ(voice->inner.faultCount(), 0);
}

// A thousand mixed requests, stops and empty requests: every utterance with
// something to say reaches the daemon as written, none is left waiting, no
// command ever lands inside message data, and no answer came late.
TEST_F(SpeechdEngine, AThousandMixedRequestsReachTheDaemonInStep)
{
    daemon->setSpeakingTime(1ms);
    std::mt19937 random(20240611);
    auto text = [&](int i) -> QString {
        switch (random() % 8) {
        case 0: return QStringLiteral("line %1\nnext line\r\nand a third").arg(i);
        case 1: return QStringLiteral(".%1 starts with a dot").arg(i);
        case 2: return QStringLiteral("%1 ünïcødé € 中文").arg(i);
        case 3: return QStringLiteral("%1 ").arg(i) + QString(300, QLatin1Char('w'));
        case 4: return QStringLiteral("Stop Button %1").arg(i);
        case 5: return QStringLiteral("C:\\path\\%1").arg(i);
        default: return QStringLiteral("request %1").arg(i);
        }
    };
    // One request; true when it cuts off what was said before.
    auto request = [&](int i) {
        const unsigned kind = random() % 20;
        if (kind < 8)
            engine->say(text(i), false);
        else if (kind < 11)
            engine->say(text(i), true);
        else if (kind < 14)
            engine->sayQueued(text(i));
        else if (kind < 16)
            engine->say(QString(), false);
        else if (kind < 17)
            engine->say(QStringLiteral("  "), true);
        else
            engine->stopAll();
    };

    // First each request alone: then none can be cut before it is sent, and
    // every one with something to say must reach the daemon.
    for (int i = 0; i < 500; ++i) {
        request(i);
        ASSERT_TRUE(settle()) << "request " << i << ": " << qPrintable(voice->lastError());
    }
    QStringList handed;
    for (const auto& h : voice->handed)
        handed << asReceived(h.utterance.text);
    EXPECT_EQ(daemon->texts().mid(greeted), handed);

    // Then in bursts: what a later stop cut off may never be sent, but what
    // reaches the daemon comes in order, as written, and what no stop
    // followed always arrives.
    const int alone = int(voice->handed.size());
    const int receivedAlone = int(daemon->texts().size());
    ASSERT_EQ(receivedAlone, greeted + alone);
    for (int i = 500; i < 1000;) {
        const int burst = 1 + int(random() % 20);
        const int first = int(voice->handed.size());
        int lastCut = -1;  // everything handed up to this index may have been cut off
        for (int k = 0; k < burst && i < 1000; ++k, ++i) {
            const int stops = voice->stops;
            const int handedBefore = int(voice->handed.size());
            request(i);
            if (voice->stops != stops)
                lastCut = handedBefore - 1;
            else if (voice->handed.size() > handedBefore
                     && voice->handed.last().utterance.interruption == Interruption::CutOff)
                lastCut = handedBefore - 1;
        }
        ASSERT_TRUE(settle()) << "burst ending at " << i << ": " << qPrintable(voice->lastError());
        const QStringList received = daemon->texts().mid(receivedAlone);
        for (int h = std::max(first, lastCut + 1); h < voice->handed.size(); ++h)
            EXPECT_TRUE(received.contains(asReceived(voice->handed.at(h).utterance.text)))
                << "not sent: " << qPrintable(voice->handed.at(h).utterance.text);
    }
    // What arrived is a subsequence of what was handed, each text whole.
    const QStringList received = daemon->texts().mid(receivedAlone);
    int h = alone;
    for (const QString& r : received) {
        while (h < voice->handed.size() && asReceived(voice->handed.at(h).utterance.text) != r)
            ++h;
        ASSERT_LT(h, voice->handed.size()) << "arrived out of order or altered: " << qPrintable(r);
        ++h;
    }

    // Every request completed; the daemon saw no command inside data, no
    // empty text, and no answer was ever late.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& x : voice->handed)
            if (!voice->completed.contains(x.request))
                return false;
        return true;
    }, 10000));
    EXPECT_TRUE(daemon->commandsInData().isEmpty()) << qPrintable(daemon->commandsInData().join('|'));
    for (const QString& t : daemon->texts())
        EXPECT_FALSE(t.trimmed().isEmpty());
    EXPECT_EQ(voice->inner.faultCount(), 0) << qPrintable(voice->lastError());
    EXPECT_EQ(daemon->connections(), 1);
    EXPECT_EQ(daemon->count(QStringLiteral("SET SELF PRIORITY")),
              daemon->count(QStringLiteral("SET SELF PRIORITY message")));
    for (const QString& c : daemon->commands())
        EXPECT_FALSE(c.startsWith(QLatin1String("SPEAK ")));
}
