// The leading speech tags of an utterance, and their mapping onto each
// voice's scale: any text, any numbers.
#include "FuzzCheck.h"
#include "platform/voice/SpeechProsody.h"
#include "platform/voice/SpeechTags.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString utterance = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Utterance tags = parseSpeechTags(utterance);
    // Composing what was read gives back its tags and the same text.
    FUZZ_CHECK(parseSpeechTags(composeSpeechTags(tags)).text == tags.text);
    // The text is what follows the tags, untouched.
    FUZZ_CHECK(utterance.endsWith(tags.text));

    const int rate = SpeechProsody::espeakRate(tags.rate);
    FUZZ_CHECK(rate >= SpeechProsody::kEspeakMinRate && rate <= SpeechProsody::kEspeakMaxRate);
    const int pitch = SpeechProsody::espeakPitch(tags.pitch);
    FUZZ_CHECK(pitch >= 0 && pitch <= 100);
    const int sdRate = SpeechProsody::speechdRate(tags.rate);
    FUZZ_CHECK(sdRate >= -100 && sdRate <= 100);
    const int sdPitch = SpeechProsody::speechdPitch(tags.pitch);
    FUZZ_CHECK(sdPitch >= -100 && sdPitch <= 100);

    const QString plain = plainSpeechText(tags.text);
    FUZZ_CHECK(plain.size() == tags.text.size());
    for (const QChar c : plain)
        FUZZ_CHECK(c.category() != QChar::Other_Control || c == u'\t' || c == u'\n' || c == u'\r');
    return 0;
}
