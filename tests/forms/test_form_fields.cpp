// The collection's rules: which elements and links get speakers, in which
// order, and that speakers of an old page or list no longer speak.
#include "FormFixtures.h"
#include "forms/FieldSpeaker.h"
#include "forms/FormFields.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace formfixtures;

namespace {

// These tests mostly let `said` grow through a whole test, so an expectation lists everything
// heard since the start or the last clear().
class Collection : public HeardFields {
protected:
    // Gives the slots in page order, with "-" for an empty one, so one comparison checks order,
    // number and gaps. The null check matters, since an empty slot has no speaker to ask for its
    // id.
    QStringList slotIds() const
    {
        QStringList ids;
        for (int i = 0; i < forms.formSlotCount(); ++i)
            ids.append(forms.formSlot(i) ? forms.formSlot(i)->elementId() : QStringLiteral("-"));
        return ids;
    }
};

// Having no forms must not end the work early: the document is still taken over, and a link
// wrapped afterwards still speaks.
TEST_F(Collection, APageWithoutFormsStillWrapsItsLinks)
{
    DocumentSnapshot doc = page({});
    doc.title = QStringLiteral("No forms");
    forms.resetStructure(doc);
    EXPECT_FALSE(forms.pageHasForms());
    EXPECT_EQ(forms.formSlotCount(), 0);
    EXPECT_EQ(forms.document().title, QStringLiteral("No forms"));

    const ElementInfo home = pageLink("l1", "Home");
    forms.wrapLinks({home});
    EXPECT_EQ(forms.linkCount(), 1);
    forms.handleElementEvent(focus(home));
    EXPECT_EQ(said, QStringList{"Home link"});
}

TEST_F(Collection, UnsupportedElementsKeepAnEmptySlotAndTheWalkGoesOn)
{
    // Five elements in two forms must give five slots. The button and the fieldset hold their
    // places empty, so the fields after them keep their positions.
    forms.resetStructure(page({{input("t", "text", "q"), other("b", "HTMLButtonElement", "submit"),
                                select("s", "color", {"Red"}, 0)},
                               {other("f", "HTMLFieldSetElement"), textArea("a", "msg", {})}}));
    EXPECT_TRUE(forms.pageHasForms());
    EXPECT_EQ(slotIds(), (QStringList{"t", "-", "s", "-", "a"}));
    // A fieldset says nothing; a button speaks from its event, slot or not.
    forms.handleElementEvent(focus(other("f", "HTMLFieldSetElement")));
    EXPECT_TRUE(said.isEmpty());
    forms.handleElementEvent(focus(other("b", "HTMLButtonElement", "submit")));
    EXPECT_EQ(said, QStringList{"button"});
}

TEST_F(Collection, SecondFormFollowsTheFirstInOrder)
{
    forms.resetStructure(page({{input("a1", "text", "x"), input("a2", "text", "y"),
                                input("a3", "checkbox", "z")},
                               {select("b1", "s", {"One"}, 0), textArea("b2", "t", {})}}));
    EXPECT_EQ(slotIds(), (QStringList{"a1", "a2", "a3", "b1", "b2"}));
}

TEST_F(Collection, OnlyAnchorsAreWrappedAndTwiceMeansTwice)
{
    forms.resetStructure(page({{input("t", "text", "q")}}));
    const ElementInfo area = pageLink("m1", "Map region", QStringLiteral("HTMLAreaElement"));
    const ElementInfo home = pageLink("l1", "Home");
    // The area is left out and the anchor given twice gets two speakers, so the count is 2 and one
    // focus is answered twice.
    forms.wrapLinks({area, home, home});
    EXPECT_EQ(forms.linkCount(), 2);
    forms.handleElementEvent(focus(area));
    forms.handleElementEvent(focus(home));
    EXPECT_EQ(said, (QStringList{"Home link", "Home link"}));

    said.clear();
    // Each call replaces the list, so an empty one silences the links wrapped before.
    forms.wrapLinks({});
    forms.handleElementEvent(focus(home));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(Collection, EmptyPhrasesAreNotSaid)
{
    forms.say(QString());
    forms.resetStructure(page({{pageLink("l", ""), input("t", "text", "q")}}));
    // The caret is at 0 in an empty field, so it passed over nothing. The "x" said afterwards
    // shows that phrases do still get through.
    forms.handleElementEvent(keyUp(input("t", "text", "q"), "", 0));
    forms.say(QStringLiteral("x"));
    EXPECT_EQ(said, QStringList{"x"});
}

TEST_F(Collection, ANewPageReleasesTheOldSpeakers)
{
    const ElementInfo old = input("old", "text", "q", "cats");
    forms.resetStructure(page({{old}}));
    forms.wrapLinks({pageLink("l1", "Home")});
    forms.resetStructure(page({{input("new", "text", "r", "dogs")}}));
    EXPECT_EQ(slotIds(), QStringList{"new"});
    forms.handleElementEvent(focus(old));
    // Five characters from position 0 would be spoken if the old field's speaker were still
    // reachable.
    forms.handleElementEvent(keyUp(old, "cats!", 5));
    EXPECT_TRUE(said.isEmpty());
    // The link list belongs to the links rebuild, not to the form walk.
    EXPECT_EQ(forms.linkCount(), 1);
    forms.handleElementEvent(focus(input("new", "text", "r", "dogs")));
    EXPECT_EQ(said, QStringList{"text, r, dogs"});
}

TEST_F(Collection, ASpeakerReleasedWhileTheEventIsDeliveredSaysNothingMore)
{
    forms.resetStructure(page({{input("t", "text", "q")}}));
    const ElementInfo home = pageLink("l1", "Home");
    forms.wrapLinks({home, home});
    // The pane's handler may let events run; here one empties the links.
    QObject::connect(&forms, &FormFields::said, [this] { forms.wrapLinks({}); });
    // Two speakers answer this focus. The first one's phrase makes the handler above empty the
    // list, so the second must be found gone in the middle of the delivery, without being used.
    forms.handleElementEvent(focus(home));
    EXPECT_EQ(said, QStringList{"Home link"});
}

TEST_F(Collection, EventsRunDuringTheWalkAndEarlierSpeakersCanSpeak)
{
    const ElementInfo first = input("a", "text", "first", "one");
    forms.resetStructure(page({{first}}));
    // Focus arrives for "a" at every pause of the next walk: before the walk
    // reaches it, the old page's speaker is already gone; after, the new one
    // speaks.
    QTimer focusing;
    // An interval of 0 fires whenever events are processed, which here means at the pauses inside
    // the walk.
    focusing.setInterval(0);
    int pauses = 0;
    QObject::connect(&focusing, &QTimer::timeout, [&] {
        ++pauses;
        forms.handleElementEvent(focus(first));
    });
    focusing.start();
    forms.resetStructure(page({{first, input("b", "text", "second"), input("c", "text", "third")}}));
    focusing.stop();
    EXPECT_GE(pauses, 2);
    // The first pause comes before "a" is wrapped again and stays silent; each later one gives one
    // phrase. Three pauses, for example, give two phrases.
    EXPECT_EQ(said.size(), pauses - 1);
    // first() must not be called on an empty list, hence the check before it.
    EXPECT_TRUE(said.isEmpty() || said.first() == QStringLiteral("text, first, one"));
    EXPECT_EQ(slotIds(), (QStringList{"a", "b", "c"}));
}

TEST_F(Collection, ARebuildStartedInsideTheWalkTakesOver)
{
    DocumentSnapshot outer = page({{input("a", "text", "x"), input("b", "text", "y"),
                                    input("c", "text", "z")},
                                   {input("d", "text", "w")}});
    outer.title = QStringLiteral("outer");
    DocumentSnapshot inner = page({{select("s", "color", {"Red"}, 0)}});
    inner.title = QStringLiteral("inner");
    // This waits for the next time events are processed, which is inside the walk started below.
    // `inner` is captured by reference and has to outlive that walk.
    QTimer::singleShot(0, &forms, [&] { forms.resetStructure(inner); });
    // When the inner rebuild returns, this walk must give up. If it went on, it would add its
    // remaining fields after "s".
    forms.resetStructure(outer);
    EXPECT_EQ(forms.document().title, QStringLiteral("inner"));
    EXPECT_EQ(slotIds(), QStringList{"s"});
    forms.handleElementEvent(focus(input("a", "text", "x")));
    forms.handleElementEvent(focus(select("s", "color", {"Red"}, 0)));
    EXPECT_EQ(said, QStringList{"select-one, color, Red"});
}

TEST_F(Collection, ResettingWithItsOwnDocumentIsSafe)
{
    forms.resetStructure(page({{input("a", "text", "x")}, {input("b", "text", "y")}}));
    // The argument comes from the collection itself, so a reset that cleared its state before
    // reading it could lose the very forms it is to walk.
    forms.resetStructure(forms.document());
    EXPECT_EQ(slotIds(), (QStringList{"a", "b"}));
}

}  // namespace
