/*
 * Checks how key codes become spoken names and when a key press is spoken at all. The table test
 * calls keyName directly, while the others send Qt key events to a line edit and read from the log
 * what reached the voice. The echo switch decides whether names are said, but Control silences
 * speech with it on or off.
 */
#include "SpeechFixture.h"

#include "speech/KeyNames.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(KeyNames, Table)
{
    // Named keys come first and other codes below 256 become characters, so 123 is "F12" but 124
    // is "|". Codes 128 and 150 follow Windows-1252, and 129, which has no character there, keeps
    // its own value. From 256 on the name is empty.
    const std::vector<std::pair<int, QString>> cases{
        {9, "Tab"},          {13, "Enter"},        {16, "Shift"},      {17, "Control"},
        {18, "Alt"},         {19, "Pause"},        {20, "Caps Lock"},  {27, "Escape"},
        {32, "Space"},       {33, "Page Up"},      {34, "Page Down"},  {35, "End"},
        {36, "Home"},        {37, "Left"},         {38, "Up"},         {39, "Right"},
        {40, "Down"},        {42, "Print Screen"}, {45, "Insert"},     {46, "Delete"},
        {91, "Window"},      {144, "Num Lock"},    {145, "Scroll Lock"},
        {112, "F1"},         {121, "F10"},         {123, "F12"},
        {65, "A"},           {90, "Z"},            {48, "0"},          {57, "9"},
        {44, ","},           {92, "\\"},           {97, "a"},          {124, "|"},
        {128, QString(QChar(0x20AC))},             {150, QString(QChar(0x2013))},
        {129, QString(QChar(0x81))},               {220, QString(QChar(0xDC))},
        {255, QString(QChar(0xFF))},               {256, ""},          {1000, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(KeyNames::keyName(code), name) << code;
}

class KeyEcho : public ReadyEngine {
protected:
    void SetUp() override
    {
        ReadyEngine::SetUp();
        window.resize(200, 100);
        window.show();
        field.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    // Declared after window so that it is destroyed first and leaves its parent. In the other
    // order window would try to delete a member.
    QLineEdit field{&window};
};

TEST_F(KeyEcho, KeysSayTheirNamesProtected)
{
    engine->keyboardEcho = true;
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList spoken;
    };
    // Names go by Windows key codes, which gives two odd rows. Keypad 1 is code 97 and so says
    // "a". The right Super key is 92, a backslash, which is spoken as a slash. Shift with A sends
    // two key presses and so says two names.
    const std::vector<Press> presses{
        {Qt::Key_Tab, Qt::NoModifier, {"Tab"}},
        {Qt::Key_Return, Qt::NoModifier, {"Enter"}},
        {Qt::Key_F10, Qt::NoModifier, {"F10"}},
        {Qt::Key_F12, Qt::NoModifier, {"F12"}},
        {Qt::Key_A, Qt::NoModifier, {"A"}},
        {Qt::Key_A, Qt::ShiftModifier, {"Shift", "A"}},
        {Qt::Key_5, Qt::NoModifier, {"5"}},
        {Qt::Key_1, Qt::KeypadModifier, {"a"}},
        {Qt::Key_PageDown, Qt::NoModifier, {"Page Down"}},
        {Qt::Key_Super_L, Qt::NoModifier, {"Window"}},
        {Qt::Key_Super_R, Qt::NoModifier, {"/"}},
    };
    for (const auto& p : presses) {
        log->clear();
        QTest::keyClick(&field, p.key, p.modifiers);
        QStringList sequence;
        for (const QString& name : p.spoken)
            sequence << QStringLiteral("stop") << QStringLiteral("speak ") + name;
        EXPECT_EQ(log->speechSequence(), sequence) << p.spoken.join(' ').toStdString();
    }
}

TEST_F(KeyEcho, EchoOffSaysNothing)
{
    engine->keyboardEcho = false;
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Tab);
    // Checks all events, so a stop without speech would fail too.
    EXPECT_TRUE(log->events().empty());
}

TEST_F(KeyEcho, ControlSilencesSpeechWithEchoOnAndOff)
{
    // Long enough that the announcement can't end by itself before Control is pressed.
    voice->setSpeakingDuration(10s);
    for (const bool echo : {false, true}) {
        engine->keyboardEcho = echo;
        log->clear();
        engine->say(QStringLiteral("A long page announcement"), true);
        ASSERT_FALSE(voice->currentUtterance().isEmpty());
        QTest::keyClick(&field, Qt::Key_Control);
        // The announcement was protected, and Control cuts it off all the same.
        EXPECT_EQ(log->cutTexts(), QStringList{"A long page announcement"}) << echo;
        QStringList texts{"A long page announcement"};
        if (echo)
            texts << "Control";
        EXPECT_EQ(log->texts(), texts);
        engine->stopAll();
    }
}

TEST_F(KeyEcho, EveryAutoRepeatIsSaid)
{
    engine->keyboardEcho = true;
    // One press, three repeats and one release give four names, so the release is silent.
    QTest::simulateEvent(&field, true, Qt::Key_Down, Qt::NoModifier, QString(), false);
    for (int i = 0; i < 3; ++i)
        QTest::simulateEvent(&field, true, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(&field, false, Qt::Key_Down, Qt::NoModifier, QString(), false);
    EXPECT_EQ(log->texts(), (QStringList{"Down", "Down", "Down", "Down"}));
}

TEST_F(KeyEcho, KeysInAnyWindowAndNoneAfterUnload)
{
    engine->keyboardEcho = true;
    QWidget other;
    QLineEdit otherField(&other);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::keyClick(&otherField, Qt::Key_B);
    EXPECT_EQ(log->texts(), QStringList{"B"});
    // The key still reaches the field: the watch never eats it.
    EXPECT_EQ(otherField.text(), QStringLiteral("b"));

    // The echo stays switched on, so the silence comes from unloading. TearDown still calls Unload
    // after this, which must work on an engine already unloaded.
    engine->unload();
    log->clear();
    QTest::keyClick(&field, Qt::Key_C);
    EXPECT_TRUE(log->events().empty());
}
