// The real window on a German desktop: its menus and its reading of a page
// are heard in German, and through eSpeak NG its voice is German too.
// ctest starts this program with a German locale (LANG=de_DE.UTF-8, or
// LANGUAGE=de beside an English LANG); the program's own translation
// set-up follows that locale as the program does at its start.
#include "PaneParts.h"
#include "KeyboardTarget.h"
#include "MainWindowHarness.h"
#include "NullAudioSink.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/Translations.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/Voice.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

namespace {

// The first language of the voice eSpeak NG spoke with last.
QString espeakLanguage()
{
    const espeak_VOICE* v = espeak_GetCurrentVoice();
    return v && v->languages ? QString::fromUtf8(v->languages + 1) : QString();
}

class GermanWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        translations = new QObject;
        language = Translations::install(translations);
    }
    static void TearDownTestSuite()
    {
        delete translations;
        translations = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(language, QStringLiteral("de"))
            << "run with a German locale (LANG=de_DE.UTF-8); the locale's languages are "
            << QLocale::system().uiLanguages().join(QLatin1Char(' ')).toStdString();
        server.route("/seite.html",
                     TestHttpServer::htmlPage(QStringLiteral("Erste Seite"),
                                              QStringLiteral("<p>Ein Absatz.</p><a href=\"/zwei.html\">Weiter</a>")));
    }

    static inline QObject* translations = nullptr;
    static inline QString language;
    TestHttpServer server;
};

} // namespace

TEST_F(GermanWindow, MenusAndTheReadingOfAPageAreHeardInGerman)
{
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    harness.app().engine()->setRate(2);   // "Normal", whatever the window chose
    MainWindow* window = harness.window();

    // The reading of a page, every status phrase in its order.
    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/seite.html").toString()));
    // The page's summary comes last, after the title.
    ASSERT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("1 Link")); }, 10000))
        << harness.spoken().join(" | ").toStdString();
    const QStringList said = harness.spoken();
    const QStringList reading{"Arbeite...", server.url("/seite.html").toString(), "Fertig",
                              "Daten werden gelesen ...", "Formulare werden gelesen ...",
                              "Links werden gelesen ...", "1 Link in Erste Seite", "Fertig", "Erste Seite",
                              "1 Link"};
    const int from = said.lastIndexOf(QStringLiteral("Arbeite..."));
    ASSERT_GE(from, 0) << said.join(" | ").toStdString();
    EXPECT_EQ(said.mid(from), reading) << said.join(" | ").toStdString();

    // The menus, walked by keys: the titles said as titles, the items with
    // their states, and the way back to the address box.
    window->activateWindow();
    QComboBox* address = parts(harness.pane()).addressBox();
    address->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return address->hasFocus(); }, 3000));
    harness.speech().clear();
    pressOnKeyboard(window, Qt::Key_S, Qt::AltModifier);   // "&Sprachausgabe"
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                        Qt::Key_Escape, Qt::Key_Left, Qt::Key_Left})
        pressOnKeyboard(window, key);
    const QStringList menus{"Sprachausgabe", "Sprachausgabe einschalten markiert",
                            "Tastaturecho einschalten nicht markiert", "Geschwindigkeit Untermenü",
                            "Sehr langsam nicht markiert", "Langsam nicht markiert", "Normal markiert",
                            "Schnell nicht markiert", "Ansicht", "Symbolleiste markiert",
                            "Einstellungen", "IE-Einstellungen"};
    ASSERT_TRUE(waitFor([&] { return harness.spoken().size() >= menus.size(); }, 3000))
        << harness.spoken().join(" | ").toStdString();
    EXPECT_EQ(harness.spoken(), menus) << harness.spoken().join(" | ").toStdString();
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        pressOnKeyboard(window, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, 3000));
    if (window->menuBar()->activeAction())
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);

    // Every caption of the menu bar is the German one.
    QStringList titles;
    for (QAction* title : window->menuBar()->actions())
        titles << title->text();
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "&Gehe zu", "&Einstellungen", "&Ansicht",
                                   "&Sprachausgabe", "Hilfe"}));
}

TEST_F(GermanWindow, TheShippedVoiceSpeaksGermanThroughEspeak)
{
    // No daemon answers there: the shipped "auto" voice takes eSpeak NG.
    QTemporaryDir dir;
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(dir.filePath(QStringLiteral("none.sock"))));
    auto sink = std::make_shared<NullAudioSink>();
    QPointer<Voice> voice;
    MainWindowHarness::Options options;
    options.voice = [&] {
        auto made = std::make_unique<Voice>(sink);
        voice = made.get();
        return made;
    };
    {
        MainWindowHarness harness(options);
        ASSERT_TRUE(harness.enableSpeech());
        ASSERT_TRUE(voice);
        ASSERT_TRUE(harness.typeAddressAndRead(server.url("/seite.html").toString()));
        EXPECT_TRUE(qobject_cast<EspeakVoice*>(voice->backend())) << voice->lastError().toStdString();
        ASSERT_TRUE(sink->waitForUtterances(2, std::chrono::seconds(10)));
        EXPECT_EQ(espeakLanguage(), QStringLiteral("de"));
        EXPECT_GT(sink->samplesWritten(), 1000u);
    }
    qunsetenv("SPEECHD_ADDRESS");
}
