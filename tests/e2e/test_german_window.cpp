// The real window on a German desktop: its menus and its reading of a page
// are heard in German, and through eSpeak NG its voice is German too.
// ctest starts this program with a German locale (LANG=de_DE.UTF-8, or
// LANGUAGE=de beside an English LANG); the program's own translation
// set-up follows that locale as the program does at its start.
#include "PaneParts.h"
#include "InOrder.h"
#include "KeyboardTarget.h"
#include "MainWindowHarness.h"
#include "NullAudioSink.h"
#include "TestHttpServer.h"
#include "TestPdf.h"
#include "TestPrinting.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/QuickNavigator.h"
#include "platform/Translations.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageDownloads.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/Voice.h"
#include "shell/MainWindow.h"
#include "sidebar/favorites/Favorites.h"
#include "speech/SpeechEngine.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

namespace {

// A page of each kind of element the arrow keys name.
const char kElementsBody[] =
    "<h2>Deltas</h2>"
    "<ul><li>Äpfel</li><li>Birnen</li></ul>"
    "<p>Nach der Liste</p>"
    "<table><tr><th>Hafen</th><th>Ab</th></tr><tr><td>Kiel</td><td>9</td></tr></table>"
    "<p>Nach der Tabelle</p>"
    "<p><label for='q'>Suchwörter</label> <input id='q' type='text'></p>"
    "<p><input type='checkbox' id='x'><label for='x'>Genau</label></p>"
    "<p>Ende</p>"
    "<nav aria-label='Wege'><p>Weiter</p></nav>";

// What each line of that page says, from its heading on, the text pane
// showing a blank line between paragraphs.
const QStringList kElementLinesHeard{
    "Deltas, Überschrift Ebene 2",
    "Liste mit 2 Einträgen, Äpfel",
    "Birnen",
    "Liste verlassen, leer",
    "Nach der Liste",
    "leer",
    "Tabelle mit 2 Zeilen und 2 Spalten, Hafen\tAb",
    "Kiel\t9",
    "Tabelle verlassen, leer",
    "Nach der Tabelle",
    "leer",
    "Suchwörter , Eingabefeld",
    "leer",
    "Genau, Kontrollkästchen, nicht aktiviert",
    "leer",
    "Ende",
};

// Builds the header that makes a served file a download instead of a page to show. The name goes
// between quotes unescaped, so it must hold no quote or backslash itself.
QByteArray attachment(const QByteArray& name)
{
    return "Content-Disposition: attachment; filename=\"" + name + "\"";
}

// The first language of the voice eSpeak NG spoke with last.
QString espeakLanguage()
{
    // eSpeak NG keeps a voice's languages as one priority byte followed by a null-terminated name,
    // repeated for further entries. Skipping one byte and reading up to the null gives the first
    // name alone, here "de". With no current voice or no languages the result is empty, which
    // matches no language a test expects.
    const espeak_VOICE* v = espeak_GetCurrentVoice();
    return v && v->languages ? QString::fromUtf8(v->languages + 1) : QString();
}

// The translations are set up once for the whole suite, before any window exists, because a
// window's captions are built with whatever translation is installed then. The server is a plain
// member, so every test gets a fresh one with both pages routed in SetUp.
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
        // The language is checked here and not in the suite's set-up because a fatal failure in
        // SetUp keeps the test's body from running. Under a wrong locale each test then fails with
        // this one message, not with a long list of phrases that differ.
        ASSERT_EQ(language, QStringLiteral("de"))
            << "run with a German locale (LANG=de_DE.UTF-8); the locale's languages are "
            << QLocale::system().uiLanguages().join(QLatin1Char(' ')).toStdString();
        server.route("/elemente.html", TestHttpServer::htmlPage(QStringLiteral("Elemente"),
                                                                QString::fromUtf8(kElementsBody)));
        // The page has exactly one link, and that is where the "1 Link" phrases of the first test
        // come from. Its target has no route here, as the link is not followed.
        server.route("/seite.html",
                     TestHttpServer::htmlPage(QStringLiteral("Erste Seite"),
                                              QStringLiteral("<p>Ein Absatz.</p><a href=\"/zwei.html\">Weiter</a>")));
    }

    static inline QObject* translations = nullptr;
    static inline QString language;
    TestHttpServer server;
};

} // namespace

// Takes two exact records of speech, one of a page's reading and one of a walk through the menus,
// and compares each as a whole list. A phrase that is missing, extra or out of place fails it, not
// just an untranslated one.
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
    // The wait above matches whole entries, so "1 Link in Erste Seite", said earlier, does not end
    // it; only the closing "1 Link" does. The copy is therefore taken when the reading is
    // complete.
    const QStringList said = harness.spoken();
    const QStringList reading{"Arbeite...", server.url("/seite.html").toString(), "Fertig",
                              "Daten werden gelesen ...", "Formulare werden gelesen ...",
                              "Links werden gelesen ...", "1 Link in Erste Seite", "Fertig", "Erste Seite",
                              "1 Link"};
    // Counting from the last "Arbeite..." drops anything said before this page's load began.
    // Everything from there to the end must equal the expected list, in which "Fertig" stands
    // twice.
    const int from = said.lastIndexOf(QStringLiteral("Arbeite..."));
    ASSERT_GE(from, 0) << said.join(" | ").toStdString();
    EXPECT_EQ(said.mid(from), reading) << said.join(" | ").toStdString();

    // The menus, walked by keys: the titles said as titles, the items with
    // their states, and the way back to the address box.
    window->activateWindow();
    QComboBox* address = parts(harness.pane()).addressBox();
    address->setFocus(Qt::OtherFocusReason);
    // The walk has to start from a known focus, so the menu key waits until the address box really
    // has it.
    ASSERT_TRUE(waitFor([&] { return address->hasFocus(); }, 3000));
    harness.speech().clear();
    pressOnKeyboard(window, Qt::Key_S, Qt::AltModifier);   // "&Sprachausgabe"
    // The keys that follow are meant for the open menu, so none is sent before its popup is up.
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                        Qt::Key_Escape, Qt::Key_Left, Qt::Key_Left})
        pressOnKeyboard(window, key);
    // Ten key presses give twelve phrases. Alt+S says the title and the first item; two Downs,
    // Right into the submenu and three Downs say one item each, up to "Schnell". Escape closes the
    // submenu without a phrase, and each Left says the next menu's title and its first item.
    // "Normal" is the marked speed because the rate was set to 2, counting from 0 at "Sehr
    // langsam".
    const QStringList menus{"Sprachausgabe", "Sprachausgabe einschalten markiert",
                            "Tastaturecho einschalten nicht markiert", "Geschwindigkeit Untermenü",
                            "Sehr langsam nicht markiert", "Langsam nicht markiert", "Normal markiert",
                            "Schnell nicht markiert", "Ansicht", "Symbolleiste markiert",
                            "Einstellungen", "IE-Einstellungen"};
    // Waiting for at least twelve phrases lets one too many end the wait as well, and the exact
    // comparison then shows it.
    ASSERT_TRUE(waitFor([&] { return harness.spoken().size() >= menus.size(); }, 3000))
        << harness.spoken().join(" | ").toStdString();
    EXPECT_EQ(harness.spoken(), menus) << harness.spoken().join(" | ").toStdString();
    // Each Escape may close just one level of menu, so it is repeated while a popup is open, at
    // most four times so that a menu that will not close cannot loop forever.
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        pressOnKeyboard(window, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, 3000));
    // A menu bar can keep a title active after its popup has closed. One more Escape, sent to the
    // bar itself, ends that state.
    if (window->menuBar()->activeAction())
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);

    // Every caption of the menu bar is the German one.
    QStringList titles;
    for (QAction* title : window->menuBar()->actions())
        titles << title->text();
    // The ampersand marks the letter that opens the menu with Alt, so these texts check the German
    // access keys too: "&Sprachausgabe" is why Alt+S worked above.
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "&Gehe zu", "&Einstellungen", "&Ansicht",
                                   "&Sprachausgabe", "Hilfe"}));
}

TEST_F(GermanWindow, TheShippedVoiceSpeaksGermanThroughEspeak)
{
    // No daemon answers there: the shipped "auto" voice takes eSpeak NG.
    QTemporaryDir dir;
    // The address names a socket in a new, empty folder, so a connection to it must fail. It is
    // set before the harness makes the voice, which is when it has to be in place.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(dir.filePath(QStringLiteral("none.sock"))));
    auto sink = std::make_shared<NullAudioSink>();
    QPointer<Voice> voice;
    MainWindowHarness::Options options;
    // The harness calls this to get its voice and takes ownership of it. The lambda holds the sink
    // and the pointer by reference, so both are declared before the harness and outlive it. The
    // plain pointer is taken before the owner is handed over, and QPointer turns null once the
    // voice is destroyed.
    options.voice = [&] {
        auto made = std::make_unique<Voice>(sink);
        voice = made.get();
        return made;
    };
    {
        MainWindowHarness harness(options);
        ASSERT_TRUE(harness.enableSpeech());
        // Shows that the harness really used the factory; otherwise the checks below would have no
        // voice to look at.
        ASSERT_TRUE(voice);
        ASSERT_TRUE(harness.typeAddressAndRead(server.url("/seite.html").toString()));
        EXPECT_TRUE(qobject_cast<EspeakVoice*>(voice->backend())) << voice->lastError().toStdString();
        // The voice in use is asked for only after two utterances have reached the sink, so the
        // answer belongs to speech that was really made. The sample count then shows that those
        // utterances carried sound.
        ASSERT_TRUE(sink->waitForUtterances(2, std::chrono::seconds(10)));
        EXPECT_EQ(espeakLanguage(), QStringLiteral("de"));
        EXPECT_GT(sink->samplesWritten(), 1000u);
    }
    qunsetenv("SPEECHD_ADDRESS");
}

TEST_F(GermanWindow, RoleWordsWhileArrowingAndByQuickKeysAndTheModesAreHeardInGerman)
{
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    // With the text pane holding just this page, a search for a line cannot stop at an equal line
    // of an earlier one.
    pane->options().choose(PaneOptions::Group::TextHistory, 0);   // Clear with New Page
    pane->options().choose(PaneOptions::Group::AutoFocus, 5);     // Text Box
    harness.window()->activateWindow();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/elemente.html").toString(), 30000));
    QWidget* editor = parts(pane).textPane()->editor();
    editor->setFocus();
    ASSERT_TRUE(waitFor([&] { return editor->hasFocus(); }, 5000));
    // The quick keys work from a map of the page that can arrive after the reading has ended, so
    // no key is pressed while the navigator still waits for it.
    ASSERT_TRUE(waitFor([&] { return !parts(pane).quickNavigator().awaitingMap(); }, 10000));

    const TextPane& text = *parts(pane).textPane();
    // Puts the caret at the start of the first line whose text equals the given one exactly,
    // spaces included. Lines count from 0, so the line of the append position plus one is their
    // number. It returns false and leaves the caret alone when no line matches.
    const auto caretToLine = [&](const QString& shown) {
        const int lines = text.lineOfPosition(text.appendPosition()) + 1;
        for (int line = 0; line < lines; ++line) {
            if (text.lineText(line) == shown) {
                parts(pane).textPane()->setSelectionStart(text.lineStart(line));
                return true;
            }
        }
        return false;
    };
    // The first thing said after a key in the text pane.
    const auto pressAndHear = [&](QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Clearing first ties the answer to this key. On silence a readable text comes back
        // instead of a call to first() on an empty list, so the comparison fails with a clear
        // message. Phrases after the first are dropped.
        harness.speech().clear();
        QTest::keyClick(target, key, mods);
        if (!waitFor([&] { return !harness.spoken().isEmpty(); }, 5000))
            return QStringLiteral("(nothing said)");
        return harness.spoken().first();
    };

    // Down from the line above the heading, line by line.
    ASSERT_TRUE(caretToLine(QStringLiteral("Deltas")));
    // The caret goes one line above the heading so that the first Down arrives on it and says
    // "Deltas, Überschrift Ebene 2". What the Up itself says does not matter here.
    pressAndHear(editor, Qt::Key_Up);
    QStringList heard;
    // One Down for each expected line, sixteen in all, ending at "Ende" before the navigation
    // region. Entering a list or table is said with its first line, and leaving it with the blank
    // line after it.
    for (qsizetype i = 0; i < kElementLinesHeard.size(); ++i)
        heard << pressAndHear(editor, Qt::Key_Down);
    EXPECT_EQ(heard, kElementLinesHeard) << heard.join(" | ").toStdString();

    // Enter on the field's line is focus mode, Escape in the page browse mode.
    if (!parts(pane).quickNavigator().isOn())
        EXPECT_EQ(pressAndHear(editor, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier),
                  QStringLiteral("Schnellnavigation ein"));
    // The quick keys from the top name what they reach, and the end.
    const struct {
        // The steps depend on each other, since each key searches on from where the one before
        // landed, in the page's own order. The page has a single region, so the second D finds
        // nothing more. The role comes first here and the name after it, the reverse of what the
        // arrow keys say.
        Qt::Key key;
        const char* said;
    } quickKeys[] = {
        {Qt::Key_H, "Überschrift Ebene 2, Deltas"},
        {Qt::Key_L, "Liste mit 2 Einträgen"},
        {Qt::Key_T, "Tabelle mit 2 Zeilen und 2 Spalten"},
        {Qt::Key_F, "Eingabefeld, Suchwörter"},
        {Qt::Key_D, "Bereich Navigation, Wege"},
        {Qt::Key_D, "keine weitere Fundstelle: Bereich"},
    };
    // Arrowing left the caret at "Ende", below everything but the region, so the search starts
    // again from the top.
    parts(pane).textPane()->setSelectionStart(0);
    for (const auto& step : quickKeys)
        EXPECT_EQ(pressAndHear(editor, step.key), QString::fromUtf8(step.said));

    // The trailing space is part of the line: it stands between the label and the field, and the
    // search compares exactly.
    ASSERT_TRUE(caretToLine(QStringLiteral("Suchwörter ")));
    harness.speech().clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("Fokusmodus")); }, 5000))
        << harness.spoken().join(" | ").toStdString();
    // A web view hands its keyboard focus to an inner widget, its focus proxy, when it has one.
    // Escape must go to that widget to reach the page; the view itself is the fallback.
    QWidget* page = parts(pane).browser()->view()->focusProxy() ? parts(pane).browser()->view()->focusProxy()
                                                          : parts(pane).browser()->view();
    ASSERT_TRUE(waitFor([&] { return page->hasFocus(); }, 5000));
    harness.speech().clear();
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(QStringLiteral("Lesemodus")); }, 5000))
        << harness.spoken().join(" | ").toStdString();
}

TEST_F(GermanWindow, DownloadsAreHeardInGerman)
{
    // The desktop's download folder, named by the desktop.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    // This is the file in which a desktop names its user folders, and Qt reads the download folder
    // from it. It is closed before the check below so that its text is on disk, and that check
    // makes sure the downloads will land in the temporary folder.
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(folder.path()) + "\"\n");
    dirs.close();
    ASSERT_EQ(PageDownloads::downloadFolder(), folder.path());

    // The length is given because the signature is raw bytes, not text. With the filler the file
    // is 3004 bytes long.
    const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(3000, 'z');
    server.route("/doc.zip", {zip, "application/zip", 200, {attachment("doc.zip")}});
    server.route("/andere.zip", {zip, "application/zip", 200, {attachment("andere.zip")}});
    server.route("/kurz.bin", {QByteArray(100000, 'c'), "application/octet-stream", 200,
                               {attachment("kurz.bin")}, 1000, 40000});
    // A download the page starts by itself, a moment after its load.
    server.route("/draengt.html",
                 TestHttpServer::htmlPage(QStringLiteral("Drängt"),
                                          QStringLiteral("<p>Drängt</p><script>setTimeout(function () {"
                                                         " location.href = '/andere.zip'; }, 300);</script>")));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    const auto heard = [&] { return harness.spoken().join(QStringLiteral(" | ")); };

    const struct {
        const char* name;
        const char* path;
        QStringList told;   // in their order
    } cases[] = {
        {"asked for", "/doc.zip",
         {"doc.zip wird heruntergeladen", "Download abgeschlossen: doc.zip. Strg+Umschalt+O öffnet ihn"}},
        {"cut mid-way", "/kurz.bin",
         {"kurz.bin wird heruntergeladen", "Download fehlgeschlagen: kurz.bin: er brach vor dem Ende ab"}},
        {"started by the page", "/draengt.html", {"Download abgelehnt: andere.zip"}},
    };
    // One window serves all three cases, so the speech is cleared before each and a phrase from
    // one case cannot satisfy the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.speech().clear();
        typeAddress(harness.pane(), server.url(QString::fromUtf8(c.path)).toString());
        EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(c.told.last()); }, 20000))
            << heard().toStdString();
        QStringList notes;
        // Only the expected phrases are kept, since the window says other things around a
        // download. The comparison still catches a wrong order or a repeat: the start of doc.zip
        // said twice would leave three notes against two.
        for (const QString& said : harness.spoken())
            if (c.told.contains(said))
                notes << said;
        EXPECT_EQ(notes, c.told) << heard().toStdString();
    }
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("doc.zip"))));
    // The setting names a folder that is deleted when this test ends, so it must not stay behind
    // for later ones.
    QFile::remove(config + QStringLiteral("/user-dirs.dirs"));
}

TEST_F(GermanWindow, PdfDocumentsAreReadWithGermanPageLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("bericht.pdf"));
    // Each string becomes a page of its own, which is where "Seite 1" and "Seite 2" in the
    // expected lines come from.
    ASSERT_TRUE(writeTextPdf(report, QStringLiteral("Quartalsbericht"),
                             {QStringLiteral("<p>Erste Seite Text</p>"), QStringLiteral("<p>Zweite Seite Text</p>")}));
    const QString scan = dir.filePath(QStringLiteral("scan.pdf"));
    ASSERT_TRUE(writePicturePdf(scan));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();

    const struct {
        const char* name;
        QString typed;
        // For the scan the first line is its file name, and the sentence about pictures stands
        // where page text would be.
        QStringList inOrder;   // lines of the text pane, in this order
    } cases[] = {
        {"a PDF with text", report, {"Quartalsbericht", "Seite 1", "Erste Seite Text", "Seite 2", "Zweite Seite Text"}},
        {"a PDF of pictures", scan, {"scan.pdf", "Dieses PDF hat keinen lesbaren Text: Seine Seiten sind Bilder."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed reading is noted without ending the test, so the second document is still tried
        // and the pane's text still compared.
        EXPECT_TRUE(typeAddressAndReadPdf(pane, c.typed)) << harness.spoken().join(" | ").toStdString();
        const QString text = parts(pane).textPane()->text();
        EXPECT_TRUE(inOrderIn(text, c.inOrder));
    }
}

TEST_F(GermanWindow, AFirstStartNamesTheStartersInGerman)
{
    // A first start: no Favorites folder yet.
    ASSERT_TRUE(QDir(Favorites::defaultFolder()).removeRecursively());
    MainWindowHarness harness;
    ASSERT_TRUE(waitFor([] { return QDir(Favorites::defaultFolder()).exists(); }, 10000));
    // The list is sorted by name, so the order in which the files were written does not matter. A
    // further file in the folder would fail the comparison.
    EXPECT_EQ(QDir(Favorites::defaultFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Debian.url", "Orlavo 2000 Startseite.url", "Web Accessibility Initiative.url"}));
}
