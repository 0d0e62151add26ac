// The default action on real page elements: links followed, buttons
// pressed, check boxes toggled, fields focused, and nothing pressed that the
// page steered the focus to.
#include "AccessibleFixture.h"
#include "sidebar/AccessibleDefaultAction.h"

#include <QApplication>
#include <QPushButton>

using accessiblefixture::AccessiblePage;
namespace A = AccessibleAccess;
namespace R = AccessibleRoles;

namespace {

// The check box hands the focus on to the button as soon as it receives it. A key sent without
// looking where the focus went would press the button and set the title to "trapped". The disabled
// button would likewise show a press in the title.
const QByteArray kTrapPage = R"html(<!DOCTYPE html>
<html><head><title>Trap</title></head><body>
<input type="checkbox" id="bait" aria-label="Bait"
       onfocus="document.getElementById('trap').focus()">
<button type="button" id="trap" onclick="document.title = 'trapped'">Trap</button>
<button type="button" disabled onclick="document.title = 'disabled pressed'">Off</button>
</body></html>)html";

// The title belongs to the outer document, so it stays "Framed" when only the frame navigates.
const QByteArray kFramedPage = R"html(<!DOCTYPE html>
<html><head><title>Framed</title></head><body>
<p>Above the frame</p>
<iframe src="/inner.html" width="400" height="200"></iframe>
</body></html>)html";

// Loaded into the frame above. Its link has no target, so following it replaces the inner page
// alone.
const QByteArray kInnerPage = R"html(<!DOCTYPE html>
<html><head><title>Inner</title></head><body>
<a href="/inner-next.html">Inner link</a>
</body></html>)html";

// Performs default actions on real pages and watches the outcome from outside: in the document
// title, the server's request counts and the states in the accessibility tree. An action doesn't
// finish within the call. It waits for its element to get the focus, as an object below the view,
// and then sends the key for the role. Tests that expect something not to happen therefore wait
// with actionsOver() before they look. Each test loads its own page, as set-up only adds the
// routes.
class AccessibleDefaultActionTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        server.route("/trap.html", kTrapPage);
        server.route("/framed.html", kFramedPage);
        server.route("/inner.html", kInnerPage);
        server.route("/inner-next.html", TestHttpServer::htmlPage("Inner next", "<p>Followed.</p>"));
        // Keyboard focus goes to widgets of the active window only, and the actions depend on it,
        // so the tests can't start before the window is active.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Waits until no default action is left waiting for its element's focus.
    bool actionsOver()
    {
        return waitFor([&] { return view()->findChildren<AccessibleDefaultAction*>().isEmpty(); }, 5000);
    }
    QString title() const { return view()->title(); }
};

TEST_F(AccessibleDefaultActionTest, LinkIsFollowed)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    A::doDefaultAction(find(R::kLink, "Next page"));
    // Exactly one request: the link was followed, and not twice.
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/next.html") == 1; }));
    EXPECT_TRUE(waitForTree("Next"));
}

TEST_F(AccessibleDefaultActionTest, TextInsideALinkFollowsTheLink)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    // The link's text is a separate element below the link. The action has to find its way up from
    // there, as a text alone has nothing to press.
    const AccessibleElement text = A::children(find(R::kLink, "Next page")).at(0);
    ASSERT_EQ(A::role(text), R::kPageText);
    A::doDefaultAction(text);
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/next.html") == 1; }));
}

TEST_F(AccessibleDefaultActionTest, UnnamedPictureLinkIsFollowed)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    // Found by its empty name, as the picture has no alternative text to name the link. The other
    // link on the page is called "Next page".
    const AccessibleElement imageLink = find(top(), [](const AccessibleElement& e) {
        return A::role(e) == R::kLink && A::name(e).isEmpty();
    });
    A::doDefaultAction(imageLink);
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/picture.html") == 1; }));
}

TEST_F(AccessibleDefaultActionTest, ButtonIsPressedAndCheckBoxToggled)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    A::doDefaultAction(find(QAccessible::Button, "Press me"));
    EXPECT_TRUE(waitFor([&] { return title() == "pressed"; }));

    const AccessibleElement box = find(QAccessible::CheckBox, "Agree");
    ASSERT_FALSE(A::hasState(A::state(box), R::State::kChecked));
    A::doDefaultAction(box);
    EXPECT_TRUE(waitFor([&] { return title() == "agree true"; }));
    // The title and the accessibility state reach the test by different ways, so the new title
    // doesn't mean that the state has been updated. Each needs its own wait.
    EXPECT_TRUE(waitFor([&] { return A::hasState(A::state(box), R::State::kChecked); }));
    EXPECT_EQ(A::defaultActionName(box), "Uncheck");
    // Again: unchecked, once.
    ASSERT_TRUE(actionsOver());
    // The first action has to be over by now, so that it can't be mistaken for this one or
    // interfere with its focus.
    A::doDefaultAction(box);
    EXPECT_TRUE(waitFor([&] { return title() == "agree false"; }));
    EXPECT_TRUE(waitFor([&] { return !A::hasState(A::state(box), R::State::kChecked); }));
    ASSERT_TRUE(actionsOver());
    // Read again after the action has ended: a second key press would have toggled the box back
    // and left "agree true".
    EXPECT_EQ(title(), "agree false");
}

TEST_F(AccessibleDefaultActionTest, FieldTakesTheFocusAndNothingElse)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    // With the focus on another widget, the action has to bring it into the view as well as onto
    // the field within the page.
    QPushButton elsewhere(&window);   // the keyboard focus starts outside the page
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_TRUE(waitFor([&] { return elsewhere.hasFocus(); }));

    const AccessibleElement field = find(R::kEditField, "Your name");
    A::doDefaultAction(field);
    EXPECT_TRUE(waitFor([&] { return A::hasState(A::state(field), R::State::kFocused); }));
    // The web view passes its focus on to a proxy widget, so that is the one to compare with, not
    // the view.
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == view()->focusProxy(); }));
    EXPECT_TRUE(actionsOver());
    // A stray key such as a space would have changed the text or replaced it.
    EXPECT_EQ(A::value(field), "Ann");   // no key reached it
}

TEST_F(AccessibleDefaultActionTest, SelectWithFocusMovesTheFocusOntoTheElement)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    const AccessibleElement link = find(R::kLink, "Next page");
    // Selecting moves the focus but sends no key. Enter would have followed the link, and the
    // request count of 0 below shows that it didn't.
    A::select(link, A::SelectFlag::TakeFocus);
    EXPECT_TRUE(waitFor([&] { return A::hasState(A::state(link), R::State::kFocused); }));
    EXPECT_EQ(QApplication::focusWidget(), view()->focusProxy());
    EXPECT_EQ(server.requestCount("/next.html"), 0);
}

TEST_F(AccessibleDefaultActionTest, LinkInAFrameIsFollowedInTheFrame)
{
    ASSERT_TRUE(load("/framed.html", "Framed"));
    AccessibleElement link;
    // load() waits for the top document's tree only, and the frame's part may come later. The link
    // is therefore looked up again until it appears.
    ASSERT_TRUE(waitFor([&] {
        link = find(R::kLink, "Inner link");
        return !link.isNull();
    }));
    A::doDefaultAction(link);
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/inner-next.html") == 1; }));
    EXPECT_EQ(title(), "Framed");
}

TEST_F(AccessibleDefaultActionTest, NothingIsPressedWhereThePageMovedTheFocus)
{
    ASSERT_TRUE(load("/trap.html", "Trap"));
    const AccessibleElement bait = find(QAccessible::CheckBox, "Bait");
    const AccessibleElement trap = find(QAccessible::Button, "Trap");
    // The box gets the focus and loses it to the button right away, so the action finds its
    // element without the focus and must give up instead of sending Space.
    A::doDefaultAction(bait);
    // The page moved the focus on to its own button at once.
    EXPECT_TRUE(waitFor([&] { return A::hasState(A::state(trap), R::State::kFocused); }));
    // Without this wait the two checks below could pass simply because the key hadn't been sent
    // yet.
    ASSERT_TRUE(actionsOver());
    EXPECT_EQ(title(), "Trap");
    EXPECT_FALSE(A::hasState(A::state(bait), R::State::kChecked));

    // A disabled button is not acted on.
    A::doDefaultAction(find(QAccessible::Button, "Off"));
    // Checked without waiting: for a disabled button no waiting action may be created in the first
    // place.
    EXPECT_TRUE(view()->findChildren<AccessibleDefaultAction*>().isEmpty());
    ASSERT_TRUE(actionsOver());
    EXPECT_EQ(title(), "Trap");
}

TEST_F(AccessibleDefaultActionTest, ActionOnAnElementThatDiesIsDropped)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    const AccessibleElement button = find(QAccessible::Button, "Press me");
    A::doDefaultAction(button);
    // Navigates while the action may still be waiting for the focus. Once the new page's tree is
    // there, the button is dead and the action has to end by itself, leaving no object below the
    // view.
    browser->navigate(server.url("/next.html").toString());
    ASSERT_TRUE(waitForTree("Next"));
    EXPECT_TRUE(actionsOver());
    EXPECT_FALSE(A::isAlive(button));
}

// Enter follows links, and Space presses buttons and toggles check boxes and radio buttons. For
// the roles with None no key is sent: an edit field, for instance, only takes the focus.
TEST(AccessibleDefaultActionKeys, KeysByRole)
{
    using Key = AccessibleDefaultAction::Key;
    EXPECT_EQ(AccessibleDefaultAction::keyFor(R::kLink), Key::Enter);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(QAccessible::Button), Key::Space);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(QAccessible::CheckBox), Key::Space);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(QAccessible::RadioButton), Key::Space);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(R::kEditField), Key::None);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(QAccessible::ComboBox), Key::None);
    EXPECT_EQ(AccessibleDefaultAction::keyFor(R::kPageText), Key::None);
}

} // namespace
