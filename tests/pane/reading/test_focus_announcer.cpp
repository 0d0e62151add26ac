// What the pane says as its controls take the focus, and which released
// keys read at the caret.
#include "StackedWindow.h"
#include "WaitFor.h"
#include "pane/reading/FocusAnnouncer.h"
#include "platform/input/VirtualKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FocusSpeech : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(showStacked(window, {first, second}));
    }
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QStringList said;
    // The queued flag becomes a "queued " prefix, so one list shows both the text and how it was
    // said. The announcer stands last because its callback writes to said, which must be built
    // before it and destroyed after it.
    FocusAnnouncer announcer{[this](const QString& text, bool queued) {
        said << (queued ? QStringLiteral("queued ") : QString()) + text;
    }};
};

TEST_F(FocusSpeech, AReleasedKeyReadsOnlyWhenItWentDownInTheField)
{
    using Release = FocusAnnouncer::Release;
    struct Case {
        const char* what;
        QLineEdit* pressedIn;  // null: not pressed at all
        int key;
        Release release;
    };
    // A modifier or lock key is ignored wherever it went down: Alt has no press at all, yet gives
    // Ignore and not Follow. For the other keys here, the place of the press decides.
    const Case cases[] = {
        {"a key pressed and released in the field", first, 39, Release::Read},
        {"the key that brought the focus from elsewhere", nullptr, VirtualKeys::kTab, Release::Follow},
        {"a key pressed in another field", second, 39, Release::Follow},
        {"Control", first, VirtualKeys::kControl, Release::Ignore},
        {"Shift, even pressed here", first, VirtualKeys::kShift, Release::Ignore},
        {"Alt", nullptr, VirtualKeys::kAlt, Release::Ignore},
        {"the Window key", first, 91, Release::Ignore},
        {"Caps Lock", first, 20, Release::Ignore},
    };
    for (const Case& c : cases) {
        announcer.announce(first, Qt::TabFocusReason, [] { return QString(); });
        if (c.pressedIn)
            announcer.keyPressed(c.pressedIn, c.key);
        EXPECT_EQ(announcer.keyReleased(first, c.key), c.release) << c.what;
    }
    // A key goes up once: its second release reads no more.
    announcer.announce(first, Qt::TabFocusReason, [] { return QString(); });
    announcer.keyPressed(first, 65);
    EXPECT_EQ(announcer.keyReleased(first, 65), Release::Read);
    EXPECT_EQ(announcer.keyReleased(first, 65), Release::Follow);
}

TEST_F(FocusSpeech, AnArrivalIsSaidAtOnceOrQueuedBehindTheTitle)
{
    announcer.announce(first, Qt::TabFocusReason, [] { return QStringLiteral("first"); });
    announcer.setArrivalsQueued(true);
    announcer.announce(second, Qt::OtherFocusReason, [] { return QStringLiteral("second"); });
    announcer.setArrivalsQueued(false);
    // No events run before this check, so both texts must have been handed over inside announce
    // itself.
    EXPECT_EQ(said, (QStringList{"first", "queued second"}));
}

TEST_F(FocusSpeech, AFocusGivenBackByAMenuSpeaksOnlyIfItStays)
{
    first->setFocus();
    ASSERT_TRUE(waitFor([&] { return first->hasFocus(); }));
    // Passing through on its way elsewhere: nothing.
    announcer.announce(first, Qt::PopupFocusReason, [] { return QStringLiteral("first"); });
    // The focus moves on before any events run, so the pending arrival finds first already left
    // and is dropped.
    second->setFocus();
    EXPECT_TRUE(said.isEmpty()) << "said once the menus have settled";
    ASSERT_TRUE(waitFor([&] { return second->hasFocus(); }));
    // Gives a delayed announcement time to come out; the check below would otherwise pass while
    // one was still due.
    runEventsFor(10);
    EXPECT_TRUE(said.isEmpty());

    // Staying: said once, by the latest arrival only.
    announcer.announce(second, Qt::PopupFocusReason, [] { return QStringLiteral("popup"); });
    // No events run between the two arrivals, so the second replaces the first while it is still
    // pending.
    announcer.announce(second, Qt::MenuBarFocusReason, [] { return QStringLiteral("menu bar"); });
    ASSERT_TRUE(waitFor([&] { return !said.isEmpty(); }));
    // The wait ends at the first text, so events run a little longer to let a leftover "popup"
    // show up as a second entry.
    runEventsFor(10);
    EXPECT_EQ(said, QStringList{"menu bar"});
}

} // namespace
