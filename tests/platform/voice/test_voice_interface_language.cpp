// A character file that names neither a voice nor a language speaks the
// language of the window's texts: English, or the translation's language.
// A file that names either keeps its own.
#include "CompletionLog.h"
#include "NullAudioSink.h"
#include "platform/Translations.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/LanguageTag.h"
#include "platform/voice/Voice.h"

#include <QFile>
#include <QTemporaryDir>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The primary language of the voice eSpeak NG spoke with last ("en" of "en-gb").
QString espeakLanguage()
{
    const espeak_VOICE* v = espeak_GetCurrentVoice();
    return v && v->languages ? LanguageTag::primary(QString::fromUtf8(v->languages + 1)) : QString();
}

} // namespace

TEST(VoiceInterfaceLanguage, AFileNamingNoVoiceSpeaksTheTranslationsLanguage)
{
    struct Case { const char* file; bool german; const char* spoken; };
    const Case cases[] = {
        {"[Genie]\nBackend=espeak\nVoice=\nLanguage=\n", false, "en"},
        {"[Genie]\nBackend=espeak\nVoice=\nLanguage=\n", true, "de"},
        {"[Genie]\nBackend=espeak\n", true, "de"},
        {"[Genie]\nBackend=espeak\nVoice=en\nLanguage=en\n", true, "en"},
        // A language alone is the fallback of the default voice's name, as before.
        {"[Genie]\nBackend=espeak\nVoice=\nLanguage=fr\n", true, "en"},
        {"[Genie]\nBackend=espeak\nVoice=es\n", true, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.german ? " in German" : " in English"));
        QObject translations;
        if (c.german)
            ASSERT_EQ(Translations::install(&translations, QLocale(QLocale::German)), QStringLiteral("de"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quellon.acf"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        Voice voice(std::make_shared<NullAudioSink>());
        CompletionLog done(voice);
        ASSERT_TRUE(done.waitFor(voice.load(QStringLiteral("Genie"), path)));
        ASSERT_TRUE(qobject_cast<EspeakVoice*>(voice.backend())) << voice.lastError().toStdString();
        ASSERT_TRUE(done.waitFor(voice.speak(QStringLiteral("Genie"), Utterance{QStringLiteral("Fertig")})));
        EXPECT_EQ(espeakLanguage(), QString::fromLatin1(c.spoken));
    }
}
