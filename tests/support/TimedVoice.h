#pragma once
// A voice that hands every request on to another voice and notes when each
// utterance was asked for and its text, so a benchmark can find the first
// samples that belong to one utterance.
#include "platform/voice/AudioSink.h"
#include "platform/voice/SpeechBackend.h"
#include "platform/voice/Voice.h"
#include "platform/voice/Utterance.h"

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TimedVoice : public SpeechBackend {
public:
    using Clock = std::chrono::steady_clock;
    struct Asked {
        Clock::time_point at;
        QString text;
    };

    explicit TimedVoice(std::unique_ptr<SpeechBackend> inner) : m_inner(std::move(inner))
    {
        connect(m_inner.get(), &SpeechBackend::requestComplete, this,
                &SpeechBackend::requestComplete);
    }

    Request load(const QString& id, const QString& file) override { return m_inner->load(id, file); }
    Request show(const QString& id) override { return m_inner->show(id); }
    Request speak(const QString& id, const Utterance& utterance) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_asked.push_back({Clock::now(), utterance.text});
        }
        return m_inner->speak(id, utterance);
    }
    bool isLoaded(const QString& id) const override { return m_inner->isLoaded(id); }
    void stopAll() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stops.push_back(Clock::now());
        }
        m_inner->stopAll();
    }
    QString lastError() const override { return m_inner->lastError(); }

    std::vector<Asked> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    std::vector<Clock::time_point> stops() const
    {
        std::lock_guard lock(m_mutex);
        return m_stops;
    }
    // When the last utterance with this text was asked for; nothing when none was.
    std::optional<Clock::time_point> lastAsked(const QString& text) const
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_asked.rbegin(); it != m_asked.rend(); ++it)
            if (it->text == text)
                return it->at;
        return std::nullopt;
    }

private:
    std::unique_ptr<SpeechBackend> m_inner;
    mutable std::mutex m_mutex;
    std::vector<Asked> m_asked;
    std::vector<Clock::time_point> m_stops;
};

// The first of `times` at or after `from`; nothing when there is none.
template <typename TimePoint>
std::optional<TimePoint> firstAtOrAfter(const std::vector<TimePoint>& times, TimePoint from)
{
    for (const TimePoint& t : times)
        if (t >= from)
            return t;
    return std::nullopt;
}

// A voice factory for a benchmark's window: eSpeak NG into sink, timed;
// *made points at the timed voice once the engine has made it.
inline auto timedEspeakVoice(std::shared_ptr<AudioSink> sink, TimedVoice** made)
{
    return [sink = std::move(sink), made]() -> std::unique_ptr<SpeechBackend> {
        auto timed = std::make_unique<TimedVoice>(std::make_unique<Voice>(sink));
        *made = timed.get();
        return timed;
    };
}
