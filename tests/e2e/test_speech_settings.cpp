// End-to-end: Speech > Speech Settings, driven with keys in the real window.
// Each control says itself and each change; OK stores the choices in the
// user's settings and the next utterance is heard with them; Escape keeps
// everything as it was; another backend and voice load the voice anew.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "platform/SettingsStore.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechSettingsDialog.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString kAbsent = QStringLiteral("<absent>");

QString stored(const QString& key)
{
    return SettingsStore::read(Store::kTitle, Store::kSettings, key, kAbsent);
}

class SpeechSettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        w = harness->window();
    }

    bool heard(const QString& text)
    {
        return waitFor([&] { return harness->spoken().contains(text); }, 3000);
    }
    // Presses a key where the focus is and waits to hear what it says.
    bool press(Qt::Key key, const QString& expected)
    {
        harness->speech().clear();
        QTest::keyClick(QApplication::focusWidget(), key);
        return heard(expected);
    }

    // Opens the dialog from the Speech menu's item and runs steps in it
    // while it is open (it runs in a loop of its own).
    void inDialog(std::function<void(SpeechSettingsDialog*)> steps)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            SpeechSettingsDialog* dialog = nullptr;
            waitFor([&] {
                dialog = qobject_cast<SpeechSettingsDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            }, 5000);
            if (dialog)
                steps(dialog);
            ran = dialog != nullptr;
        });
        // A dialog the steps left open is closed: the test never hangs.
        QTimer::singleShot(30000, [] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->reject();
        });
        harness->speech().clear();
        w->action(MainMenu::Command::SpeechSettings)->trigger();
        EXPECT_TRUE(ran);
    }

    std::unique_ptr<MainWindowHarness> harness;
    MainWindow* w = nullptr;
};

} // namespace

TEST_F(SpeechSettingsWindow, KeysChangeEachChoiceAndOKStoresAndAppliesThem)
{
    ASSERT_NE(w->action(MainMenu::Command::SpeechSettings), nullptr);
    inDialog([&](SpeechSettingsDialog* dialog) {
        // The shipped voice file's backend shows until another is chosen.
        EXPECT_TRUE(heard(QStringLiteral("Backend combo box Automatic")))
            << harness->spoken().join(" | ").toStdString();
        EXPECT_TRUE(dialog->backendBox()->hasFocus());
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Voice combo box Default")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Rate combo box Normal")));
        EXPECT_TRUE(press(Qt::Key_Down, QStringLiteral("Fast")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Pitch combo box Normal")));
        EXPECT_TRUE(press(Qt::Key_Up, QStringLiteral("Low")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Volume spin box 100 percent")));
        EXPECT_TRUE(press(Qt::Key_Down, QStringLiteral("90 percent")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Punctuation combo box Some")));
        EXPECT_TRUE(press(Qt::Key_Down, QStringLiteral("Most")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Key echo says combo box Characters")));
        EXPECT_TRUE(press(Qt::Key_Down, QStringLiteral("Key names")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // OK is the default
    });
    EXPECT_EQ(stored(Store::kRate), QStringLiteral("3"));
    EXPECT_EQ(stored(Store::kPitch), QStringLiteral("1"));
    EXPECT_EQ(stored(Store::kVolume), QStringLiteral("90"));
    EXPECT_EQ(stored(Store::kPunctuation), QStringLiteral("most"));
    EXPECT_EQ(stored(Store::kKeyEchoSays), QStringLiteral("keys"));
    // The voice was not changed, so the voice file's stays the default.
    EXPECT_EQ(stored(Store::kVoiceBackend), kAbsent);
    // The menus show the same rate and pitch.
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 3);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Pitch), 1);

    // Heard with the new choices.
    harness->speech().clear();
    w->say(QStringLiteral("a < b"), false);
    ASSERT_FALSE(harness->speech().events().empty());
    const Utterance& u = harness->speech().events().back().spoken;
    EXPECT_EQ(u.punctuation, Punctuation::Most);
    EXPECT_EQ(u.volume, 90);
    EXPECT_EQ(u.rate, 200);
    EXPECT_EQ(u.pitch, 70);
    // Key echo says the key, not what it typed.
    w->action(MainMenu::Command::EnableKeyboardEcho)->trigger();
    harness->speech().clear();
    QTest::sendKeyEvent(QTest::Press, parts(harness->pane()).textPane()->editor(), Qt::Key_Question,
                        QStringLiteral("?"), Qt::NoModifier);
    EXPECT_TRUE(heard(QStringLiteral("slash"))) << harness->spoken().join(" | ").toStdString();
}

TEST_F(SpeechSettingsWindow, EscapeKeepsEverythingAsItWas)
{
    inDialog([&](SpeechSettingsDialog*) {
        EXPECT_TRUE(heard(QStringLiteral("Backend combo box Automatic")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Voice combo box Default")));
        EXPECT_TRUE(press(Qt::Key_Tab, QStringLiteral("Rate combo box Normal")));
        EXPECT_TRUE(press(Qt::Key_Down, QStringLiteral("Fast")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(stored(Store::kRate), QStringLiteral("2"));
    EXPECT_EQ(stored(Store::kPunctuation), kAbsent);
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::Rate), 2);
}

TEST_F(SpeechSettingsWindow, AnotherBackendListsItsOwnVoicesAndLoadsTheVoiceAnew)
{
    auto loads = [&] {
        int n = 0;
        for (const SpeechLog::Event& e : harness->speech().events())
            n += e.kind == SpeechLog::Kind::Load;
        return n;
    };
    QStringList listed;
    inDialog([&](SpeechSettingsDialog* dialog) {
        EXPECT_TRUE(heard(QStringLiteral("Backend combo box Automatic")));
        bool filled = false;
        QObject::connect(dialog, &SpeechSettingsDialog::voicesListed, dialog, [&] { filled = true; });
        // Automatic, Speech Dispatcher, eSpeak NG.
        EXPECT_TRUE(press(Qt::Key_End, QStringLiteral("eSpeak NG")));
        EXPECT_TRUE(waitFor([&] { return filled; }, 5000));
        for (const VoiceEntry& v : dialog->listedVoices())
            listed << v.name;
        // Typing the first letters finds a voice, as in any list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(dialog->voiceBox()->hasFocus());
        harness->speech().clear();
        QTest::keyClicks(dialog->voiceBox(), QStringLiteral("de"));
        EXPECT_TRUE(heard(QStringLiteral("de (de)"))) << harness->spoken().join(" | ").toStdString();
        harness->speech().clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // eSpeak NG's own list, German among its voices.
    EXPECT_GT(listed.size(), 20);
    EXPECT_TRUE(listed.contains(QStringLiteral("de")));
    EXPECT_EQ(stored(Store::kVoiceBackend), QStringLiteral("espeak"));
    EXPECT_EQ(stored(Store::kVoiceName), QStringLiteral("de"));
    // The voice starts anew, greeting, and keeps the rate the menus show.
    ASSERT_TRUE(waitFor([&] { return loads() == 1 && harness->app().engine()->isReady(); }, 5000));
    EXPECT_TRUE(heard(QStringLiteral("Hello, welcome to Orlavo 2000")));
    EXPECT_EQ(harness->app().engine()->rate(), 150);
}
