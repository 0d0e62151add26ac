/*
 * SetUp gives the voice to the engine, waits up to five seconds for readiness and then clears the
 * log, so a test sees only the requests it caused itself.
 */
#pragma once
// An engine on the recording voice, brought to ready, for the speech tests.
#include "RecordingVoice.h"
#include "TestPrinting.h"
#include "WaitFor.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class ReadyEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<RecordingVoice>(log);
        voice = backend.get();
        engine = std::make_unique<SpeechEngine>(std::move(backend));
        QObject::connect(engine.get(), &SpeechEngine::speechSwitchUsable, &enableSpeech,
                         &QAction::setEnabled);
        engine->start();
        ASSERT_TRUE(waitFor([this] { return engine->isReady(); }, 5000));
        log->clear();
    }
    void TearDown() override
    {
        if (engine)
            engine->unload();
    }

    std::shared_ptr<SpeechLog> log = std::make_shared<SpeechLog>();
    // Owned by the engine, so it dangles once the engine is reset; the shared log outlives both.
    RecordingVoice* voice = nullptr;
    QAction enableSpeech{QStringLiteral("Enable Speech")};
    // Declared last and so destroyed first, while the action its signal is connected to still
    // exists.
    std::unique_ptr<SpeechEngine> engine;
};
