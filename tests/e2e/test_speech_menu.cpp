// The real main window's Speech menu, walked by keys with speech on.
#include "MainWindowHarness.h"
#include "SpeechFixture.h"
#include "WaitFor.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/MenuAccessStyle.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void press(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : fallback, key, modifiers);
}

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
    harness.speech().clear();

    // Alt+C opens the menu with its first item highlighted.
    press(window, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Down);   // over the separator
    // A submenu's entry previews nothing: it is said in the chosen voice.
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=150\\Rate popup"));
    press(window, Qt::Key_Right);  // into Rate
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Down);   // the chosen rate
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=150\\Normal checked"));
    press(window, Qt::Key_Down);
    EXPECT_EQ(lastUtterance(harness.speech()), QStringLiteral("\\Pit=90\\\\Spd=200\\Fast unchecked"));
    press(window, Qt::Key_Escape);  // back to the Speech menu
    press(window, Qt::Key_Escape);  // back to the menu bar: the last menu has closed
    ASSERT_TRUE(waitFor([&] { return harness.spoken().endsWith(QString()); }, 3000));

    EXPECT_EQ(harness.spoken(),
              (QStringList{"Speech", "Enable Speech checked", "Enable Keyboard Echo unchecked",
                           "Rate popup", "Very Slow unchecked", "Slow unchecked", "Normal checked",
                           "Fast unchecked", "Speech", ""}));
    EXPECT_EQ(engine->rate(), 150);
}
