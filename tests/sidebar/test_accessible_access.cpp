// The access layer over the accessibility tree of a real page: reads,
// children, the element pair, the walks up and down, and empty results for
// elements that died with their page.
#include "AccessibleFixture.h"

#include "sidebar/AccessibleDefaultAction.h"

#include <QAccessible>

using accessiblefixture::AccessiblePage;
namespace A = AccessibleAccess;
namespace R = AccessibleRoles;

namespace {

// Runs each test against a freshly loaded elements page in a real browser control. The base set-up
// has to come first, as it adds the routes and creates the browser that load() navigates. load()
// returns true only once the page's tree has arrived, so a test can look elements up at once
// without waiting. The tests share no elements: each gets its own server, window and page, and
// finds what it needs by role and name.
class AccessibleAccessTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        ASSERT_TRUE(load(QStringLiteral("/elements.html"), QStringLiteral("Elements")));
    }
};

TEST_F(AccessibleAccessTest, ElementsReadWithTheirRolesNamesAndValues)
{
    // Role and name are what the element is looked up by, so finding it already proves both. Only
    // the value needs a comparison of its own.
    struct Case {
        int role;
        QString name;
        QString value;
    };
    const Case cases[] = {
        {QAccessible::Heading, "Welcome", ""},
        {R::kPageText, "First paragraph.", "First paragraph."},   // page text: its text is its value
        {R::kLink, "Next page", ""},
        {QAccessible::Button, "Press me", ""},
        {QAccessible::CheckBox, "Agree", ""},
        {R::kEditField, "Your name", "Ann"},
        {R::kEditField, "Secret", ""},                             // a password is never read
        {R::kDialog, "Settings", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const AccessibleElement e = find(c.role, c.name);
        // A null element means that nothing below the top document has both this role and this
        // name.
        ASSERT_FALSE(e.isNull());
        EXPECT_TRUE(A::isAlive(e));
        EXPECT_EQ(A::value(e), c.value);
    }
    EXPECT_EQ(A::role(top()), int(QAccessible::WebDocument));
    EXPECT_EQ(A::name(top()), "Elements");

    // The picture link has no name; the picture inside it is a graphic.
    const AccessibleElement imageLink = find(top(), [](const AccessibleElement& e) {
        return A::role(e) == R::kLink && A::name(e).isEmpty();
    });
    ASSERT_FALSE(imageLink.isNull());
    const auto inside = A::children(imageLink);
    // Exactly one child is required before the first one is read, so a missing picture fails here
    // and not as an access outside the vector.
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(A::role(inside[0]), R::kGraphic);
}

TEST_F(AccessibleAccessTest, DescriptionShortcutLocationAndDefaultActionNames)
{
    const AccessibleElement button = find(QAccessible::Button, "Press me");
    EXPECT_EQ(A::description(button), "Sends it");
    EXPECT_EQ(A::keyboardShortcut(button), "Alt+S");
    const QRect where = A::location(button);
    EXPECT_FALSE(where.isEmpty());
    // The location is in screen coordinates, so the view's rectangle is mapped to the screen
    // before the two are compared.
    EXPECT_TRUE(QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size()).intersects(where));

    // The action's name follows from the role, and for a check box also from its state: this one
    // is unchecked, so the action is "Check". Once checked it reads "Uncheck".
    EXPECT_EQ(A::defaultActionName(button), "Press");
    EXPECT_EQ(A::defaultActionName(find(R::kLink, "Next page")), "Jump");
    EXPECT_EQ(A::defaultActionName(find(QAccessible::CheckBox, "Agree")), "Check");
    EXPECT_EQ(A::defaultActionName(find(R::kEditField, "Your name")), "Focus");
    // Text inside a link acts as the link.
    const AccessibleElement linkText = A::children(find(R::kLink, "Next page")).at(0);
    EXPECT_EQ(A::defaultActionName(linkText), "Jump");
    EXPECT_EQ(A::defaultActionName(find(R::kPageText, "First paragraph.")), "");
}

TEST_F(AccessibleAccessTest, StatesCarryTheClassicBits)
{
    // The state is an optional, empty for a dead element. Checking that it has a value first keeps
    // the EXPECT_FALSE below from passing merely because there was no state to read.
    const auto field = A::state(find(R::kEditField, "Your name"));
    ASSERT_TRUE(field.has_value());
    EXPECT_TRUE(A::hasState(field, R::State::kFocusable));
    EXPECT_FALSE(A::hasState(field, R::State::kInvisible));
    EXPECT_TRUE(A::hasState(A::state(find(R::kEditField, "Secret")), R::State::kProtected));

    // A closed list box keeps its list hidden: the list is invisible.
    const AccessibleElement colours = find(QAccessible::ComboBox, "Colour");
    const auto popup = A::children(colours);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_TRUE(A::hasState(A::state(popup[0]), R::State::kInvisible));
    // Pins the number itself, since the other checks use the constant on both sides and wouldn't
    // notice if its value changed.
    EXPECT_EQ(R::State::kInvisible, 0x8000u);
}

TEST_F(AccessibleAccessTest, ChildrenAllOrAtMostSomeAndTheElementPair)
{
    const AccessibleElement root = top();
    const auto all = A::children(root);
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(int(all.size()), A::childCount(root));
    // The limit is an upper bound: 3 gives three children, 0 gives none rather than the full list,
    // and 1000 gives just as many as there are.
    EXPECT_EQ(A::children(root, 3).size(), 3u);
    EXPECT_EQ(A::children(root, 0).size(), 0u);
    EXPECT_EQ(A::children(root, 1000).size(), all.size());

    // A child named by its parent and its position reads as the child.
    for (int k = 1; k <= 4; ++k) {
        // Positions in a pair count from 1 while the vector counts from 0, so {root.object, 1} is
        // all[0]. The loop can go up to 4 because at least eight children were required above.
        const AccessibleElement pair{root.object, k};
        EXPECT_EQ(A::name(pair), A::name(all[k - 1]));
        EXPECT_EQ(A::role(pair), A::role(all[k - 1]));
        EXPECT_EQ(A::childCount(pair), A::childCount(all[k - 1]));
    }
    // One past the last position names no child, so the pair counts as dead although its parent is
    // alive.
    EXPECT_FALSE(A::isAlive(AccessibleElement{root.object, int(all.size()) + 1}));

    // A leaf has no children.
    const AccessibleElement text = find(R::kPageText, "Second paragraph.");
    EXPECT_EQ(A::childCount(text), 0);
    EXPECT_TRUE(A::children(text).empty());
}

TEST_F(AccessibleAccessTest, ParentsWindowsAndDialogs)
{
    const AccessibleElement heading = find(QAccessible::Heading, "Welcome");
    const AccessibleElement headingText = A::children(heading).at(0);
    EXPECT_EQ(A::parent(headingText), heading);
    EXPECT_EQ(A::parent(heading), top());

    // The outermost object below the application is the window.
    const AccessibleElement window = A::objectOf(&this->window);
    // The walk leaves the page, passes the view that holds it and ends at the top window.
    // widgetOf() stops earlier, at the view itself.
    EXPECT_EQ(A::topParent(headingText), window);
    EXPECT_EQ(A::widgetOf(headingText), view());

    const AccessibleElement dialog = find(R::kDialog, "Settings");
    // Searching from the dialog and not from the top makes sure that the text found is the one
    // inside it. The page has other texts with the same role.
    const AccessibleElement inDialog = find(dialog, [](const AccessibleElement& e) {
        return A::role(e) == R::kPageText;
    });
    EXPECT_EQ(A::parentDialog(inDialog), dialog);
    // Without a dialog above, the window.
    EXPECT_EQ(A::parentDialog(headingText), window);
    // The walk up gives up at level 100 and keeps what it reached.
    EXPECT_EQ(A::topParent(headingText, 100), headingText);
    // Starting at 99 leaves room for one step: from the text to its heading, which is level 100,
    // where the walk ends. Starting at 100 leaves none, so the text itself comes back.
    EXPECT_EQ(A::topParent(headingText, 99), heading);
}

TEST_F(AccessibleAccessTest, BottomChildrenTextListsTheVisibleLeaves)
{
    const AccessibleElement paragraph = A::parent(find(R::kPageText, "First paragraph."));
    // Each leaf gives its text, a full stop and a line break. The paragraph already ends in a full
    // stop, hence the two in a row.
    EXPECT_EQ(A::bottomChildrenText(paragraph, false), "First paragraph..\r\n");
    EXPECT_EQ(A::bottomChildrenText(paragraph, true), "text, First paragraph..\r\n");
    // A graphic gives no text of its own; with its role it says "graphic".
    const AccessibleElement imageLink = find(top(), [](const AccessibleElement& e) {
        return A::role(e) == R::kLink && A::name(e).isEmpty();
    });
    EXPECT_EQ(A::bottomChildrenText(imageLink, false), "");
    // The picture has no name, so between the role and the closing full stop there is nothing.
    // Without the role the leaf is dropped entirely and adds no empty line.
    EXPECT_EQ(A::bottomChildrenText(imageLink, true), "graphic, .\r\n");
    // The closed list's options are invisible and left out.
    const QString page = A::bottomChildrenText(top(), false);
    EXPECT_TRUE(page.contains("Welcome.\r\nFirst paragraph..\r\nSecond paragraph..\r\n"));
    EXPECT_TRUE(page.contains("Press me.\r\n"));
    // "Blue" is an option of the closed list box and occurs nowhere else on the page, so finding
    // it would mean that invisible leaves were listed.
    EXPECT_FALSE(page.contains("Blue"));
}

TEST_F(AccessibleAccessTest, BottomChildrenTextStopsDescendingAtLevelOneHundred)
{
    // Wraps the text in depth nested elements. The group role is there to give each div its own
    // level in the accessibility tree.
    const auto nested = [](int depth, const QString& text) {
        QString open, close;
        for (int i = 0; i < depth; ++i) {
            open += QStringLiteral("<div role=\"group\">");
            close += QStringLiteral("</div>");
        }
        return open + QStringLiteral("<span>") + text + QStringLiteral("</span>") + close;
    };
    // Both texts are on one page, so a single listing shows the limit at work: 40 levels stay
    // below 100, 120 go beyond it. The deep branch must not stop the shallow one from being
    // listed.
    server.route("/deep.html", TestHttpServer::htmlPage("Deep", nested(40, "shallow words") + nested(120, "deep words")));
    ASSERT_TRUE(load("/deep.html", "Deep"));
    const QString text = A::bottomChildrenText(top(), false);
    EXPECT_TRUE(text.contains("shallow words"));
    EXPECT_FALSE(text.contains("deep words"));
    // Counted from the level given.
    EXPECT_FALSE(A::bottomChildrenText(top(), false, 70).contains("shallow words"));
    // The starting level adds to the nesting: 50 + 40 groups stay under 100, while 70 + 40 pass it
    // and the same words are lost.
    EXPECT_TRUE(A::bottomChildrenText(top(), false, 50).contains("shallow words"));
}

TEST_F(AccessibleAccessTest, ElementsOfAReplacedPageReadEmpty)
{
    // These are taken while the page is still shown and kept across the navigation, as the side
    // bar's items could be. The pair has a live parent now and loses it with the page.
    const AccessibleElement root = top();
    const AccessibleElement link = find(R::kLink, "Next page");
    const AccessibleElement field = find(R::kEditField, "Your name");
    const AccessibleElement pair{root.object, 2};
    ASSERT_TRUE(A::isAlive(link));
    ASSERT_TRUE(load("/next.html", "Next"));
    // The new page must have a top document of its own. If the old element were equal to it, the
    // checks below would be run on a live element.
    ASSERT_NE(top(), root);

    // The default-made element joins the dead ones, since null and dead elements have to answer
    // alike.
    for (const AccessibleElement& dead : {root, link, field, pair, AccessibleElement{}}) {
        EXPECT_FALSE(A::isAlive(dead));
        EXPECT_EQ(A::interfaceOf(dead), nullptr);
        EXPECT_EQ(A::name(dead), "");
        EXPECT_EQ(A::value(dead), "");
        EXPECT_EQ(A::description(dead), "");
        EXPECT_EQ(A::help(dead), "");
        EXPECT_EQ(A::keyboardShortcut(dead), "");
        EXPECT_EQ(A::defaultActionName(dead), "");
        EXPECT_EQ(A::role(dead), 0);
        // No state at all, which differs from a state with no bits set: a caller can tell a dead
        // element from a plain one.
        EXPECT_FALSE(A::state(dead).has_value());
        EXPECT_EQ(A::childCount(dead), 0);
        EXPECT_TRUE(A::children(dead).empty());
        EXPECT_TRUE(A::location(dead).isNull());
        EXPECT_TRUE(A::parent(dead).isNull());
        EXPECT_TRUE(A::topParent(dead).isNull());
        EXPECT_TRUE(A::parentDialog(dead).isNull());
        EXPECT_EQ(A::bottomChildrenText(dead, false), "");
        EXPECT_EQ(A::widgetOf(dead), nullptr);
        // Neither call returns anything to check. They must simply do nothing, which the search
        // for waiting actions below confirms.
        A::select(dead, A::SelectFlag::TakeFocus);
        A::doDefaultAction(dead);
    }
    // Nothing was set going on the dead elements.
    EXPECT_TRUE(view()->findChildren<AccessibleDefaultAction*>().isEmpty());
    EXPECT_EQ(A::name(top()), "Next");
}

// Needs no page, as it only checks tables. A role that isn't known gives an empty text, whereas
// kNone is a known role with the text "unknown".
TEST(AccessibleRolesTest, RoleNumbersAndDisplayNames)
{
    struct Case {
        int role;
        const char* text;
    };
    const Case cases[] = {
        {R::kLink, "link"}, {R::kGraphic, "graphic"}, {R::kPageText, "text"},
        {R::kDialog, "dialog"}, {R::kEditField, "editable text"}, {QAccessible::Button, "push button"},
        {QAccessible::CheckBox, "check box"}, {QAccessible::Heading, "heading"},
        {QAccessible::WebDocument, "document"}, {QAccessible::Paragraph, "paragraph"},
        {R::kNone, "unknown"}, {0x7777, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(A::roleText(c.role), QString::fromLatin1(c.text)) << c.role;

    EXPECT_EQ(R::fromQt(QAccessible::Link), 30);
    EXPECT_EQ(R::fromQt(QAccessible::Graphic), 40);
    EXPECT_EQ(R::fromQt(QAccessible::Dialog), 18);
    EXPECT_EQ(R::fromQt(QAccessible::StaticText), 42);
    // Qt's own number for EditableText is 42, the one that static text is mapped to here. Passed
    // through unchanged, an edit field would look like page text, so it has to get a different
    // number.
    EXPECT_NE(R::fromQt(QAccessible::EditableText), 42);
    EXPECT_EQ(R::fromQt(QAccessible::EditableText), R::kEditField);
}

} // namespace
