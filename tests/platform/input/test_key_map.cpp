// The key map: what a key press finds in each scope, no key bound twice in a
// scope, and the README's key tables telling the same keys as the map.
#include "platform/input/KeyMap.h"

#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace {

using C = KeyMap::Command;
using S = KeyMap::Scope;

// An expected value of nullopt means that find() must return null. level stays 0 for the commands
// that are not about one heading level.
struct FindCase {
    const char* name;
    S scope;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<C> expected;
    int level = 0;
};

class KeyMapFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(KeyMapFind, FindsTheCommandOfAKeyInItsScope)
{
    const FindCase c = GetParam();
    const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    const KeyMap::Binding* found = KeyMap::find(press, c.scope);
    // Compares whether something was found with whether something was expected. Past this point a
    // found binding means that expected holds a value, so it may be dereferenced.
    ASSERT_EQ(found != nullptr, c.expected.has_value());
    if (found) {
        EXPECT_EQ(found->command, *c.expected);
        EXPECT_EQ(found->level, c.level);
    }
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
// Qt adds this modifier to keys of the number pad. The cases that use it expect it not to keep a
// key from being found.
constexpr auto kPad = Qt::KeypadModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Shift+digit is tried both as the digit and as the sign that some keyboards report for it, such
// as the exclamation mark for 1; the sign without Shift finds nothing. Several keys appear in more
// than one scope to show that the scope decides: Shift+Return is Go in the address box and nothing
// in quick navigation. The function at the end names each test after its case, so the names have
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMapFind,
    ::testing::Values(
        FindCase{"Heading", S::QuickNavigation, Qt::Key_H, kNone, C::NextHeading},
        FindCase{"ShiftHeading", S::QuickNavigation, Qt::Key_H, kShift, C::PreviousHeading},
        FindCase{"CtrlHeading", S::QuickNavigation, Qt::Key_H, kCtrl, std::nullopt},
        FindCase{"Level3", S::QuickNavigation, Qt::Key_3, kNone, C::NextHeading, 3},
        FindCase{"ShiftLevel3", S::QuickNavigation, Qt::Key_3, kShift, C::PreviousHeading, 3},
        FindCase{"ShiftSign1", S::QuickNavigation, Qt::Key_Exclam, kShift, C::PreviousHeading, 1},
        FindCase{"ShiftSign6", S::QuickNavigation, Qt::Key_AsciiCircum, kShift,
                 C::PreviousHeading, 6},
        FindCase{"SignAlone", S::QuickNavigation, Qt::Key_Exclam, kNone, std::nullopt},
        FindCase{"Level7", S::QuickNavigation, Qt::Key_7, kNone, std::nullopt},
        FindCase{"KeypadEnter", S::QuickNavigation, Qt::Key_Enter, kPad, C::FollowLine},
        FindCase{"ShiftEnter", S::QuickNavigation, Qt::Key_Return, kShift, std::nullopt},
        FindCase{"QuickNavigation", S::TextPane, Qt::Key_Q, kCtrlShift, C::SwitchQuickNavigation},
        FindCase{"KeypadF3", S::TextPane, Qt::Key_F3, kShift | kPad, C::FindPrevious},
        FindCase{"CtrlF3", S::TextPane, Qt::Key_F3, kCtrl, std::nullopt},
        FindCase{"HeadingKeyOutsideQuick", S::TextPane, Qt::Key_H, kNone, std::nullopt},
        FindCase{"WhereAmI", S::Pane, Qt::Key_W, kCtrlShift, C::WhereAmI},
        FindCase{"DownloadProgress", S::Pane, Qt::Key_D, kCtrlShift, C::DownloadProgress},
        FindCase{"OpenLastDownload", S::Pane, Qt::Key_O, kCtrlShift, C::OpenLastDownload},
        FindCase{"CtrlOAlone", S::Pane, Qt::Key_O, kCtrl, std::nullopt},
        FindCase{"AddressEnterShifted", S::AddressBox, Qt::Key_Return, kShift, C::Go},
        FindCase{"AddressTab", S::AddressBox, Qt::Key_Tab, kNone, C::FocusSideBar},
        FindCase{"AddressCtrlTab", S::AddressBox, Qt::Key_Tab, kCtrl, std::nullopt},
        FindCase{"LinksEnter", S::LinksList, Qt::Key_Enter, kPad, C::Go},
        FindCase{"LinksCtrlEnter", S::LinksList, Qt::Key_Return, kCtrl, C::KeepKey},
        FindCase{"ButtonBacktab", S::ToolbarButton, Qt::Key_Backtab, kShift, C::LeaveToolbar},
        FindCase{"WindowMenuBar", S::Window, Qt::Key_F10, kNone, C::OpenMenuBar},
        FindCase{"WindowCtrlL", S::Window, Qt::Key_L, kCtrl, C::FocusAddressBox},
        FindCase{"WindowAltD", S::Window, Qt::Key_D, Qt::AltModifier, C::FocusAddressBox},
        FindCase{"WindowShiftF6", S::Window, Qt::Key_F6, kShift, C::PreviousPanel},
        FindCase{"WindowCtrlShiftQ", S::Window, Qt::Key_Q, kCtrlShift, std::nullopt},
        FindCase{"FocusModeEscape", S::Page, Qt::Key_Escape, kNone, C::LeaveFocusMode},
        FindCase{"FocusModeShiftEscape", S::Page, Qt::Key_Escape, kShift, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Releases that read nothing at the caret, found by the virtual-key code the
// controls report them with (Shift+Tab is Tab's code too).
TEST(KeyMap, ReleasesThatReadNothingAreFoundByTheirCode)
{
    const struct {
        C command;
        int virtualKey;
        bool found;
    } cases[] = {
        {C::FocusMoved, 9, true},     // Tab
        {C::FocusMoved, 40, false},   // Down
        {C::EntryChosen, 38, true},   // Up
        {C::EntryChosen, 40, true},   // Down
        {C::EntryChosen, 9, false},
        {C::EntryChosen, 37, false},  // Left
        {C::Go, 13, false},           // a key press's binding is no release
    };
    // The same code is asked of different commands: 40 counts for EntryChosen but not for
    // FocusMoved, so an answer based on the code alone would fail.
    for (const auto& c : cases)
        EXPECT_EQ(KeyMap::isRelease(c.command, c.virtualKey), c.found)
            << int(c.command) << " " << c.virtualKey;
}

// A key bound twice in one scope would run whichever comes first.
TEST(KeyMap, NoKeyIsBoundTwiceInAScope)
{
    // A binding is known by its scope, its key with modifiers, and whether it takes any modifiers.
    // The same key may therefore appear in two scopes, and an exact binding may stand beside one
    // for any modifiers.
    std::set<std::tuple<int, int, bool>> seen;
    for (const KeyMap::Binding& b : KeyMap::bindings()) {
        const auto key = std::make_tuple(int(b.scope), b.keys.toCombined(), b.anyModifiers);
        // insert() tells in second whether the entry was new; false means that an earlier binding
        // had the same three values.
        EXPECT_TRUE(seen.insert(key).second)
            << QKeySequence(b.keys).toString().toStdString() << " in scope " << int(b.scope);
    }
}

// The key as the README spells it: Return is the Enter key there, Esc
// is Escape.
QString spelled(QKeyCombination keys)
{
    // The portable form does not depend on the system or its language, so the names can be
    // compared with the fixed text of the README.
    QString text = QKeySequence(keys).toString(QKeySequence::PortableText);
    // Works inside a combination too, so Ctrl+Return becomes Ctrl+Enter. Esc is changed only where
    // it is the whole text.
    text.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    if (text == QLatin1String("Esc"))
        text = QStringLiteral("Escape");
    return text;
}

QString readme()
{
    QFile file(QStringLiteral(ORLAVO_README_FILE));
    // A file that cannot be opened gives an empty text, which the test using it reports as a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The keys of the README's key tables (the ones headed "Key ... | What it
// does"): a cell's keys are split at " / ", a note in parentheses dropped,
// and "X1 to X6" stands for X1, X2, ... X6.
std::set<QString> readmeTableKeys(const QString& text)
{
    std::set<QString> keys;
    bool inTable = false;
    // The \1 asks for the same beginning on both sides of "to". "Ctrl+1 to Ctrl+2" gives the
    // beginning "Ctrl+" with the digits 1 and 2; "1 to 3" has an empty beginning. Each end is a
    // single digit, so a range cannot go beyond 9.
    static const QRegularExpression range(QStringLiteral("^(.*?)(\\d) to \\1(\\d)$"));
    static const QRegularExpression note(QStringLiteral("\\s*\\([^)]*\\)"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A line without a leading bar ends the table, so the next table counts only once its own
        // header has been seen.
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        // The row begins with a bar, so split() puts an empty text at index 0 and the first cell
        // at index 1. value() gives an empty text where a row has too few cells, while at() would
        // fail.
        const QString first = cells.value(1).trimmed();
        // A first cell that begins with "Key" is taken as a header. The second header cell then
        // decides whether the rows count, which leaves out tables of settings such as "Key |
        // Values | Default".
        if (first.startsWith(QLatin1String("Key"))) {
            inTable = cells.value(2).trimmed() == QLatin1String("What it does");
            continue;
        }
        if (!inTable || first.startsWith(QLatin1String("---")))
            continue;
        QString cell = first;
        // The notes go before the split, so a " / " inside parentheses does not make extra keys.
        cell.remove(note);
        for (const QString& part : cell.split(QStringLiteral(" / "))) {
            const QRegularExpressionMatch m = range.match(part.trimmed());
            if (!m.hasMatch()) {
                keys.insert(part.trimmed());
                continue;
            }
            // Both ends are included: "Ctrl+1 to Ctrl+2" adds Ctrl+1 and Ctrl+2.
            for (int d = m.captured(2).toInt(); d <= m.captured(3).toInt(); ++d)
                keys.insert(m.captured(1) + QString::number(d));
        }
    }
    return keys;
}

TEST(KeyMap, ReadmeParsingSplitsRangesAndNotes)
{
    // The first table has a note and two ranges, one of them with a modifier. The second is a
    // table of settings, and its row must add nothing.
    const std::set<QString> keys = readmeTableKeys(QStringLiteral(
        "| Key | What it does |\n|---|---|\n| A / Shift+A (here) | x |\n| 1 to 3 / Ctrl+1 to Ctrl+2 | y |\n"
        "\n| Key | Values | Default |\n|---|---|---|\n| `Setting` | z | w |\n"));
    EXPECT_EQ(keys, (std::set<QString>{"A", "Shift+A", "1", "2", "3", "Ctrl+1", "Ctrl+2"}));
}

// The scopes the README's key tables list, and those its text names.
TEST(KeyMap, ReadmeTellsTheKeysOfTheMap)
{
    const QString text = readme();
    // Stops here with the path of the file, instead of reporting each key of the map as missing
    // from the tables.
    ASSERT_FALSE(text.isEmpty()) << ORLAVO_README_FILE;
    const std::set<QString> tableKeys = readmeTableKeys(text);
    // Bindings of the other scopes are left out of the comparison in both directions, so a key
    // listed in a table has to belong to one of these five.
    const std::set<S> tabled{S::Window, S::Pane, S::TextPane, S::QuickNavigation, S::Page};
    // Filled in the first loop, which looks for the map's keys in the README, and used in the
    // second, which goes the other way. It holds only the spelled names, so a key bound in two
    // scopes is one entry, and the test does not tell which table a key stands in.
    std::set<QString> mapped;
    for (const KeyMap::Binding& b : KeyMap::bindings()) {
        const QString key = spelled(b.keys);
        if (tabled.count(b.scope)) {
            mapped.insert(key);
            EXPECT_TRUE(tableKeys.count(key)) << key.toStdString() << " is not in a key table";
        }
    }
    for (const QString& key : tableKeys)
        EXPECT_TRUE(mapped.count(key)) << key.toStdString() << " of the README is not in the map";
}

}
