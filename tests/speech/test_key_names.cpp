#include "SpeechFixture.h"

#include "speech/KeyNames.h"

#include <QLineEdit>
#include <QSet>
#include <cctype>
#include <cstring>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(KeyNames, Table)
{
    const std::vector<std::pair<int, QString>> cases{
        {9, "Tab"},          {13, "Enter"},        {16, "Shift"},      {17, "Control"},
        {18, "Alt"},         {19, "Pause"},        {20, "Caps Lock"},  {27, "Escape"},
        {32, "Space"},       {33, "Page Up"},      {34, "Page Down"},  {35, "End"},
        {36, "Home"},        {37, "Left"},         {38, "Up"},         {39, "Right"},
        {40, "Down"},        {42, "Print Screen"}, {45, "Insert"},     {46, "Delete"},
        {91, "Window"},      {144, "Num Lock"},    {145, "Scroll Lock"},
        {112, "F1"},         {121, "F10"},         {123, "F12"},
        {65, "A"},           {90, "Z"},            {48, "0"},          {57, "9"},
        // Every key is named for itself, never for the character that
        // shares its code: Print is 44, the right Window key 92, the
        // keypad's 1 is 97, F13 124, the key that types / 191.
        {44, "Print Screen"}, {92, "Window"},      {93, "Menu"},       {8, "Backspace"},
        {96, "Numpad 0"},    {97, "Numpad 1"},     {105, "Numpad 9"},  {107, "Numpad Plus"},
        {110, "Numpad Decimal"}, {124, "F13"},     {135, "F24"},
        {186, "semicolon"},  {187, "equals"},      {188, "comma"},     {189, "dash"},
        {190, "dot"},        {191, "slash"},       {192, "grave"},     {219, "left bracket"},
        {220, "backslash"},  {221, "right bracket"}, {222, "apostrophe"},
        {0, ""},             {150, ""},            {255, ""},          {256, ""},
        {1000, ""},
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
        char typed = 0;   // the character the key types, where Qt Test would not give it
    };
    const std::vector<Press> presses{
        {Qt::Key_Tab, Qt::NoModifier, {"Tab"}},
        {Qt::Key_Return, Qt::NoModifier, {"Enter"}},
        {Qt::Key_F10, Qt::NoModifier, {"F10"}},
        {Qt::Key_F12, Qt::NoModifier, {"F12"}},
        {Qt::Key_A, Qt::NoModifier, {"a"}},
        {Qt::Key_A, Qt::ShiftModifier, {"Shift", "capital A"}, 'A'},
        {Qt::Key_5, Qt::NoModifier, {"5"}},
        {Qt::Key_1, Qt::KeypadModifier, {"1"}},
        {Qt::Key_PageDown, Qt::NoModifier, {"Page Down"}},
        {Qt::Key_Super_L, Qt::NoModifier, {"Window"}},
        {Qt::Key_Super_R, Qt::NoModifier, {"Window"}},
        {Qt::Key_Space, Qt::NoModifier, {"Space"}},
        {Qt::Key_Backspace, Qt::NoModifier, {"Backspace"}},
    };
    for (const auto& p : presses) {
        log->clear();
        if (p.typed)
            QTest::keyClick(&field, p.typed, p.modifiers);
        else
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
    EXPECT_EQ(log->texts(), QStringList{"b"});
    // The key still reaches the field: the watch never eats it.
    EXPECT_EQ(otherField.text(), QStringLiteral("b"));

    engine->unload();
    log->clear();
    QTest::keyClick(&field, Qt::Key_C);
    EXPECT_TRUE(log->events().empty());
}

namespace {

// One printable ASCII character as a keyboard layout types it: the key Qt
// reports (the keysym's key), the modifiers held and the text.
struct Typed {
    char character;
    Qt::KeyboardModifiers modifiers;
};

Qt::Key qtKeyOf(char c)
{
    // Qt's key codes for Latin-1 are the upper-case character codes.
    return Qt::Key(QChar::fromLatin1(c).toUpper().unicode());
}

// Which modifiers a layout needs to type each printable ASCII character.
std::vector<Typed> layout(const char* shifted, const char* altGr)
{
    std::vector<Typed> keys;
    for (char c = 0x21; c <= 0x7e; ++c) {
        Qt::KeyboardModifiers m = Qt::NoModifier;
        if ((c >= 'A' && c <= 'Z') || std::strchr(shifted, c))
            m = Qt::ShiftModifier;
        if (std::strchr(altGr, c))
            m = Qt::GroupSwitchModifier;
        keys.push_back({c, m});
    }
    return keys;
}

const std::vector<Typed> kUsLayout = layout("~!@#$%^&*()_+{}|:\"<>?", "");
const std::vector<Typed> kGermanLayout = layout("!\"$%&/()=?`*'>;:_", "@{[]}\\~|");

} // namespace

// The words a typed character is echoed as, on each layout in turn.
class TypedCharacters : public KeyEcho {
protected:
    QStringList echoOf(const std::vector<Typed>& keys)
    {
        QStringList said;
        for (const Typed& k : keys) {
            log->clear();
            const QString text(QChar::fromLatin1(k.character));
            QTest::sendKeyEvent(QTest::Press, &field, qtKeyOf(k.character), text, k.modifiers);
            QTest::sendKeyEvent(QTest::Release, &field, qtKeyOf(k.character), text, k.modifiers);
            // What the character is called: the last word said (Shift,
            // pressed first where the layout needs it, is said before it).
            said << log->texts().value(log->texts().size() - 1);
        }
        return said;
    }
};

TEST_F(TypedCharacters, SayTheCharacterTypedByNameOnEveryLayout)
{
    engine->keyboardEcho = true;
    const QStringList us = echoOf(kUsLayout);
    // The layout never changes what a character is called.
    EXPECT_EQ(echoOf(kGermanLayout), us);
    ASSERT_EQ(us.size(), int(kUsLayout.size()));

    QSet<QString> names;
    for (int i = 0; i < us.size(); ++i) {
        const char c = kUsLayout[size_t(i)].character;
        const QString& said = us[i];
        SCOPED_TRACE(std::string(1, c) + " said as " + said.toStdString());
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // Letters and digits as typed; a capital says so.
            EXPECT_EQ(said, std::isupper(static_cast<unsigned char>(c))
                                ? QStringLiteral("capital ") + QChar::fromLatin1(c)
                                : QString(QChar::fromLatin1(c)));
            continue;
        }
        // A mark is said by a name of plain words, one for each mark.
        EXPECT_FALSE(said.isEmpty());
        for (const QChar w : said)
            EXPECT_TRUE(w.isLower() || w == u' ');
        EXPECT_FALSE(names.contains(said));
        names.insert(said);
    }
    EXPECT_EQ(names.size(), 32);
    // As the desktop's screen readers name them.
    const std::vector<std::pair<char, QString>> named{
        {'/', "slash"}, {'.', "dot"}, {':', "colon"}, {'=', "equals"},
        {'<', "less than"}, {'@', "at"}, {'-', "dash"}, {'\\', "backslash"}};
    for (const auto& [c, name] : named)
        EXPECT_EQ(us[c - 0x21], name) << c;
}

TEST_F(TypedCharacters, KeyNamesModeSaysTheKeyWhateverItTypes)
{
    engine->keyboardEcho = true;
    engine->keyEchoMode = KeyEchoMode::KeyNames;
    log->clear();
    // Shift+/ on a US keyboard types ?; Shift+a types A.
    QTest::sendKeyEvent(QTest::Press, &field, Qt::Key_Question, QStringLiteral("?"), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Press, &field, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    // A letter without a key code of its own says what it typed.
    QTest::sendKeyEvent(QTest::Press, &field, Qt::Key_Adiaeresis, QStringLiteral("ä"), Qt::NoModifier);
    EXPECT_EQ(log->texts(), (QStringList{"Shift", "slash", "A", QStringLiteral("ä")}));
}
