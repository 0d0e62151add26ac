// Each setting read from a real settings file: its default when absent, and
// what an out-of-range or unreadable value reads as; and what each kind of
// write leaves in the file.
#include "MainWindowHarness.h"

#include "platform/SettingsGroup.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using SettingsTable::Type;

const QString kWindow = Store::kTitle;
const QString kPane = Store::kPane;

// One value in the settings file, as an earlier run or an editor left it.
// Written through QSettings, which the store reads with: it keeps the file's
// contents cached within a process and would not see a file changed behind it.
void writeSettingsFile(const QString& group, const QString& key, const QString& value)
{
    QSettings file(SettingsStore::filePath(), QSettings::IniFormat);
    file.setValue(group + "/" + Store::kSettings + "/" + key, value);
    file.sync();
    ASSERT_EQ(file.status(), QSettings::NoError);
}

// A typed reading as text: the value, or what stands for none.
QString reading(const QString& group, const QString& key)
{
    const SettingsGroup settings(group);
    switch (SettingsTable::entry(group, key).type) {
    case Type::Flag:
        return settings.flag(key) ? QStringLiteral("on") : QStringLiteral("off");
    case Type::Index: {
        const auto parsed = settings.index(key);
        return parsed ? QString::number(*parsed.value) : QStringLiteral("error: ") + parsed.error;
    }
    case Type::Number:
    case Type::Count: {
        const std::optional<int> value = settings.number(key);
        return value ? QString::number(*value) : QStringLiteral("none");
    }
    case Type::Placement: {
        const auto parsed = settings.placement(key);
        return parsed ? QString::number(*parsed.value) : QStringLiteral("error: ") + parsed.error;
    }
    case Type::Ratio:
        return QString::number(settings.ratio(key)) + QStringLiteral(" compared as ")
               + QString::number(settings.ratioAsStored(key));
    case Type::Text:
        return QStringLiteral("[") + settings.text(key) + QStringLiteral("]");
    case Type::Choice:
        return settings.choice(key);
    }
    return QString();
}

struct ReadCase {
    QString group;
    QString key;
    std::optional<QString> stored;   // none: the key is absent
    QString expected;
};

// Absent first for every key (its default), then values out of range or not
// understood.
const std::vector<ReadCase>& readCases()
{
    static const std::vector<ReadCase> cases = {
        {kWindow, "MainLeft", {}, "500"},
        {kWindow, "MainLeft", " 12.5 ", "12.5"},
        {kWindow, "MainLeft", "x500", "error: Type mismatch"},
        {kWindow, "MainTop", {}, "350"},
        {kWindow, "MainTop", "1e39", "error: Overflow"},
        {kWindow, "MainWidth", {}, "8500"},
        {kWindow, "MainWidth", "500,5", "error: Type mismatch"},
        {kWindow, "MainHeight", {}, "6500"},
        {kWindow, "MainHeight", "-300", "-300"},
        {kWindow, "Speech", {}, "off"},
        {kWindow, "Speech", "True", "on"},
        {kWindow, "Speech", "true", "off"},
        {kWindow, "KeyEcho", {}, "off"},
        {kWindow, "KeyEcho", "True", "on"},
        {kWindow, "KeyEcho", "yes", "off"},
        {kWindow, "Rate", {}, "2"},
        {kWindow, "Rate", "4", "4"},
        {kWindow, "Rate", "9", "9"},   // out of the menu: told by the menu, not here
        {kWindow, "Rate", "fast", "error: Type mismatch"},
        {kWindow, "Pitch", {}, "2"},
        {kWindow, "Pitch", "40000", "error: Overflow"},
        {kWindow, "StatusChange", {}, "off"},
        {kWindow, "StatusChange", "True", "on"},
        {kWindow, "Punctuation", {}, "some"},
        {kWindow, "Punctuation", " ALL ", "all"},
        {kWindow, "Punctuation", "every", "some"},
        {kWindow, "VoiceBackend", {}, ""},
        {kWindow, "VoiceBackend", "SpeechD", "speechd"},
        {kWindow, "VoiceBackend", "festival", ""},
        {kWindow, "VoiceName", {}, "[]"},
        {kWindow, "VoiceName", "  en-gb  ", "[en-gb]"},
        {kWindow, "Volume", {}, "none"},
        {kWindow, "Volume", " 40 ", "40"},
        {kWindow, "Volume", "101", "none"},
        {kWindow, "Volume", "-1", "none"},
        {kWindow, "Volume", "loud", "none"},
        {kWindow, "KeyEchoSays", {}, "characters"},
        {kWindow, "KeyEchoSays", "Keys", "keys"},
        {kWindow, "KeyEchoSays", "words", "characters"},
        {kWindow, "RoleWords", {}, "on"},
        {kWindow, "RoleWords", "False", "off"},
        {kWindow, "RoleWords", "no", "on"},

        {kPane, "SideBar", {}, "5"},
        {kPane, "SideBar", "2.5", "2"},   // half to even
        {kPane, "SideBar", "two", "error: Type mismatch"},
        {kPane, "TextHistory", {}, "0"},
        {kPane, "TextHistory", "", "error: Type mismatch"},
        {kPane, "Home", {}, "3"},
        {kPane, "Home", "-1", "-1"},
        {kPane, "Focus", {}, "3"},
        {kPane, "Focus", "0x10", "error: Type mismatch"},
        {kPane, "Splitter", {}, "0.5 compared as 0.25"},
        {kPane, "Splitter", "0.3", "0.3 compared as 0.3"},
        {kPane, "Splitter", "0", "0.25 compared as 0.25"},
        {kPane, "Splitter", "wide", "0.25 compared as 0.25"},
        {kPane, "Splitter", "1.5", "0.25 compared as 0.25"},
        {kPane, "Splitter", " 0.4 px", "0.4 compared as 0.4"},   // the leading number
        {kPane, "SplitterH", {}, "0.25 compared as 0.25"},
        {kPane, "SplitterH", "1", "1 compared as 1"},
        {kPane, "SplitterH", "-0.2", "0.25 compared as 0.25"},
        {kPane, "StartingAddress", {}, "[]"},
        {kPane, "StartingAddress", " about:blank ", "[ about:blank ]"},
        {kPane, "SearchAddress", {}, "[https://html.duckduckgo.com/html/?q=]"},
        {kPane, "SearchAddress", "http://127.0.0.1:1/s?q=", "[http://127.0.0.1:1/s?q=]"},
        {kPane, "JavaScript", {}, "on"},
        {kPane, "JavaScript", "False", "off"},
        {kPane, "JavaScript", "false", "on"},   // neither "True" nor "False": the default
        {kPane, "JavaScript", "0", "on"},
        {kPane, "Images", {}, "on"},
        {kPane, "Images", "False", "off"},
        {kPane, "Images", "no", "on"},
        {kPane, "MinimumFontSize", {}, "0"},
        {kPane, "MinimumFontSize", "12", "12"},
        {kPane, "MinimumFontSize", "73", "0"},
        {kPane, "MinimumFontSize", "abc", "0"},
        {kPane, "DefaultZoom", {}, "100"},
        {kPane, "DefaultZoom", "25", "25"},
        {kPane, "DefaultZoom", "500", "500"},
        {kPane, "DefaultZoom", "24", "100"},
        {kPane, "DefaultZoom", "9999", "100"},
        {kPane, "HomeAddress", {}, "[]"},
        {kPane, "HomeAddress", " example.org ", "[example.org]"},
        {kPane, "AskWhereToSave", {}, "off"},
        {kPane, "AskWhereToSave", "True", "on"},
        {kPane, "AskWhereToSave", "yes", "off"},
        {kPane, "QuickNavigation", {}, "off"},
        {kPane, "QuickNavigation", "True", "on"},
        {kPane, "QuickNavigation", "On", "off"},
        {kPane, "PageSummary", {}, "on"},
        {kPane, "PageSummary", "False", "off"},
        {kPane, "PageSummary", "no", "on"},
        {kPane, "ArticleReading", {}, "off"},
        {kPane, "ArticleReading", "True", "on"},
        {kPane, "ArticleReading", "1", "off"},
        {kPane, "HistoryDays", {}, "20"},
        {kPane, "HistoryDays", " 0 ", "0"},
        {kPane, "HistoryDays", "40000", "40000"},
        {kPane, "HistoryDays", "-3", "20"},
        {kPane, "HistoryDays", "many", "20"},
    };
    return cases;
}

class SettingsTableTest : public ::testing::Test {
protected:
    void SetUp() override { MainWindowHarness::clearStore(); }
    void TearDown() override { MainWindowHarness::clearStore(); }
};

} // namespace

TEST_F(SettingsTableTest, EachKeyReadsItsDefaultAndHoldsItsRange)
{
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE((c.group + "/" + c.key + " = " + c.stored.value_or("(absent)")).toStdString());
        MainWindowHarness::clearStore();
        if (c.stored)
            writeSettingsFile(c.group, c.key, *c.stored);
        ASSERT_EQ(SettingsStore::contains(c.group, Store::kSettings, c.key), c.stored.has_value());
        EXPECT_EQ(reading(c.group, c.key).toStdString(), c.expected.toStdString());
    }
}

TEST_F(SettingsTableTest, EveryKeyOnceAndEachWithItsDefaultCase)
{
    QSet<QString> seen;
    QSet<QString> withDefaultCase;
    for (const ReadCase& c : readCases()) {
        if (!c.stored)
            withDefaultCase.insert(c.group + "/" + c.key);
    }
    for (const SettingsTable::Entry& e : SettingsTable::entries()) {
        const QString name = e.group + "/" + e.key;
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        EXPECT_TRUE(withDefaultCase.contains(name)) << name.toStdString() << " has no case";
        EXPECT_TRUE(e.group == Store::kTitle || e.group == Store::kPane) << name.toStdString();
    }
    EXPECT_EQ(withDefaultCase, seen);
}

TEST_F(SettingsTableTest, WritesLeaveTheStoredTextForms)
{
    struct WriteCase {
        QString group;
        QString key;
        std::function<void(const SettingsGroup&)> write;
        QString fileText;
    };
    const WriteCase cases[] = {
        {kWindow, "Speech", [](const SettingsGroup& s) { s.setFlag("Speech", true); }, "True"},
        {kPane, "JavaScript", [](const SettingsGroup& s) { s.setFlag("JavaScript", false); }, "False"},
        {kWindow, "Rate", [](const SettingsGroup& s) { s.setIndex("Rate", 9); }, "9"},
        {kWindow, "Volume", [](const SettingsGroup& s) { s.setNumber("Volume", 150); }, "100"},
        {kWindow, "Volume", [](const SettingsGroup& s) { s.setNumber("Volume", -5); }, "0"},
        {kPane, "DefaultZoom", [](const SettingsGroup& s) { s.setNumber("DefaultZoom", 125); }, "125"},
        {kWindow, "MainLeft", [](const SettingsGroup& s) { s.setReal("MainLeft", 1234.5678); }, "1234.568"},
        {kPane, "Splitter", [](const SettingsGroup& s) { s.setReal("Splitter", 1.0 / 3.0); }, "0.3333333"},
        {kPane, "HomeAddress", [](const SettingsGroup& s) { s.setText("HomeAddress", " a.org "); }, "a.org"},
        {kPane, "StartingAddress", [](const SettingsGroup& s) { s.setText("StartingAddress", " b "); }, " b "},
        {kWindow, "VoiceBackend", [](const SettingsGroup& s) { s.setChoice("VoiceBackend", "espeak"); }, "espeak"},
        {kWindow, "VoiceBackend", [](const SettingsGroup& s) { s.setChoice("VoiceBackend", "festival"); }, ""},
        {kWindow, "Punctuation", [](const SettingsGroup& s) { s.setChoice("Punctuation", "Most"); }, "some"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE((c.group + "/" + c.key + " -> " + c.fileText).toStdString());
        MainWindowHarness::clearStore();
        c.write(SettingsGroup(c.group));
        ASSERT_TRUE(SettingsStore::contains(c.group, Store::kSettings, c.key));
        EXPECT_EQ(SettingsStore::read(c.group, Store::kSettings, c.key, QString()).toStdString(),
                  c.fileText.toStdString());
    }
}
