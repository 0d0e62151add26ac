// The real main window's Speech menu, walked by keys with speech on.
#include "PaneParts.h"
#include "KeyboardTarget.h"
#include "MainWindowHarness.h"
#include "SpeechFixture.h"
#include "WaitFor.h"
#include "pane/BrowserPane.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/MenuAccessStyle.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString lastUtterance(const SpeechLog& log)
{
    const QStringList all = log.utterances();
    return all.isEmpty() ? QString() : all.last();
}

} // namespace

TEST(MainWindowSpeechMenu, WalkedByKeys)
{
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    MainWindow* window = harness.window();
    SpeechEngine* engine = harness.app().engine();
    engine->setRate(2);   // "Normal", whatever the window chose
    engine->setPitch(2);
    window->activateWindow();
    QComboBox* address = parts(harness.pane()).addressBox();
    address->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return address->hasFocus(); }, 3000));
    harness.speech().clear();

    // Alt+C opens the menu with its first item highlighted.
    pressOnKeyboard(window, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    pressOnKeyboard(window, Qt::Key_Down);
    pressOnKeyboard(window, Qt::Key_Down);   // over the separator
    // A submenu's entry previews nothing: it is said in the chosen voice.
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=150\\Rate popup"));
    pressOnKeyboard(window, Qt::Key_Right);  // into Rate
    pressOnKeyboard(window, Qt::Key_Down);
    pressOnKeyboard(window, Qt::Key_Down);   // the chosen rate
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=150\\Normal checked"));
    pressOnKeyboard(window, Qt::Key_Down);
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=200\\Fast unchecked"));
    pressOnKeyboard(window, Qt::Key_Escape);  // back to the Speech menu
    pressOnKeyboard(window, Qt::Key_Escape);  // back to the menu bar: the last menu has closed
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, 3000));
    pressOnKeyboard(window, Qt::Key_Escape);  // off the menu bar: the focus is back in the address box
    const QString addressPhrase = address->currentText() + QStringLiteral(" Address Box");
    ASSERT_TRUE(waitFor([&] { return harness.spoken().endsWith(addressPhrase); }, 3000))
        << harness.spoken().join('|').toStdString();

    EXPECT_EQ(harness.spoken(),
              (QStringList{"Speech", "Enable Speech checked", "Enable Keyboard Echo unchecked",
                           "Rate popup", "Very Slow unchecked", "Slow unchecked", "Normal checked",
                           "Fast unchecked", "Speech", addressPhrase}));
    EXPECT_EQ(engine->rate(), 150);
}
