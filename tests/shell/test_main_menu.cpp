// The menu table: it agrees with the option values the pane and the voice
// keep, and every command has one item with its own command id.
#include "pane/PaneOptions.h"
#include "platform/SettingsGroup.h"
#include "platform/SettingsStore.h"
#include "platform/Translations.h"
#include "shell/MainMenu.h"

#include <QFile>
#include <QKeySequence>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

TEST(MainMenu, GroupsHaveAPositionForEveryValue)
{
    using G = MainMenu::Group;
    using P = PaneOptions::Group;
    // Sizes come from the pane's own counts or, for rate and pitch, from the last step's number
    // plus one, which is right while the steps count up from 0 without gaps.
    const struct {
        G menu;
        int size;
    } cases[] = {
        {G::SideBar, PaneOptions::positionCount(P::SideBar)},
        {G::TextHistory, PaneOptions::positionCount(P::TextHistory)},
        {G::Home, PaneOptions::positionCount(P::Home)},
        {G::AutoFocus, PaneOptions::positionCount(P::AutoFocus)},
        {G::Rate, static_cast<int>(MainMenu::RateStep::VeryFast) + 1},
        {G::Pitch, static_cast<int>(MainMenu::PitchStep::VeryHigh) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        ASSERT_EQ(MainMenu::groupSize(c.menu), c.size);
        for (int position = 0; position < c.size; ++position) {
            const MainMenu::Entry* entry = MainMenu::find(c.menu, position);
            ASSERT_NE(entry, nullptr) << position;
            EXPECT_EQ(entry->depth, 1);
        }
        // One past the end finds nothing: with three values, positions 0 to 2 have entries and 3
        // gives null.
        EXPECT_EQ(MainMenu::find(c.menu, c.size), nullptr);
    }
    // The values name the positions the menus give them.
    EXPECT_STREQ(MainMenu::find(G::SideBar, int(SideBarContent::PageStructure))->caption,
                 "Page Structure");
    EXPECT_STREQ(MainMenu::find(G::SideBar, int(SideBarContent::HeadingsAndLandmarks))->caption,
                 "Headings and Landmarks");
    EXPECT_STREQ(MainMenu::find(G::Home, int(HomeChoice::UseExplorers))->caption, "Use Explorer's");
    EXPECT_STREQ(MainMenu::find(G::AutoFocus, int(AutoFocus::WebBrowser))->caption, "WebBrowser");
    EXPECT_STREQ(MainMenu::find(G::TextHistory, int(TextHistory::NeverClear))->caption, "Never Clear");
    EXPECT_STREQ(MainMenu::find(G::Rate, int(MainMenu::RateStep::Normal))->caption, "Normal");
}

TEST(MainMenu, EveryCommandHasOneItemAndIdsRunOnInMenuOrder)
{
    // The items of the first menu bar keep 5 to 69 in menu order; items
    // added since take the ids after those, each at the end of its menu
    // (or of its submenu).
    const std::map<int, std::pair<MainMenu::Title, const char*>> added{
        {70, {MainMenu::Title::Go, "&Add to Favorites"}},
        {71, {MainMenu::Title::File, "&Import Favorites..."}},
        {72, {MainMenu::Title::Settings, "Headings and Landmarks"}},
        {73, {MainMenu::Title::Speech, "Speech &Settings..."}},
        {74, {MainMenu::Title::Speech, "Speak &Role Words"}},
        {75, {MainMenu::Title::Settings, "Page S&ummary on Arrival"}},
        {76, {MainMenu::Title::Settings, "Read Pages as &Articles"}},
        {77, {MainMenu::Title::View, "Read &Article"}},
        {78, {MainMenu::Title::View, "Recognise &Image"}},
    };
    std::set<MainMenu::Command> commands;
    std::set<int> ids;
    // One below the first id, so the first item outside the added table must have 5.
    int previous = 4;
    const std::vector<MainMenu::Entry>& entries = MainMenu::entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const MainMenu::Entry& e = entries[i];
        EXPECT_TRUE(ids.insert(e.commandId).second) << e.caption;
        if (const auto later = added.find(e.commandId); later != added.end()) {
            EXPECT_EQ(e.title, later->second.first) << e.caption;
            EXPECT_STREQ(e.caption, later->second.second);
            // Only items added after it may follow it in its menu.
            const bool lastOfMenu = i + 1 == entries.size() || entries[i + 1].title != e.title
                                    || entries[i + 1].depth < e.depth
                                    || (added.count(entries[i + 1].commandId)
                                        && entries[i + 1].commandId > e.commandId);
            // The size test comes first, so entries[i + 1] is read only where there is a next
            // entry. If 78 follows 77 in View at the same depth, the last condition holds: 78 is
            // in the table and higher. An older item such as 60 in that place would fail.
            EXPECT_TRUE(lastOfMenu) << e.caption;
        } else {
            // Added items leave previous alone, so the old run carries on across them: 20, 70, 21
            // passes, as previous is still 20 when 21 comes.
            EXPECT_EQ(e.commandId, previous + 1) << e.caption;
            previous = e.commandId;
        }
        // These two values may stand on several entries, so they take no part in the rule of one
        // item per command.
        if (e.command == MainMenu::Command::None || e.command == MainMenu::Command::Option)
            continue;
        EXPECT_TRUE(commands.insert(e.command).second) << e.caption;
        // Compares addresses, not contents, so find() has to return the entry inside the same
        // table that entries() gives.
        EXPECT_EQ(MainMenu::find(e.command), &e);
    }
    EXPECT_EQ(previous, 69);
    // The set is sorted, so its last element is the highest id. An item with a higher id needs a
    // row in added and a new number here.
    EXPECT_EQ(*ids.rbegin(), 78);
    // The distinct commands, without None and Option, must number as many as the value of
    // RecogniseImage. A further command with its own item raises the count, so this line has to
    // change with it.
    EXPECT_EQ(int(commands.size()), int(MainMenu::Command::RecogniseImage));
    struct KeyCase {
        MainMenu::Command command;
        const char* keys;
    };
    for (const KeyCase& c : {KeyCase{MainMenu::Command::AddToFavorites, "Ctrl+D"},
                             KeyCase{MainMenu::Command::ReadArticle, "Ctrl+Shift+A"},
                             KeyCase{MainMenu::Command::RecogniseImage, "Ctrl+Shift+I"}}) {
        const MainMenu::Entry* entry = MainMenu::find(c.command);
        ASSERT_TRUE(entry->key) << c.keys;
        // toString() uses the portable format by default, so the text does not depend on the
        // platform or the language.
        EXPECT_EQ(QKeySequence(KeyMap::keysOf(*entry->key)).toString(), QLatin1String(c.keys));
    }
}

TEST(MainMenu, AnEmptyStoreGivesTheNormalRateAndPitch)
{
    // Settings left by an earlier run or test would hide the defaults, so the file goes before the
    // group is opened.
    QFile::remove(SettingsStore::filePath());
    const SettingsGroup window(Store::kTitle);
    const struct {
        const QString& key;
        int normal;
    } cases[] = {
        {Store::kRate, static_cast<int>(MainMenu::RateStep::Normal)},
        {Store::kPitch, static_cast<int>(MainMenu::PitchStep::Normal)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const auto stored = window.index(c.key);
        ASSERT_TRUE(stored) << stored.error.toStdString();
        EXPECT_EQ(*stored.value, c.normal);
    }
}

namespace {
// The letter after a caption's "&", lower case; none when it has none.
QChar accessLetter(const QString& caption)
{
    // Takes the first "&": "Page S&ummary on Arrival" gives "u". A caption ending in "&" has no
    // letter after it and gives a null QChar, like one without "&".
    const int at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}
} // namespace

TEST(MainMenu, TheGermanMenusAreTranslatedAndKeepTheirAccessLettersApart)
{
    QObject translations;
    ASSERT_EQ(Translations::install(&translations, QLocale(QLocale::German)), QStringLiteral("de"));
    // Each menu's items by their menu: a title's, or the submenu entry's
    // above them.
    std::map<int, std::vector<const MainMenu::Entry*>> menus;
    // The command id of the latest submenu entry, so a submenu must come before its items in the
    // table; -1 until one is met.
    int submenu = -1;
    for (const MainMenu::Entry& e : MainMenu::entries()) {
        if (e.kind == MainMenu::Kind::Separator)
            continue;
        // Titles map to -1 and below (title 0 to -1, title 2 to -3), which keeps them apart from
        // submenus, filed under their positive command ids.
        menus[e.depth == 1 ? submenu : -1 - static_cast<int>(e.title)].push_back(&e);
        if (e.kind == MainMenu::Kind::Submenu)
            submenu = e.commandId;
    }
    for (const auto& [menu, items] : menus) {
        // Fresh for each menu, since a letter only has to be unique among items shown together.
        std::map<QChar, QString> taken;
        for (const MainMenu::Entry* e : items) {
            const QString caption = MainMenu::caption(*e);
            SCOPED_TRACE(caption.toStdString());
            // Every caption has its German text ("Normal" is the same word).
            if (QString::fromLatin1(e->caption) != QLatin1String("Normal")
                && QString::fromLatin1(e->caption) != QLatin1String("Links"))
                EXPECT_NE(caption, QString::fromLatin1(e->caption));
            const QChar letter = accessLetter(caption);
            if (letter.isNull())
                continue;
            // emplace() leaves an existing entry as it is, so taken[letter] in the message is the
            // caption that had the letter first.
            EXPECT_TRUE(taken.emplace(letter, caption).second)
                << "shares its letter with " << taken[letter].toStdString();
        }
    }
    // The menu bar's titles too.
    std::map<QChar, QString> titles;
    for (int i = 0; i < MainMenu::kTitleCount; ++i) {
        const QString caption = MainMenu::titleCaption(MainMenu::Title(i));
        const QChar letter = accessLetter(caption);
        if (!letter.isNull())
            EXPECT_TRUE(titles.emplace(letter, caption).second) << caption.toStdString();
    }
}
