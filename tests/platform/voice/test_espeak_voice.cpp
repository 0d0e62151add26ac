// Real eSpeak NG: sound into a WAV file, rate and pitch changing it, and a
// stop-all silencing a long utterance at once.
#include "CompletionLog.h"
#include "platform/voice/EspeakVoice.h"
#include "NullAudioSink.h"
#include "platform/voice/SpeechTags.h"
#include "WavFileSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

using namespace std::chrono_literals;

namespace {

const QString kGenie = QStringLiteral("Genie");
const QString kSentence =
    QStringLiteral("Many lovely melodies remain in my memory, and I sing them every morning.");

// The zero defaults double as the sign of failure: a file that cannot be read leaves channels at 0
// and no samples.
struct Wav {
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<qint16> samples;
};

// Reads a 16-bit PCM WAV file; an empty result when it is not one.
Wav readWav(const QString& path)
{
    Wav wav;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray b = f.readAll();
    // WAV numbers are little-endian. Going through uchar keeps a byte above 0x7F from being
    // sign-extended into the high bits.
    auto u16 = [&](qsizetype at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the head of the data chunk.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return wav;
    // Walks the chunks from the first one after "WAVE". Each has a four-byte id and a four-byte
    // size before its content, so the channel count at offset 10 is two bytes into the format
    // chunk's content.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = u32(at + 4);
        if (id == "fmt ") {
            wav.channels = u16(at + 10);
            wav.sampleRate = int(u32(at + 12));
            wav.bits = u16(at + 22);
        } else if (id == "data") {
            // The stated size is capped at the bytes that really follow, so the copy stays inside
            // the buffer. Halving turns bytes into 16-bit samples.
            const qsizetype n = std::min<qsizetype>(size, b.size() - at - 8) / 2;
            wav.samples.resize(size_t(n));
            std::memcpy(wav.samples.data(), b.constData() + at + 8, size_t(n) * 2);
            break;
        }
        at += 8 + size;
    }
    return wav;
}

// Speaks one utterance with a fresh voice into a WAV file and reads it back.
Wav speakToWav(const QTemporaryDir& dir, const QString& name, const Utterance& utterance)
{
    const QString path = dir.filePath(name + QStringLiteral(".wav"));
    {
        // The block destroys the log and then the voice, which was handed the sink, before the
        // file is read back.
        EspeakVoice voice(EspeakVoiceOptions(), std::make_shared<WavFileSink>(path));
        CompletionLog done(voice);
        voice.load(kGenie, QString());
        const auto say = voice.speak(kGenie, utterance);
        // Not an ASSERT, because gtest's fatal checks need a function that returns void.
        EXPECT_TRUE(done.waitFor(say, 20000));
    }
    return readWav(path);
}

// Median fundamental frequency of the voiced frames, by normalised
// autocorrelation over 40 ms frames (60-400 Hz).
double medianPitch(const Wav& wav)
{
    const int sr = wav.sampleRate;
    // At 22050 Hz a frame is 882 samples and the hop 220, and the lags below run from 55 to 367
    // samples.
    const size_t frame = size_t(sr) * 40 / 1000, hop = size_t(sr) * 10 / 1000;
    const size_t minLag = size_t(sr / 400), maxLag = size_t(sr / 60);
    const auto& x = wav.samples;
    double loudest = 0;
    std::vector<double> energies;
    // The frame is also read shifted by up to maxLag, so the loop stops while the shifted copy
    // still fits in the samples.
    for (size_t s = 0; s + frame + maxLag < x.size(); s += hop) {
        double e = 0;
        for (size_t i = 0; i < frame; ++i)
            e += double(x[s + i]) * x[s + i];
        energies.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> f0;
    // A second pass, because the threshold depends on the loudest frame. s advances with k, so
    // energies[k] belongs to the frame starting at s.
    for (size_t k = 0, s = 0; k < energies.size(); ++k, s += hop) {
        // Pauses and weak sounds are left out. A tenth of the energy is roughly a third of the
        // amplitude.
        if (energies[k] < 0.1 * loudest)
            continue;
        double best = 0;
        size_t bestLag = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, yy = 0;
            for (size_t i = 0; i < frame; ++i) {
                xy += double(x[s + i]) * x[s + i + lag];
                yy += double(x[s + i + lag]) * x[s + i + lag];
            }
            // Near 1 when the frame matches itself one lag later, whatever its loudness. The tiny
            // term avoids dividing by zero in silence.
            const double r = xy / std::sqrt(energies[k] * yy + 1e-9);
            // Multiples of the period match too; on an exact tie the shorter lag stays.
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        // Frames without a clear period are taken as unvoiced. A best lag of 245 samples at 22050
        // Hz gives 90 Hz.
        if (best > 0.7)
            f0.push_back(double(sr) / double(bestLag));
    }
    if (f0.empty())
        return 0;
    // Only the middle element has to be in place, so no full sort. With an even count it is the
    // upper of the two middle ones.
    std::nth_element(f0.begin(), f0.begin() + long(f0.size() / 2), f0.end());
    return f0[f0.size() / 2];
}

Utterance tagged(int pitch, int rate, const QString& text)
{
    // tagged(90, 150, "Hi") parses \Pit=90\\Spd=150\Hi. The text is filled in last, so a % sign in
    // it is not taken for a placeholder.
    return parseSpeechTags(QStringLiteral("\\Pit=%1\\\\Spd=%2\\%3").arg(pitch).arg(rate).arg(text));
}

TEST(EspeakVoice, SpeaksIntoAWavFile)
{
    QTemporaryDir dir;
    const Wav wav = speakToWav(dir, QStringLiteral("hello"), tagged(90, 150, kSentence));
    ASSERT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GT(wav.sampleRate, 8000);
    // A sentence of a dozen words lasts seconds, and is not silence.
    EXPECT_GT(wav.samples.size(), size_t(wav.sampleRate) * 2);
    const auto peak = std::max_element(wav.samples.begin(), wav.samples.end(),
                                       [](qint16 a, qint16 b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*peak), 3000);
}

TEST(EspeakVoice, RateTagChangesTheLength)
{
    QTemporaryDir dir;
    const Wav verySlow = speakToWav(dir, QStringLiteral("slow"), tagged(90, 50, kSentence));
    const Wav normal = speakToWav(dir, QStringLiteral("normal"), tagged(90, 150, kSentence));
    const Wav veryFast = speakToWav(dir, QStringLiteral("fast"), tagged(90, 250, kSentence));
    // With no samples at all, the "twice as long" check below would hold as 0 >= 0.
    ASSERT_GT(veryFast.samples.size(), 0u);
    EXPECT_GE(verySlow.samples.size(), 2 * veryFast.samples.size());
    EXPECT_GT(verySlow.samples.size(), normal.samples.size());
    EXPECT_GT(normal.samples.size(), veryFast.samples.size());
}

TEST(EspeakVoice, PitchTagChangesThePitch)
{
    QTemporaryDir dir;
    const double veryLow = medianPitch(speakToWav(dir, QStringLiteral("low"), tagged(50, 150, kSentence)));
    const double normal = medianPitch(speakToWav(dir, QStringLiteral("mid"), tagged(90, 150, kSentence)));
    const double veryHigh = medianPitch(speakToWav(dir, QStringLiteral("high"), tagged(130, 150, kSentence)));
    const double untagged = medianPitch(speakToWav(dir, QStringLiteral("plain"), Utterance{kSentence}));
    RecordProperty("pitchHz", QStringLiteral("%1 %2 %3").arg(veryLow).arg(normal).arg(veryHigh).toStdString());
    // medianPitch returns 0 when it finds no voiced frame, and the ratio below would then prove
    // nothing.
    ASSERT_GT(veryLow, 0);
    EXPECT_GT(veryHigh, 1.3 * veryLow);
    EXPECT_GT(normal, veryLow);
    EXPECT_LT(normal, veryHigh);
    // "Normal" is the voice's own pitch.
    EXPECT_NEAR(normal, untagged, 0.05 * untagged);
}

// A sink that plays at a pace (a few milliseconds per buffer, like a sound
// card with a short queue) and counts what it is given.
class PacedSink : public AudioSink {
public:
    bool open(int sampleRate, QString*) override
    {
        m_rate = sampleRate;
        return true;
    }
    int sampleRate() const override { return m_rate; }
    void beginUtterance() override
    {
        std::lock_guard lock(m_mutex);
        ++utterances;
    }
    // Counts the samples first, then waits up to 5 ms for a flush. The wait releases the mutex, so
    // flush() can get in and end it early. Clearing m_flushed beforehand keeps an older flush from
    // cutting this wait short.
    void write(const qint16*, std::size_t count) override
    {
        std::unique_lock lock(m_mutex);
        samples += count;
        m_flushed = false;
        m_wake.wait_for(lock, 5ms, [this] { return m_flushed; });
    }
    void flush() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_flushed = true;
            ++flushes;
        }
        // Notified after the lock is released, so the woken write() does not run straight into a
        // held mutex.
        m_wake.notify_all();
    }
    std::size_t sampleCount()
    {
        std::lock_guard lock(m_mutex);
        return samples;
    }
    int utteranceCount()
    {
        std::lock_guard lock(m_mutex);
        return utterances;
    }

    int flushes = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_flushed = false;
    std::size_t samples = 0;
    int utterances = 0;
    int m_rate = 0;
};

TEST(EspeakVoice, StopAllSilencesAtOnceAndCompletesEverything)
{
    // Shared with the voice, so that the test can read the counters while speech is running.
    auto sink = std::make_shared<PacedSink>();
    EspeakVoice voice(EspeakVoiceOptions(), sink);
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, QString());
    ASSERT_TRUE(done.waitFor(load));
    ASSERT_TRUE(voice.isLoaded(kGenie)) << qPrintable(voice.lastError());

    QString longText;
    // Long enough that the utterance is still being spoken when the stop comes.
    for (int i = 0; i < 40; ++i)
        longText += kSentence + QLatin1Char(' ');
    const auto current = voice.speak(kGenie, tagged(90, 150, longText));
    const auto queued1 = voice.speak(kGenie, tagged(90, 150, QStringLiteral("queued one")));
    const auto queued2 = voice.speak(kGenie, tagged(90, 150, QStringLiteral("queued two")));
    // Stops in mid-utterance: some sound must have reached the sink, or the checks after the stop
    // would pass without any speech.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink->sampleCount() > 4000; }, 5000));

    voice.stopAll();
    // Read directly after stopAll() returns: from then on not one more buffer may arrive.
    const std::size_t atStop = sink->sampleCount();
    // The last request queued is awaited; the list then shows that the earlier ones completed too,
    // in order and once each.
    ASSERT_TRUE(done.waitFor(queued2));
    EXPECT_EQ(done.completed, (QList<quint64>{load, current, queued1, queued2}));
    EXPECT_EQ(sink->sampleCount(), atStop) << "no sound after the stop";
    EXPECT_EQ(sink->utteranceCount(), 1) << "queued utterances were never spoken";
    // Far less than the whole text (minutes of speech) was produced.
    EXPECT_LT(atStop, std::size_t(sink->sampleRate()) * 20);

    // The voice speaks again after a stop.
    const auto next = voice.speak(kGenie, tagged(90, 150, QStringLiteral("Again")));
    ASSERT_TRUE(done.waitFor(next));
    EXPECT_GT(sink->sampleCount(), atStop);
    EXPECT_EQ(sink->utteranceCount(), 2);
}

TEST(EspeakVoice, CompletesInOrderAndWithoutASoundCard)
{
    // The default sink is the sound card; with none (as on a build machine)
    // the voice still completes everything.
    EspeakVoice voice;
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, QString());
    const auto show = voice.show(kGenie);
    const auto a = voice.speak(kGenie, tagged(90, 150, QStringLiteral("One")));
    // Empty tags and no text: a request with nothing to say must complete like the others.
    const auto b = voice.speak(kGenie, parseSpeechTags(QStringLiteral(R"(\Pit=\\Spd=\)")));
    ASSERT_TRUE(done.waitForCount(4, 20000));
    EXPECT_TRUE(done.completed.contains(show));
    // The place of show among the completions is left open, so it is taken out before the order is
    // compared.
    done.completed.removeAll(show);
    EXPECT_EQ(done.completed, (QList<quint64>{load, a, b}));
    EXPECT_TRUE(voice.isLoaded(kGenie));
}

TEST(EspeakVoice, UnknownVoiceFailsTheLoad)
{
    EspeakVoice voice(EspeakVoiceOptions{QStringLiteral("no-such-voice"), QStringLiteral("xx-nowhere")},
                      std::make_shared<NullAudioSink>());
    CompletionLog done(voice);
    const auto load = voice.load(kGenie, QString());
    // Completion says only that the request is over; isLoaded() tells whether it succeeded.
    ASSERT_TRUE(done.waitFor(load));
    EXPECT_FALSE(voice.isLoaded(kGenie));
    EXPECT_TRUE(voice.lastError().contains(QStringLiteral("no-such-voice"))) << qPrintable(voice.lastError());
    // Speaking without a loaded voice still completes, so a caller waiting for it is not left
    // hanging.
    const auto say = voice.speak(kGenie, Utterance{QStringLiteral("Hello")});
    EXPECT_TRUE(done.waitFor(say));
}

} // namespace
