// The menus of the real main window: every item's caption and command
// identifier, reached and chosen with the keyboard alone.
#include "BoxCatcher.h"
#include "MainWindowHarness.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"
#include "speech/MenuAccessStyle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Item {
    int id;
    QString caption;   // "-" for a separator
    int depth = 0;     // 1 for the items of a submenu
};

// The menu bar's titles with their access letters, and every item below them
// in menu order, submenus unfolded after their entries.
const QList<QPair<QString, Qt::Key>> kTitles{
    {"&File", Qt::Key_F}, {"&Edit", Qt::Key_E}, {"&Go", Qt::Key_G}, {"Settin&gs", Qt::Key_G},
    {"&View", Qt::Key_V}, {"Spee&ch", Qt::Key_C}, {"Help", Qt::Key_unknown}};

const QList<QList<Item>> kItems{
    {{5, "&New Window"}, {6, "&Open Web Site"}, {7, "Open &File"}, {8, "&Save as"}, {9, "-"},
     {10, "&Print"}, {11, "-"}, {12, "E&xit"}, {71, "&Import Favorites..."}},
    {{13, "Cu&t"}, {14, "&Copy"}, {15, "&Paste"}, {16, "-"}, {17, "Select &All"}},
    {{18, "&Back"}, {19, "&Forward"}, {20, "S&top"}, {21, "&Refresh"}, {22, "&Home"}, {23, "S&earch"},
     {70, "&Add to Favorites"}},
    {{24, "&IE Settings"}, {25, "-"},
     {26, "Side&Bar"}, {27, "None", 1}, {28, "-", 1}, {29, "Favorites", 1}, {30, "History", 1},
     {31, "Page Structure", 1}, {32, "Accessibility Browser", 1},
     {72, "Headings and Landmarks", 1},
     {33, "&Text History"}, {34, "Clear with New Page", 1}, {35, "Never Clear", 1},
     {36, "&Home"}, {37, "None", 1}, {38, "-", 1}, {39, "Use Explorer's", 1}, {40, "Use Orlavo's", 1},
     {41, "Last one Opened", 1},
     {42, "Auto&Focus"}, {43, "None", 1}, {44, "-", 1}, {45, "Links", 1}, {46, "SideBar", 1},
     {47, "WebBrowser", 1}, {48, "Text Box", 1},
     {49, "-"}, {50, "Enable &Status Change Feedback"}, {75, "Page S&ummary on Arrival"},
     {76, "Read Pages as &Articles"}},
    {{51, "&Toolbar"}, {52, "&Statusbar"}, {77, "Read &Article"}, {78, "Recognise &Image"}},
    {{53, "Enable Speech"}, {54, "Enable Keyboard Echo"}, {55, "-"},
     {56, "Rate"}, {57, "Very Slow", 1}, {58, "Slow", 1}, {59, "Normal", 1}, {60, "Fast", 1}, {61, "Very Fast", 1},
     {62, "&Pitch"}, {63, "Very Low", 1}, {64, "Low", 1}, {65, "Normal", 1}, {66, "High", 1}, {67, "Very High", 1},
     {73, "Speech &Settings..."}, {74, "Speak &Role Words"}},
    {{68, "&Contents"}, {69, "&About"}},
};

QWidget* popup()
{
    return QApplication::activePopupWidget();
}

// A key goes where a real one would: the open menu, else the focus widget.
void press(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = popup() ? popup() : QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QTest::keyClick(target, key, modifiers);
}

QAction* highlighted()
{
    auto* menu = qobject_cast<QMenu*>(popup());
    return menu ? menu->activeAction() : nullptr;
}

Item describe(const QAction* action, int depth)
{
    return {action->property("commandId").toInt(), action->isSeparator() ? QStringLiteral("-") : action->text(), depth};
}

bool operator==(const Item& a, const Item& b)
{
    return a.id == b.id && a.caption == b.caption && a.depth == b.depth;
}

std::string show(const QList<Item>& items)
{
    QStringList lines;
    for (const Item& i : items)
        lines << QStringLiteral("%1 %2%3").arg(i.id).arg(QString(i.depth * 2, QLatin1Char(' ')), i.caption);
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Opens menu number `index` of the bar by keys: Alt+letter, or F10 and
// Right arrows for the one without an access letter.
bool openByKeys(MainWindow* w, int index)
{
    if (popup())
        return false;
    if (index == 3) {
        // "&Go" and "Settin&gs" share their letter: a second Alt+G moves on.
        press(w, Qt::Key_G, Qt::AltModifier);
        press(w, Qt::Key_G, Qt::AltModifier);
    } else if (kTitles[index].second != Qt::Key_unknown) {
        press(w, kTitles[index].second, Qt::AltModifier);
    } else {
        press(w, Qt::Key_F10);
        if (!QTest::qWaitFor([] { return popup() != nullptr; }, 2000))
            return false;
        for (int i = 0; i < index; ++i)
            press(w, Qt::Key_Right);
    }
    return QTest::qWaitFor([&] { return popup() == w->topMenu(MainMenu::Title(index)); }, 2000);
}

void closeMenus(MainWindow* w)
{
    for (int i = 0; i < 4 && popup(); ++i)
        press(w, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return popup() == nullptr; }, 2000)) << "a menu stayed open";
    // The bar keeps its highlight after the last Escape; one more ends it.
    if (w->menuBar()->activeAction())
        QTest::keyClick(w->menuBar(), Qt::Key_Escape);
    // Without a window manager the closed popup stays the active window.
    // The tests check the focus they need themselves.
    w->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(w));
}

class MenuKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program's style: disabled items can be highlighted too.
        QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    }
    void SetUp() override
    {
        MainWindowHarness::Options o;
        o.waitForFirstPage = false;
        harness = std::make_unique<MainWindowHarness>(o);
        w = harness->window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        closeMenus(w);
        harness.reset();
    }
    std::unique_ptr<MainWindowHarness> harness;
    MainWindow* w = nullptr;
};

} // namespace

TEST_F(MenuKeys, EveryItemCarriesItsCaptionAndCommandIdentifier)
{
    ASSERT_EQ(w->menuBar()->actions().size(), kTitles.size());
    for (int m = 0; m < kTitles.size(); ++m) {
        QAction* title = w->menuBar()->actions().at(m);
        EXPECT_EQ(title->text(), kTitles[m].first);
        EXPECT_FALSE(title->property("commandId").isValid()) << "menu-bar titles carry none";
        QList<Item> actual;
        for (QAction* a : w->topMenu(MainMenu::Title(m))->actions()) {
            actual << describe(a, 0);
            // Only these items have a key of their own.
            const QMap<int, QKeySequence> keys{
                {70, QKeySequence(Qt::CTRL | Qt::Key_D)},
                {77, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
                {78, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)}};
            EXPECT_EQ(a->shortcut(), keys.value(a->property("commandId").toInt()))
                << a->text().toStdString();
            if (a->menu()) {
                for (QAction* sub : a->menu()->actions())
                    actual << describe(sub, 1);
            }
        }
        EXPECT_EQ(actual, kItems[m]) << show(actual);
    }
}

TEST_F(MenuKeys, EveryItemIsReachedByArrowKeysInOrder)
{
    // With speech on, "Rate" and "&Pitch" open too.
    ASSERT_TRUE(harness->enableSpeech());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (int m = 0; m < kTitles.size(); ++m) {
        SCOPED_TRACE(kTitles[m].first.toStdString());
        ASSERT_TRUE(openByKeys(w, m));
        // Separators are passed over; each submenu is entered and left again.
        QList<Item> expected, reached;
        QList<Item> topLevel;
        for (const Item& i : kItems[m]) {
            if (i.caption != QLatin1String("-"))
                expected << i;
            if (i.depth == 0 && i.caption != QLatin1String("-"))
                topLevel << i;
        }
        if (!highlighted())
            press(w, Qt::Key_Down);
        for (int t = 0; t < topLevel.size(); ++t) {
            QAction* a = highlighted();
            ASSERT_NE(a, nullptr) << show(reached);
            reached << describe(a, 0);
            if (a->menu()) {
                QWidget* parentMenu = popup();
                press(w, Qt::Key_Right);
                ASSERT_TRUE(QTest::qWaitFor([&] { return popup() == a->menu(); }, 2000)) << a->text().toStdString() << " enabled " << a->isEnabled();
                if (!highlighted())
                    press(w, Qt::Key_Down);
                const QList<QAction*> subActions = a->menu()->actions();
                const int subItems = int(std::count_if(subActions.begin(), subActions.end(),
                                                       [](QAction* s) { return !s->isSeparator(); }));
                for (int s = 0; s < subItems; ++s) {
                    ASSERT_NE(highlighted(), nullptr);
                    reached << describe(highlighted(), 1);
                    press(w, Qt::Key_Down);
                }
                press(w, Qt::Key_Left);
                ASSERT_TRUE(QTest::qWaitFor([&] { return popup() == parentMenu; }, 2000));
            }
            press(w, Qt::Key_Down);
        }
        EXPECT_EQ(reached, expected) << show(reached);
        closeMenus(w);
    }
}

TEST_F(MenuKeys, ChoicesMadeByKeysRunTheirHandlers)
{
    // Settin&gs > Auto&Focus > "Text Box": checked, and stored as 5.
    ASSERT_TRUE(openByKeys(w, 3));
    press(w, Qt::Key_F); // Auto&Focus opens its submenu
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup() && popup() != w->topMenu(MainMenu::Title(3)); }, 2000));
    for (int i = 0; i < 8 && (!highlighted() || highlighted()->text() != QLatin1String("Text Box")); ++i)
        press(w, Qt::Key_Down);
    ASSERT_NE(highlighted(), nullptr);
    ASSERT_EQ(highlighted()->text(), QStringLiteral("Text Box"));
    press(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return popup() == nullptr; }, 2000));
    EXPECT_EQ(w->checkedPosition(MainMenu::Group::AutoFocus), 5);
    EXPECT_EQ(w->pane()->options().position(PaneOptions::Group::AutoFocus), 5);
    EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, "Focus", "<absent>"), "5");
    closeMenus(w);

    // &View > &Toolbar by its access letter: unchecked, the buttons hidden.
    ASSERT_TRUE(openByKeys(w, 4));
    press(w, Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitFor([] { return popup() == nullptr; }, 2000));
    EXPECT_FALSE(w->action(MainMenu::Command::Toolbar)->isChecked());
    closeMenus(w);

    // Spee&ch > Enable Speech by Enter on the first item.
    ASSERT_TRUE(openByKeys(w, 5));
    if (!highlighted())
        press(w, Qt::Key_Down);
    press(w, Qt::Key_Return);
    EXPECT_TRUE(w->speechChecked());
    EXPECT_TRUE(w->action(MainMenu::Command::EnableKeyboardEcho)->isEnabled());
    closeMenus(w);

    // &File > Open &File: the dialog comes up; cancelled, nothing is opened.
    BoxCatcher dialogs;
    ASSERT_TRUE(openByKeys(w, 0));
    press(w, Qt::Key_F);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.others.isEmpty(); }, 5000));
    EXPECT_EQ(dialogs.others, QStringList{"QFileDialog"});
}
