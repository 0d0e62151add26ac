/*
 * Builds one list that gives each setting its group, key, type, default text and range, and looks
 * entries up in it. entries() makes the list on its first call and hands out the same one
 * afterwards; entry() searches it by group and key and ends the program on a pair it does not
 * hold. A key asked for through entry() therefore needs its row here first.
 */
#include "platform/SettingsTable.h"

#include <QtGlobal>
#include <limits>

namespace SettingsTable {

namespace {
using T = Type;
// Stands for no upper bound on a Count. A double holds the largest int exactly, so the limit is
// not rounded.
constexpr double kNoLimit = std::numeric_limits<int>::max();

// Each Entry keeps references to its group and key, so the Store names used here must live as long
// as the table.
std::vector<Entry> makeEntries()
{
    using namespace Store;
    // Columns are filled by position: group, key, type, default, low, high, fallback, trimmed,
    // choices. A row that sets a late column must spell out those before it, which is why Choice
    // rows carry 0, 0, 0, false. For kSplitter an absent key reads as 0.5, while a stored 0 reads
    // as the fallback, 0.25.
    return {
        // The main window: its placement in twips, speech and feedback.
        {kTitle, kMainLeft, T::Placement, QStringLiteral("500")},
        {kTitle, kMainTop, T::Placement, QStringLiteral("350")},
        {kTitle, kMainWidth, T::Placement, QStringLiteral("8500")},
        {kTitle, kMainHeight, T::Placement, QStringLiteral("6500")},
        {kTitle, kSpeech, T::Flag, QStringLiteral("False")},
        {kTitle, kKeyEcho, T::Flag, QStringLiteral("False")},
        {kTitle, kRate, T::Index, QStringLiteral("2")},    // "Normal"
        {kTitle, kPitch, T::Index, QStringLiteral("2")},   // "Normal"
        {kTitle, kStatusChange, T::Flag, QStringLiteral("False")},
        {kTitle, kPunctuation, T::Choice, QStringLiteral("some"), 0, 0, 0, false,
         {QStringLiteral("none"), QStringLiteral("some"), QStringLiteral("most"), QStringLiteral("all")}},
        // Empty: the voice file's backend.
        {kTitle, kVoiceBackend, T::Choice, QString(), 0, 0, 0, false,
         {QStringLiteral("auto"), QStringLiteral("speechd"), QStringLiteral("espeak")}},
        {kTitle, kVoiceName, T::Text, QString(), 0, 0, 0, true},
        // No default: the voice's own volume.
        {kTitle, kVolume, T::Count, QString(), 0, 100},
        {kTitle, kKeyEchoSays, T::Choice, QStringLiteral("characters"), 0, 0, 0, false,
         {QStringLiteral("characters"), QStringLiteral("keys")}},
        {kTitle, kRoleWords, T::Flag, QStringLiteral("True")},

        // The pane: its option groups, splitters, addresses and engine settings.
        {kPane, kSideBar, T::Index, QStringLiteral("5")},       // Accessibility Browser
        {kPane, kTextHistory, T::Index, QStringLiteral("0")},   // clear with a new page
        {kPane, kHome, T::Index, QStringLiteral("3")},          // Orlavo's
        {kPane, kFocus, T::Index, QStringLiteral("3")},         // the side bar
        {kPane, kSplitter, T::Ratio, QStringLiteral("0.5"), 0, 1, 0.25},
        {kPane, kSplitterH, T::Ratio, QStringLiteral("0.25"), 0, 1, 0.25},
        {kPane, kStartingAddress, T::Text, QString()},
        // A search service that answers without JavaScript, so its results read well as text.
        {kPane, kSearchAddress, T::Text, QStringLiteral("https://html.duckduckgo.com/html/?q=")},
        {kPane, kJavaScript, T::Flag, QStringLiteral("True")},
        {kPane, kImages, T::Flag, QStringLiteral("True")},
        {kPane, kMinimumFontSize, T::Number, QStringLiteral("0"), 0, 72},
        {kPane, kDefaultZoom, T::Number, QStringLiteral("100"), 25, 500},
        {kPane, kHomeAddress, T::Text, QString(), 0, 0, 0, true},
        {kPane, kAskWhereToSave, T::Flag, QStringLiteral("False")},
        {kPane, kQuickNavigation, T::Flag, QStringLiteral("False")},
        {kPane, kPageSummary, T::Flag, QStringLiteral("True")},
        {kPane, kArticleReading, T::Flag, QStringLiteral("False")},
        {kPane, kHistoryDays, T::Count, QStringLiteral("20"), 0, kNoLimit},
    };
}
} // namespace

const std::vector<Entry>& entries()
{
    // Built once even when several threads make the first call together. The table is const, so
    // references to its entries stay valid while the program runs.
    static const std::vector<Entry> table = makeEntries();
    return table;
}

const Entry& entry(const QString& group, const QString& key)
{
    // A plain search from the top: if a pair had two rows, the first would win.
    for (const Entry& e : entries()) {
        if (e.group == group && e.key == key)
            return e;
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("Settings key %s/%s is not in the settings table", qPrintable(group), qPrintable(key));
}

} // namespace SettingsTable
