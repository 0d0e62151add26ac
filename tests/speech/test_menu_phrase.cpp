#include "SpeechFixture.h"

#include "speech/MenuAccessStyle.h"
#include "speech/MenuPhrase.h"

#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A window whose Settings, Speech and Help menus are built and numbered
// like the main window's.
class MenuWindow : public QMainWindow {
public:
    // The numbers run on through the separators and submenus: Rate is 56, its five items are 57 to
    // 61, and Pitch follows at 62. Keep them in step when adding an item, because the phrase rules
    // go by number.
    MenuWindow()
    {
        // The top menus get no commandId, and a missing property converts to 0. The phrase table
        // uses 0 for them as well, and there a submenu is said without "popup".
        settings = menuBar()->addMenu(QStringLiteral("Settin&gs"));
        item(settings, "&IE Settings", 24);
        settings->addSeparator()->setProperty("commandId", 25);
        QMenu* sideBar = submenu(settings, "Side&Bar", 26);
        // The separator takes position 1 and number 28, so the checked position 5 is the last
        // text, with number 32.
        radioGroup(sideBar, {"None", "-", "Favorites", "History", "Page Structure",
                             "Accessibility Browser"}, 27, 5);

        speech = menuBar()->addMenu(QStringLiteral("Spee&ch"));
        enableSpeech = item(speech, "Enable Speech", 53);
        enableSpeech->setCheckable(true);
        enableSpeech->setChecked(true);
        keyEcho = item(speech, "Enable Keyboard Echo", 54);
        keyEcho->setCheckable(true);
        speech->addSeparator()->setProperty("commandId", 55);
        rate = submenu(speech, "Rate", 56);
        radioGroup(rate, {"Very Slow", "Slow", "Normal", "Fast", "Very Fast"}, 57, 2,
                   MenuPhrase::Preview::Rate);
        pitch = submenu(speech, "&Pitch", 62);
        radioGroup(pitch, {"Very Low", "Low", "Normal", "High", "Very High"}, 63, 2,
                   MenuPhrase::Preview::Pitch);

        help = menuBar()->addMenu(QStringLiteral("Help"));
        item(help, "&Contents", 68);
        item(help, "&About", 69);
    }

    QMenu* settings = nullptr;
    QMenu* speech = nullptr;
    QMenu* rate = nullptr;
    QMenu* pitch = nullptr;
    QMenu* help = nullptr;
    QAction* enableSpeech = nullptr;
    QAction* keyEcho = nullptr;

private:
    static QAction* item(QMenu* menu, const char* text, int id)
    {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setProperty("commandId", id);
        return a;
    }
    static QMenu* submenu(QMenu* menu, const char* text, int id)
    {
        QMenu* sub = menu->addMenu(QString::fromUtf8(text));
        sub->menuAction()->setProperty("commandId", id);
        return sub;
    }
    // The position in texts sets three things at once: the command number, the checked item and
    // the preview index. The two lists with a preview have no separator, so their positions 0 to 4
    // are also the indexes for setRate and setPitch.
    static void radioGroup(QMenu* menu, const QStringList& texts, int firstId, int checked,
                           MenuPhrase::Preview preview = MenuPhrase::Preview::None)
    {
        // Belongs to the menu and is exclusive by default, so checking one item unchecks the
        // others.
        auto* group = new QActionGroup(menu);
        for (int i = 0; i < texts.size(); ++i) {
            QAction* a = texts[i] == "-" ? menu->addSeparator() : menu->addAction(texts[i]);
            a->setProperty("commandId", firstId + i);
            // A separator keeps its number but is neither checkable nor part of the group.
            if (texts[i] == "-")
                continue;
            a->setCheckable(true);
            a->setChecked(i == checked);
            if (preview != MenuPhrase::Preview::None)
                MenuPhrase::markPreview(a, preview, i);
            group->addAction(a);
        }
    }
};

// The utterance and its text, as the recording voice got them.
struct Spoken {
    QString text;
    // The same words with the pitch and rate tags in front, which show the values a preview was
    // spoken with.
    QString utterance;
};

} // namespace

class SpokenMenus : public ReadyEngine {
protected:
    static void SetUpTestSuite()
    {
        // setStyle takes ownership of the new style and deletes the old one, so the new style is
        // given the old one's name and not a pointer to it.
        QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    }

    void SetUp() override
    {
        ReadyEngine::SetUp();
        // Index 2 stands for rate 150 and pitch 90, and matches the items that MenuWindow checks.
        engine->setRate(2);
        engine->setPitch(2);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // Drops anything said while the window was shown and activated.
        log->clear();
    }
    void TearDown() override
    {
        // Closes the innermost popup first and goes on until none is left. An open popup would
        // otherwise take the keys of the next test.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ReadyEngine::TearDown();
    }

    // Opens a top menu from the menu bar, the way Alt and the arrows do.
    void open(QMenu* menu)
    {
        window.menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000));
    }
    // A key to whatever has the keyboard now: the open menu, or the window.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::activePopupWidget();
        QTest::keyClick(target ? target : static_cast<QWidget*>(&window), key);
    }
    // What was said last once these keys were pressed, one after another.
    Spoken lastAfter(std::initializer_list<Qt::Key> keys)
    {
        for (Qt::Key key : keys)
            press(key);
        return last();
    }
    Spoken last() const
    {
        const QStringList texts = log->texts();
        const QStringList utterances = log->utterances();
        if (texts.isEmpty())
            return {};
        return {texts.last(), utterances.last()};
    }

    MenuWindow window;
};

TEST(MenuPhrase, SuffixRules)
{
    using namespace MenuPhrase;
    struct Case {
        int item;
        int flags;
        bool checkable;
        const char* text;
        const char* phrase;
    };
    // Only a highlighted item gets a suffix, so number 53 with no flags is just its text.
    // "Disabled" wins over the checked state and stands alone. Number 0 gets no suffix even when
    // checkable. Each ampersand is removed, also a doubled one, which leaves two spaces in "Fish
    // Chips". An empty text stays empty, even for a disabled submenu.
    const std::vector<Case> cases{
        {0, kSubmenu | kHighlighted, false, "Spee&ch", "Speech"},
        {0, kSubmenu | kHighlighted, false, "Settin&gs", "Settings"},
        {26, kSubmenu | kHighlighted, false, "Side&Bar", "SideBar popup"},
        {60, kHighlighted, true, "Fast", "Fast unchecked"},
        {65, kChecked | kHighlighted, true, "Normal", "Normal checked"},
        {54, kDisabled | kHighlighted, true, "Enable Keyboard Echo", "Enable Keyboard Echo disabled"},
        {54, kDisabled | kChecked | kHighlighted, true, "Enable Keyboard Echo",
         "Enable Keyboard Echo disabled"},
        {56, kDisabled | kSubmenu | kHighlighted, false, "", ""},
        {24, kHighlighted, false, "&IE Settings", "IE Settings"},
        {69, kHighlighted, false, "&About", "About"},
        {27, kHighlighted, true, "None", "None unchecked"},
        {67, kHighlighted, true, "Very High", "Very High unchecked"},
        {68, kHighlighted, false, "&Contents", "Contents"},
        {53, 0, true, "Enable Speech", "Enable Speech"},
        {5, kHighlighted, false, "Fish && &Chips", "Fish  Chips"},
        {0, kHighlighted, true, "Show hidden files", "Show hidden files"},   // another menu's
    };
    for (const auto& c : cases) {
        Highlight h{c.item, c.flags, QString::fromUtf8(c.text), c.checkable};
        EXPECT_EQ(phrase(h), QString::fromUtf8(c.phrase)) << c.text;
    }
}

TEST_F(SpokenMenus, TitlesAndItemsByKeyboard)
{
    open(window.settings);
    EXPECT_EQ(last().text, QStringLiteral("Settings"));
    EXPECT_EQ(lastAfter({Qt::Key_Down}).text, QStringLiteral("IE Settings"));
    press(Qt::Key_Down);  // over the separator
    EXPECT_EQ(last().text, QStringLiteral("SideBar popup"));
    press(Qt::Key_Right);  // into the submenu: its first item
    EXPECT_EQ(last().text, QStringLiteral("None unchecked"));
    // Each highlight is said once, though the parent menus repeat it.
    EXPECT_EQ(log->texts(), (QStringList{"Settings", "IE Settings", "SideBar popup",
                                         "None unchecked"}));
}

TEST_F(SpokenMenus, RateAndPitchArePreviewed)
{
    open(window.speech);
    EXPECT_EQ(lastAfter({Qt::Key_Down}).text, QStringLiteral("Enable Speech checked"));
    EXPECT_EQ(lastAfter({Qt::Key_Down, Qt::Key_Down}).text, QStringLiteral("Rate popup"));
    EXPECT_EQ(lastAfter({Qt::Key_Right}).utterance, QStringLiteral("\\Pit=90\\\\Spd=50\\Very Slow unchecked"));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(last().utterance, QStringLiteral("\\Pit=90\\\\Spd=200\\Fast unchecked"));
    EXPECT_EQ(engine->rate(), 150);
    press(Qt::Key_Left);  // back to the Speech menu
    EXPECT_EQ(lastAfter({Qt::Key_Down}).utterance, QStringLiteral("\\Pit=90\\\\Spd=150\\Pitch popup"));
    EXPECT_EQ(lastAfter({Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}).utterance, QStringLiteral("\\Pit=90\\\\Spd=150\\Normal checked"));
    EXPECT_EQ(lastAfter({Qt::Key_Down}).utterance, QStringLiteral("\\Pit=110\\\\Spd=150\\High unchecked"));
    EXPECT_EQ(engine->pitch(), 90);
}

// A voice whose rate and pitch were never set speaks at its default before
// and after a preview: the preview gives back exactly what it found.
class SpokenMenusDefaultVoice : public SpokenMenus {
protected:
    void SetUp() override
    {
        // Calls the base of SpokenMenus and not SpokenMenus itself, whose SetUp would set the rate
        // and pitch. The rest of that SetUp is therefore repeated here.
        ReadyEngine::SetUp();
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        log->clear();
    }
};

TEST_F(SpokenMenusDefaultVoice, APreviewGivesBackAVoiceThatWasNeverSet)
{
    open(window.speech);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(last().text, QStringLiteral("Rate popup"));
    EXPECT_EQ(lastAfter({Qt::Key_Right}).utterance, QStringLiteral("\\Pit=\\\\Spd=50\\Very Slow unchecked"));
    EXPECT_EQ(lastAfter({Qt::Key_Left, Qt::Key_Down}).utterance, QStringLiteral("\\Pit=\\\\Spd=\\Pitch popup"));
    EXPECT_EQ(lastAfter({Qt::Key_Right}).utterance, QStringLiteral("\\Pit=50\\\\Spd=\\Very Low unchecked"));
    EXPECT_EQ(engine->rate(), 0);
    EXPECT_EQ(engine->pitch(), 0);
}

TEST_F(SpokenMenus, DisabledItemsAreReachableAndSaid)
{
    window.keyEcho->setEnabled(false);
    open(window.speech);
    EXPECT_EQ(lastAfter({Qt::Key_Down, Qt::Key_Down}).text, QStringLiteral("Enable Keyboard Echo disabled"));
}

TEST_F(SpokenMenus, HelpItemsHaveNoSuffix)
{
    open(window.help);
    EXPECT_EQ(lastAfter({Qt::Key_Down}).text, QStringLiteral("Contents"));
    EXPECT_EQ(lastAfter({Qt::Key_Down}).text, QStringLiteral("About"));
}

TEST_F(SpokenMenus, ClosingTheMenusSendsNoEmptyRequest)
{
    open(window.speech);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Right);  // Rate submenu open
    // From here on the log holds only what the closing causes.
    log->clear();
    press(Qt::Key_Escape);  // back to the Speech menu: still open
    press(Qt::Key_Escape);  // the last menu closes: the menu bar keeps the focus
    press(Qt::Key_Escape);  // and gives it back
    ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, 2000));
    // The closing itself says nothing; whatever takes the focus back speaks
    // for itself, and an empty text never reaches the voice.
    runEventsFor(20);
    EXPECT_FALSE(log->texts().contains(QString()));
    // Also catches a text made of spaces, which the check above lets through.
    for (const QString& text : log->texts())
        EXPECT_FALSE(text.trimmed().isEmpty());
}

TEST_F(SpokenMenus, OpeningAMenuSaysItsNameThenItsFirstItemBothWhole)
{
    // No utterance ends by itself during the test, so each one that is interrupted shows up in
    // cutTexts.
    voice->setSpeakingDuration(10s);
    // By the menu's letter: the menu opens on its first item.
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([this] { return window.speech->isVisible(); }, 2000));
    // The second text may come after the menu is visible, so it gets its own wait.
    ASSERT_TRUE(waitFor([this] { return log->texts().size() >= 2; }, 2000));
    // The first item is queued behind the menu's name, so nothing is cut off.
    EXPECT_EQ(log->texts(), (QStringList{"Speech", "Enable Speech checked"}));
    EXPECT_TRUE(log->cutTexts().isEmpty()) << log->cutTexts().join('|').toStdString();
    // The next highlight is an ordinary request again: it cuts both off.
    press(Qt::Key_Down);
    EXPECT_EQ(log->cutTexts(), (QStringList{"Speech", "Enable Speech checked"}));
    EXPECT_EQ(log->texts().last(), QStringLiteral("Enable Keyboard Echo unchecked"));

    // A submenu: its entry, then its first item behind it.
    press(Qt::Key_Down);  // over the separator
    EXPECT_EQ(log->texts().last(), QStringLiteral("Rate popup"));
    log->clear();
    press(Qt::Key_Right);
    // There is no "stop" in front: the item waits behind "Rate popup", which is still being
    // spoken.
    EXPECT_EQ(log->speechSequence(), (QStringList{"speak Very Slow unchecked"}));
}

TEST_F(SpokenMenus, SilentOnceTheEngineIsUnloaded)
{
    engine->unload();
    log->clear();
    open(window.speech);
    press(Qt::Key_Down);
    // Not even a stop may reach the voice, though the menu opens and moves as usual.
    EXPECT_TRUE(log->events().empty());
}
