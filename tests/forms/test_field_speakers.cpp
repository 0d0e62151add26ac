// The phrases the element speakers compose, driven through the collection's
// event entry point as the browser delivers them.
#include "FormFixtures.h"
#include "forms/FormFields.h"

#include <gtest/gtest.h>

using namespace formfixtures;

namespace {

// Each test loads a page, sends events to the collection and compares what was heard. Phrases pile
// up in `said` until take() empties it, so an expectation covers the phrases since the last take()
// and no earlier ones.
class Speakers : public HeardFields {
protected:
    // Wraps the elements as one form of a new page.
    void load(const QVector<ElementInfo>& elements) { forms.resetStructure(page({elements})); }
    // Hands over the phrases and leaves `said` empty in one swap. An event whose phrases are not
    // taken spills them into the next comparison, which then fails.
    QStringList take()
    {
        QStringList out;
        out.swap(said);
        return out;
    }
};

// The same element serves twice in a case: it is wrapped from the snapshot and then sent as the
// focus event, so both agree on its state.
struct FocusCase {
    const char* what;
    ElementInfo element;
    QString phrase;
};

// The parts are joined by a comma and a space: kind, name, then label, value or state. A check box
// or radio button speaks its value only where it has no label ("radio, size, L, unselected"),
// while a text field speaks both ("text, q, Search:, cats"). Adding a part or changing the order
// in a speaker breaks many rows at once.
TEST_F(Speakers, FocusPhrases)
{
    const FocusCase cases[] = {
        {"check box with the text after it",
         input("c", "checkbox", "agree", "yes", true, {}, "I agree"),
         "checkbox, agree, I agree, checked"},
        {"check box without a label speaks its value",
         input("c", "checkbox", "agree", "yes", false), "checkbox, agree, yes, unchecked"},
        {"radio button without a label", input("r", "radio", "size", "L", false),
         "radio, size, L, unselected"},
        {"radio button with a label", input("r", "radio", "size", "L", true, {}, "Large"),
         "radio, size, Large, selected"},
        {"radio label is the text after, not before",
         input("r", "radio", "size", "L", false, "Before", {}), "radio, size, L, unselected"},
        {"text field with the text before it",
         input("t", "text", "q", "cats", false, "Search:"), "text, q, Search:, cats"},
        {"text field without a label", input("t", "text", "q", "cats"), "text, q, cats"},
        {"password without a label", input("p", "password", "pw"), "password, pw"},
        {"password with a label never speaks a value",
         input("p", "password", "pw", "secret", false, "Password:"), "password, pw, Password:"},
        {"submit button", input("s", "submit", "go", "Go"), "submit, Go"},
        {"type compared in lower case, spoken as reported",
         input("c", "CheckBox", "agree", "yes", true, {}, "I agree"),
         "CheckBox, agree, I agree, checked"},
        {"select with an option selected", select("s", "color", {"Red", "Green", "Blue"}, 0),
         "select-one, color, Red"},
        {"select with no option selected", select("s", "color", {"Red"}, -1),
         "select-one, color"},
        {"text area with the text before it",
         textArea("a", "msg", "line one\nline two", "Message:"),
         "textarea, msg, Message:, line one\nline two"},
        {"text area without a label", textArea("a", "msg", "hi"), "textarea, msg, hi"},
        // Without adjacent text, the page's own label, in the same place.
        {"text field labelled by the page", labelled(input("t", "text", "username", "ann"), "Username"),
         "text, username, Username, ann"},
        {"the adjacent text goes before the page's label",
         labelled(input("t", "text", "q", {}, false, "Search:"), "Find"), "text, q, Search:"},
        // What a field does not have leaves no empty place in its phrase.
        {"check box without a name", input("c", "checkbox", {}, "on", false, {}, "Exact match"),
         "checkbox, Exact match, unchecked"},
        {"text field with nothing but its kind", input("t", "text", {}, {}), "text"},
        {"submit button without a value", input("s", "submit", "go", {}), "submit"},
        {"text area without a name", labelled(textArea("a", {}, {}), "Notes"), "textarea, Notes"},
        {"select without a name", select("s", {}, {"Red"}, 0), "select-one, Red"},
        // A page's button: its name, then what it is, and a toggle's state.
        {"button named by its text", button("Send now"), "Send now, button"},
        {"button with a label of its own", labelled(button("X"), "Close"), "Close, button"},
        {"button named by its value alone", button({}, "Go"), "Go, button"},
        {"button without a name", button({}), "button"},
        {"toggle button pressed", button("Bold", {}, "true"), "Bold, toggle button, pressed"},
        {"toggle button not pressed", button("Bold", {}, "false"), "Bold, toggle button, not pressed"},
        {"password labelled by the page", labelled(input("p", "password", "pw", "x"), "Password"),
         "password, pw, Password"},
        {"check box labelled by the page", labelled(input("c", "checkbox", "news", "on"), "Send news"),
         "checkbox, news, Send news, unchecked"},
        {"text area labelled by the page", labelled(textArea("a", "msg", "hi"), "Your message"),
         "textarea, msg, Your message, hi"},
        {"select labelled by the page", labelled(select("s", "color", {"Red"}, 0), "Colour"),
         "select-one, color, Colour, Red"},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Ids such as "c" and "t" come back in many rows, so each row needs a page of its own.
        // Without it the focus would look for a speaker wrapped for an earlier row.
        load({c.element});
        forms.handleElementEvent(focus(c.element));
        // The whole list is compared, so silence fails here, and so does a second phrase after the
        // right one.
        EXPECT_EQ(take(), QStringList{c.phrase});
    }
}

TEST_F(Speakers, FocusSpeaksTheStateAtTheEventNotAtTheSnapshot)
{
    ElementInfo box = input("c", "checkbox", "agree", "yes", false, {}, "I agree");
    load({box});
    // load({box}) put a copy of the box into its list, so this changes only what the event will
    // carry. The snapshot still says unchecked, and "checked" can only come from the event.
    box.checked = true;
    forms.handleElementEvent(focus(box));
    EXPECT_EQ(take(), QStringList{"checkbox, agree, I agree, checked"});
}

// A change leaves out the kind and the name that focus speaks: index 2 of Red, Green, Blue gives
// just "Blue".
TEST_F(Speakers, SelectChangeSpeaksTheNewOptionAlone)
{
    ElementInfo color = select("s", "color", {"Red", "Green", "Blue"}, 0);
    load({color});
    color.selectedIndex = 2;
    forms.handleElementEvent(change(color));
    EXPECT_EQ(take(), QStringList{"Blue"});
    // With -1 no option is selected. There is no text to speak, and the previous option must not
    // be repeated.
    color.selectedIndex = -1;
    forms.handleElementEvent(change(color));
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(Speakers, AFieldOutsideEveryFormSpeaksAndKeepsItsSpeakerForThePage)
{
    ElementInfo alone = input("z", "checkbox", {}, "on", false, {}, "Alone");
    // The loaded form has no fields, so no speaker exists for this id beforehand. The flag on the
    // event is what lets the element speak.
    alone.outsideForm = true;
    load({});
    forms.handleElementEvent(focus(alone));
    EXPECT_EQ(take(), QStringList{"checkbox, Alone, unchecked"});
    alone.checked = true;
    forms.handleElementEvent(change(alone));
    EXPECT_EQ(take(), QStringList{"checked"});
    // A new page lets it go; its id may name another element there.
    load({});
    ElementInfo stale = alone;
    // With the flag still set the event would be spoken as at the first focus above, and the test
    // could not tell whether the old speaker was gone.
    stale.outsideForm = false;
    forms.handleElementEvent(focus(stale));
    EXPECT_TRUE(take().isEmpty());
}

// `pressed` is text with three meanings: "true" and "false" make a toggle button, and a button
// without it is a plain one that has no state to report. Neither button is in the loaded form, so
// the phrases come from the events alone.
TEST_F(Speakers, AToggleButtonSaysItsNewStateAndAPlainButtonNothing)
{
    ElementInfo bold = button("Bold", {}, "false");
    load({});
    bold.pressed = QStringLiteral("true");
    forms.handleElementEvent(change(bold));
    EXPECT_EQ(take(), QStringList{"pressed"});
    bold.pressed = QStringLiteral("false");
    forms.handleElementEvent(change(bold));
    EXPECT_EQ(take(), QStringList{"not pressed"});
    forms.handleElementEvent(change(button("Send")));
    EXPECT_TRUE(take().isEmpty());
}

// The three fields share one page, so each change must find its own speaker. The state words go
// with the kind: checked and unchecked for the box, selected for the radio button.
TEST_F(Speakers, CheckBoxAndRadioButtonSayTheirNewState)
{
    ElementInfo box = input("c", "checkbox", "agree", "yes", false, {}, "I agree");
    ElementInfo radio = input("r", "radio", "size", "L", false, {}, "Large");
    const ElementInfo text = input("t", "text", "q", "abc");
    load({box, radio, text});
    box.checked = true;
    forms.handleElementEvent(change(box));
    EXPECT_EQ(take(), QStringList{"checked"});
    box.checked = false;
    forms.handleElementEvent(change(box));
    EXPECT_EQ(take(), QStringList{"unchecked"});
    radio.checked = true;
    forms.handleElementEvent(change(radio));
    EXPECT_EQ(take(), QStringList{"selected"});
    // A text field's change says nothing: typing already spoke it.
    forms.handleElementEvent(change(text));
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(Speakers, LinkSpeaksItsTextAndKindOnFocus)
{
    const ElementInfo home = pageLink("l1", "Home page");
    load({input("t", "text", "q")});
    // Links are handed over separately from the form's fields, so loading the page alone would
    // leave this one without a speaker.
    forms.wrapLinks({home});
    forms.handleElementEvent(focus(home));
    EXPECT_EQ(take(), QStringList{"Home page link"});
}

// One key-up: the field's value, the caret and the selection at that moment.
struct Key {
    QString value;
    // Counted from 0 and lying between characters: in "ab", 0 is before the a and 2 is after the
    // b. With a selection it is where the selection starts.
    int selectionStart;
    int selectionEnd;      // -1: no selection in the field
    QString selectedText;  // the page's selection
    // What this one key must cause; an empty list demands silence.
    QStringList phrases;
};

// The keys run in order on one loaded page, so the position one key leaves behind is where the
// next one starts.
struct CaretCase {
    const char* what;
    ElementInfo element;
    QVector<Key> keys;
};

// A speaker remembers the last position, 0 at first, and speaks the part of the current value
// between it and the new one, in reading order whichever way the caret went. In "hello world",
// going from 11 to 6 speaks characters 6 to 10, "world".
TEST_F(Speakers, KeyUpSpeaksWhatTheCaretPassedOver)
{
    const ElementInfo text = input("t", "text", "q");
    // Two results look odd but follow from that rule. With "world" selected the position is its
    // length, 5, so coming from 11 speaks characters 5 to 10, " world" with its space. After a
    // backspace the caret goes from 3 to 2, but "ab" has nothing left between them, so nothing is
    // said.
    const CaretCase cases[] = {
        {"typing a b c, then Home",
         text,
         {{"a", 1, -1, {}, {"a"}},
          {"ab", 2, -1, {}, {"b"}},
          {"abc", 3, -1, {}, {"c"}},
          {"abc", 0, -1, {}, {"abc"}}}},
        {"a word to the left",
         text,
         {{"hello world", 11, -1, {}, {"hello world"}}, {"hello world", 6, -1, {}, {"world"}}}},
        {"a key that does not move the caret says nothing",
         text,
         {{"ab", 2, -1, {}, {"ab"}}, {"ab", 2, -1, {}, {}}}},
        {"backspace at the end says nothing",
         text,
         {{"abc", 3, -1, {}, {"abc"}}, {"ab", 2, -1, {}, {}}}},
        {"the page's selected text: its length is the position",
         text,
         {{"hello world", 11, -1, {}, {"hello world"}},
          {"hello world", 6, 11, "world", {" world"}}}},
        {"the field's own selection counts as selected text",
         text,
         {{"hello world", 11, -1, {}, {"hello world"}}, {"hello world", 6, 11, {}, {" world"}}}},
        {"type compared without regard to case", input("t", "Text", "q"),
         {{"x", 1, -1, {}, {"x"}}}},
        {"a password speaks nothing", input("p", "password", "pw"),
         {{"", 1, -1, {}, {}}, {"", 2, -1, {}, {}}, {"", 0, -1, {}, {}}}},
        {"other input types speak nothing", input("e", "email", "mail"),
         {{"a", 1, -1, {}, {}}}},
        {"text area, across a line break", textArea("a", "msg", {}),
         {{"a\nb", 3, -1, {}, {"a\nb"}}, {"a\nb", 1, -1, {}, {"\nb"}}}},
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded once per case and not per key: a new page starts the position at 0 again, which
        // would lose the movement between two keys.
        load({c.element});
        for (const Key& key : c.keys) {
            SCOPED_TRACE(key.value.toStdString() + " @" + std::to_string(key.selectionStart));
            ElementEvent ev = keyUp(c.element, key.value, key.selectionStart);
            // -1 leaves the end as keyUp() set it, so only the cases with a selection in the field
            // override it.
            if (key.selectionEnd >= 0)
                ev.selectionEnd = key.selectionEnd;
            ev.selectedText = key.selectedText;
            forms.handleElementEvent(ev);
            EXPECT_EQ(take(), key.phrases);
        }
    }
}

// Focus must not reset the position. Were it back at 0, the End key would speak "ab" again, and
// Home, going from 0 to 0, would say nothing.
TEST_F(Speakers, ASecondFocusKeepsTheRememberedPosition)
{
    const ElementInfo text = input("t", "text", "q");
    load({text, input("u", "text", "other")});
    forms.handleElementEvent(keyUp(text, "ab", 2));
    EXPECT_EQ(take(), QStringList{"ab"});
    forms.handleElementEvent(focus(input("u", "text", "other")));
    forms.handleElementEvent(focus(input("t", "text", "q", "ab")));
    // Drops the phrases of the two focus events, which would otherwise fail the silence expected
    // next.
    take();
    forms.handleElementEvent(keyUp(text, "ab", 2));   // End: already there
    EXPECT_TRUE(take().isEmpty());
    forms.handleElementEvent(keyUp(text, "ab", 0));   // Home
    EXPECT_EQ(take(), QStringList{"ab"});
}

// The second field's key comes between two keys of the first. With one shared position the last
// key would start from 1 and speak "bcd"; with its own position, 3, it speaks "d".
TEST_F(Speakers, EachFieldRemembersItsOwnPosition)
{
    const ElementInfo first = input("t", "text", "a");
    const ElementInfo second = textArea("u", "b", {});
    load({first, second});
    forms.handleElementEvent(keyUp(first, "abc", 3));
    forms.handleElementEvent(keyUp(second, "x", 1));
    // The parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(take(), (QStringList{"abc", "x"}));
    forms.handleElementEvent(keyUp(first, "abcd", 4));
    EXPECT_EQ(take(), QStringList{"d"});
}

}  // namespace
