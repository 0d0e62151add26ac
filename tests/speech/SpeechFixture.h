/*
 * Gives each test a speech engine that has finished starting, and clears the log afterwards so
 * that the test sees just its own events.
 */
#pragma once
// An engine on the recording voice, brought to ready, for the speech tests.
#include "WaitFor.h"
#include "platform/RecordingSpeechBackend.h"
#include "speech/MSAgent.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable strings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class ReadyEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<RecordingSpeechBackend>(log);
        // Taken before the move, since the engine owns the backend from then on.
        voice = backend.get();
        engine = std::make_unique<MSAgent>(std::move(backend));
        engine->Load_Init(&enableSpeech);
        ASSERT_TRUE(waitFor([this] { return engine->isReady(); }, 5000));
        log->clear();
    }
    void TearDown() override
    {
        // Still null if SetUp stopped before making the engine.
        if (engine)
            engine->Unload();
    }

    std::shared_ptr<SpeechLog> log = std::make_shared<SpeechLog>();
    RecordingSpeechBackend* voice = nullptr;
    QAction enableSpeech{QStringLiteral("Enable Speech")};
    std::unique_ptr<MSAgent> engine;
};
