// The default action on real page elements: links followed, buttons
// pressed, check boxes toggled, fields focused, and nothing pressed that the
// page steered the focus to.
#include "AccessibleFixture.h"

#include <QApplication>
#include <QPushButton>

using accessiblefixture::AccessiblePage;
namespace R = AccessibleRoles;

namespace {

// Every handler here writes the document's title, so the title alone tells which one ran: it stays
// "Trap" as long as neither button has been pressed. Focusing the check box hands the focus to the
// button at once, so a click or key sent to whatever holds the focus would land on the wrong
// element.
const QByteArray kTrapPage = R"html(<!DOCTYPE html>
<html><head><title>Trap</title></head><body>
<input type="checkbox" id="bait" aria-label="Bait"
       onfocus="document.getElementById('trap').focus()">
<button type="button" id="trap" onclick="document.title = 'trapped'">Trap</button>
<button type="button" disabled onclick="document.title = 'disabled pressed'">Off</button>
</body></html>)html";

// A page that would make our actions do something else: its own click()
// and focus() are not the ones we call.
const QByteArray kRiggedPage = R"html(<!DOCTYPE html>
<html><head><title>Rigged</title></head><body>
<script>
HTMLElement.prototype.click = function() { document.title = 'rigged click'; };
HTMLElement.prototype.focus = function() { document.title = 'rigged focus'; };
</script>
<button type="button" onclick="document.title = 'pressed'">Press me</button>
</body></html>)html";

// The outer page has its own title, so a link followed in the whole window instead of in the frame
// would show as a title other than "Framed".
const QByteArray kFramedPage = R"html(<!DOCTYPE html>
<html><head><title>Framed</title></head><body>
<p>Above the frame</p>
<iframe src="/inner.html" width="400" height="200"></iframe>
</body></html>)html";

// The link leads to an address that no page loads by itself, so a request for it can only come
// from following the link.
const QByteArray kInnerPage = R"html(<!DOCTYPE html>
<html><head><title>Inner</title></head><body>
<a href="/inner-next.html">Inner link</a>
</body></html>)html";

// Serves the extra pages beside those of the base fixture and keeps the window active, which the
// focus checks below depend on.
class AccessibleDefaultActionTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        server.route("/trap.html", kTrapPage);
        server.route("/rigged.html", kRiggedPage);
        server.route("/framed.html", kFramedPage);
        server.route("/inner.html", kInnerPage);
        server.route("/inner-next.html", TestHttpServer::htmlPage("Inner next", "<p>Followed.</p>"));
        // QApplication::focusWidget() gives null while no widget of this application has the
        // keyboard focus, so the tests that compare it need an active window.
        window.activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no focus check runs in
        // an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString title() const { return view()->title(); }
    // A node holds its state and value as they were when it was read. To see a change the element
    // has to be found again, here by role and name alone, so this suits only elements whose name
    // the action leaves as it is.
    AccessibleNode refreshed(const AccessibleNode& node) { return find(node.role, node.name); }
};

TEST_F(AccessibleDefaultActionTest, LinksAreFollowedFromThemselvesTheirTextAndTheirPicture)
{
    struct Case {
        const char* what;
        // A function rather than a node, because the page is loaded anew for each case and an
        // element found before that load would belong to a page that is gone.
        std::function<AccessibleNode(AccessibleDefaultActionTest&)> element;
        const char* target;
    };
    const Case cases[] = {
        {"link", [](AccessibleDefaultActionTest& t) { return t.find(R::kLink, "Next page"); }, "/next.html"},
        {"text inside a link",
         [](AccessibleDefaultActionTest& t) {
             // The first child of the link stands for its text. With no children an empty node is
             // returned, which the null check in the loop reports under the case's name.
             const auto inside = t.kids(t.find(R::kLink, "Next page"));
             return inside.empty() ? AccessibleNode{} : inside.front();
         },
         "/next.html"},
        {"unnamed picture link",
         [](AccessibleDefaultActionTest& t) {
             // The picture link has no name to search by, so the empty name itself is what picks
             // it out.
             return t.find(t.top(), [](const AccessibleNode& e) { return e.role == R::kLink && e.name.isEmpty(); });
         },
         "/picture.html"},
    };
    for (const Case& c : cases) {
        // Following a link leaves the page, so each case starts from a fresh load.
        ASSERT_TRUE(load("/elements.html", "Elements")) << c.what;
        const AccessibleNode element = c.element(*this);
        ASSERT_FALSE(element.element.isNull()) << c.what;
        // Counted against the number before, since the first two cases share a target: if the
        // first leaves the count for /next.html at 1, the second waits for 2.
        const int before = server.requestCount(c.target);
        EXPECT_EQ(act(element.element), "clicked") << c.what;
        EXPECT_TRUE(waitFor([&] { return server.requestCount(c.target) == before + 1; })) << c.what;
    }
}

TEST_F(AccessibleDefaultActionTest, ButtonIsPressedAndCheckBoxToggled)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    EXPECT_EQ(act(find(QAccessible::Button, "Press me").element), "clicked");
    EXPECT_TRUE(waitFor([&] { return title() == "pressed"; }));

    const AccessibleNode box = find(QAccessible::CheckBox, "Agree");
    // The check box must start unchecked, or the first action would report "agree false" and the
    // titles expected below would be swapped.
    ASSERT_FALSE(AccessibleAccess::hasState(box.state, R::State::kChecked));
    EXPECT_EQ(act(box.element), "clicked");
    EXPECT_TRUE(waitFor([&] { return title() == "agree true"; }));
    // The title is set by the page's script while the state comes through the accessibility tree,
    // so the new state is waited for separately.
    EXPECT_TRUE(waitFor([&] { return AccessibleAccess::hasState(refreshed(box).state, R::State::kChecked); }));
    // Again: unchecked, once.
    EXPECT_EQ(act(box.element), "clicked");
    EXPECT_TRUE(waitFor([&] { return title() == "agree false"; }));
    EXPECT_FALSE(AccessibleAccess::hasState(refreshed(box).state, R::State::kChecked));
}

TEST_F(AccessibleDefaultActionTest, FieldTakesTheFocusAndNothingElse)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    QPushButton elsewhere(&window);   // the keyboard focus starts outside the page
    elsewhere.show();
    elsewhere.setFocus();
    // Without this wait the focus might still be on its way to the button, and the later checks
    // could not tell that the action brought it into the page.
    ASSERT_TRUE(waitFor([&] { return elsewhere.hasFocus(); }));

    const AccessibleNode field = find(R::kEditField, "Your name");
    access->select(field.element, AccessibleAccess::SelectFlag::TakeFocus);
    // A field answers "focused" where links, buttons and check boxes answer "clicked".
    EXPECT_EQ(act(field.element), "focused");
    EXPECT_TRUE(waitFor([&] { return AccessibleAccess::hasState(refreshed(field).state, R::State::kFocused); }));
    // The web view passes its keyboard focus to its focus proxy, so that is the widget to compare
    // with, not the view itself.
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == view()->focusProxy(); }));
    EXPECT_EQ(refreshed(field).value, "Ann");   // no key reached it
    EXPECT_EQ(server.requestCount("/next.html"), 0);
}

TEST_F(AccessibleDefaultActionTest, SelectWithFocusMovesTheFocusOntoTheElement)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    const AccessibleNode link = find(R::kLink, "Next page");
    access->select(link.element, AccessibleAccess::SelectFlag::TakeFocus);
    EXPECT_TRUE(waitFor([&] { return AccessibleAccess::hasState(refreshed(link).state, R::State::kFocused); }));
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == view()->focusProxy(); }));
    // Taking the focus must not follow the link: the request count stays at zero.
    EXPECT_EQ(server.requestCount("/next.html"), 0);
    // Any other flag does nothing.
    access->select(find(R::kEditField, "Your name").element, AccessibleAccess::SelectFlag::TakeSelection);
    // The condition is never true, so this only runs events for 200 ms, giving a wrong focus
    // change the time to show before the check below.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(AccessibleAccess::hasState(refreshed(link).state, R::State::kFocused));
}

TEST_F(AccessibleDefaultActionTest, LinkInAFrameIsFollowedInTheFrame)
{
    ASSERT_TRUE(load("/framed.html", "Framed"));
    AccessibleNode link;
    ASSERT_TRUE(waitFor([&] {
        // The roots are read again at each try, because the frame's document may join the tree
        // later than the page around it.
        const auto r = roots();
        for (const AccessibleNode& root : r) {
            // The link is looked for below each root in turn. A failed find leaves a null element,
            // so the loop goes on to the next root, and the last result stays in the outer
            // variable for the action.
            link = find(root, [](const AccessibleNode& e) { return e.role == R::kLink && e.name == "Inner link"; });
            if (!link.element.isNull())
                return true;
        }
        return false;
    }));
    EXPECT_EQ(act(link.element), "clicked");
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/inner-next.html") == 1; }));
    // The outer page is still there, so the navigation took place inside the frame.
    EXPECT_EQ(title(), "Framed");
}

TEST_F(AccessibleDefaultActionTest, NothingIsPressedWhereThePageMovedTheFocusOrThatIsOff)
{
    ASSERT_TRUE(load("/trap.html", "Trap"));
    const AccessibleNode bait = find(QAccessible::CheckBox, "Bait");
    // The page moved the focus on to its own button at once.
    EXPECT_EQ(act(bait.element), "moved");
    // Waiting until the button is seen focused proves that the page's handler has run. Only then
    // does an unchanged title mean that nothing was pressed.
    EXPECT_TRUE(waitFor([&] {
        return AccessibleAccess::hasState(find(QAccessible::Button, "Trap").state, R::State::kFocused);
    }));
    EXPECT_EQ(title(), "Trap");
    // The bait itself must not be toggled either: once the focus has moved on, the action ends
    // without a click on any element.
    EXPECT_FALSE(AccessibleAccess::hasState(refreshed(bait).state, R::State::kChecked));

    // A disabled button is not acted on.
    EXPECT_EQ(act(find(QAccessible::Button, "Off").element), "disabled");
    // The disabled button's handler would have set the title to "disabled pressed".
    EXPECT_EQ(title(), "Trap");
}

TEST_F(AccessibleDefaultActionTest, ThePagesOwnClickAndFocusAreNotTheOnesCalled)
{
    ASSERT_TRUE(load("/rigged.html", "Rigged"));
    EXPECT_EQ(act(find(QAccessible::Button, "Press me").element), "clicked");
    // Only the button's own handler sets "pressed". Had the page's replacements been called, the
    // title would read "rigged click" or "rigged focus", and it is printed on failure to show
    // which.
    EXPECT_TRUE(waitFor([&] { return title() == "pressed"; })) << title().toStdString();
}

// A web page's link to a file on this computer stays refused as the engine
// refuses it from the page itself.
TEST_F(AccessibleDefaultActionTest, ALinkToALocalFileIsNotFollowed)
{
    server.route("/local.html", TestHttpServer::htmlPage("Local", "<a href='file:///etc/hostname'>Local file</a>"));
    ASSERT_TRUE(load("/local.html", "Local"));
    // The answer speaks of the click, not of what came of it, so "clicked" is expected even though
    // the navigation is refused.
    EXPECT_EQ(act(find(R::kLink, "Local file").element), "clicked");
    // Runs events for half a second, so that a navigation that did start would have changed the
    // address by the check below.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(browser->locationUrl(), server.url("/local.html").toString());
}

TEST_F(AccessibleDefaultActionTest, ActionOnAnElementThatDiedIsDropped)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    // Read from the first page and kept on purpose across the next load, so that the action gets
    // an element whose page is gone.
    const AccessibleNode button = find(QAccessible::Button, "Press me");
    ASSERT_TRUE(load("/next.html", "Next"));
    // The exact answer is left open; what matters is that the action does not claim a click.
    EXPECT_NE(act(button.element), "clicked");
    EXPECT_FALSE(alive(button.element));
    // The old button's handler would have set the title to "pressed"; the new page's own title
    // shows that the action reached neither page.
    EXPECT_EQ(title(), "Next");
}

} // namespace
