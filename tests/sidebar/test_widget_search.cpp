// Window search over the program's own widgets and its "Like" patterns.
#include "sidebar/WidgetSearch.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// A star also matches nothing, so "Page 12" fits "Page ##*", while a question mark needs exactly
// one character and "ac" fails "a?c". Brackets have edge cases: a hyphen at the end of a list is a
// plain character, an unclosed bracket stands for itself, and an empty list takes up no character,
// so "ab" fits "a[]b".
TEST(LikePattern, Table)
{
    const struct {
        QString text;
        QString pattern;
        bool matches;
    } cases[] = {
        {"abc", "abc", true},      {"abc", "ABC", false},     {"abc", "a*", true},
        {"abc", "*c", true},       {"abc", "*b*", true},      {"abc", "a*d", false},
        {"", "*", true},           {"", "", true},            {"x", "", false},
        {"abc", "a?c", true},      {"ac", "a?c", false},      {"a1c", "a#c", true},
        {"abc", "a#c", false},     {"b", "[a-c]", true},      {"d", "[a-c]", false},
        {"d", "[!a-c]", true},     {"a", "[!a-c]", false},    {"x", "[xyz]", true},
        {"-", "[a-]", true},       {"a[b", "a[b", true},      {"ab", "a[]b", true},
        {"Internet Explorer_Server", "Internet Explorer_Server", true},
        {"Page title", "*", true}, {"Page 12", "Page ##*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidgetSearch::like(c.text, c.pattern), c.matches)
            << c.text.toStdString() << " Like " << c.pattern.toStdString();
}

// Every child has a Qt parent below top, so top deletes them and the raw pointers need no cleanup.
// The expected lists depend on the order of construction, because the search follows the order of
// the children.
class WidgetSearchTest : public ::testing::Test {
protected:
    // top { frame { label1 "First label", button "OK" } , label2 "Second label" }
    WidgetSearchTest()
    {
        top.setWindowTitle("FindWindow fixture 4711");
        frame = new QFrame(&top);
        frame->setAccessibleName("Panel");
        label1 = new QLabel("one", frame);
        // The accessible name differs from the visible text "one", so a title match on these
        // labels shows that the search reads the accessible name.
        label1->setAccessibleName("First label");
        button = new QPushButton("OK", frame);
        label2 = new QLabel("two", &top);
        label2->setAccessibleName("Second label");
    }
    QWidget top;
    QFrame* frame;
    QLabel* label1;
    QPushButton* button;
    QLabel* label2;
};

TEST_F(WidgetSearchTest, Table)
{
    using List = std::vector<QWidget*>;
    // With onlyOne set, each level of siblings stops at its first match: label1 inside frame, then
    // frame inside top, so button and label2 are left out.
    const struct {
        const char* name;
        QString title;
        QString cls;
        bool onlyOne;
        List expected;
    } cases[] = {
        {"all, children first", "", "*", false, {label1, button, frame, label2}},
        {"only one per level", "", "*", true, {label1, frame}},
        {"by class", "", "QLabel", false, {label1, label2}},
        {"title gets a star", "Second", "QLabel", false, {label2}},
        {"class is not widened", "", "QLab", false, {}},
        {"wildcards", "[FS]*label", "Q?abel", false, {label1, label2}},
        {"case-sensitive", "first", "*", false, {}},
    };
    for (const auto& c : cases) {
        // The three old entries show that a search without onlyOne resizes the caller's list, even
        // down to a single null when nothing matches.
        List found{nullptr, nullptr, nullptr};
        const int upper = WidgetSearch::findWidgets(&top, c.title, c.cls, found, c.onlyOne);
        if (c.expected.empty()) {
            EXPECT_EQ(upper, 0) << c.name;
            ASSERT_FALSE(found.empty()) << c.name;
            EXPECT_EQ(found[0], nullptr) << c.name;
            if (!c.onlyOne) EXPECT_EQ(found.size(), 1u) << c.name;
            continue;
        }
        // The result is the highest index, not a count, so four matches give 3. One match gives 0,
        // the same as none, and only found[0] tells the two apart.
        EXPECT_EQ(upper, static_cast<int>(c.expected.size()) - 1) << c.name;
        if (!c.onlyOne)
            EXPECT_EQ(found, c.expected) << c.name;
        else
            EXPECT_EQ(List(found.begin(), found.begin() + c.expected.size()), c.expected) << c.name;
    }
}

TEST_F(WidgetSearchTest, NullStartSearchesTheTopLevelWidgets)
{
    // The title matches by its beginning, although top was never shown.
    std::vector<QWidget*> found;
    EXPECT_EQ(WidgetSearch::findWidgets(nullptr, "FindWindow fixture", "QWidget", found, false), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &top);
    // Only one wanted, but the caller's array was too small: it grows.
    std::vector<QWidget*> none;
    // label1 and label2 sit on different levels, so "only one" still gives two matches and an
    // upper index of 1.
    EXPECT_EQ(WidgetSearch::findWidgets(&top, "", "QLabel", none, true), 1);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none, (std::vector<QWidget*>{label1, label2}));
}
