// The access layer over the engine's tree: what a node reads as, from the
// engine's properties to the side bar's role numbers and state bits, and
// the reads on a real page.
#include "AccessibleFixture.h"

#include <QJsonDocument>

using accessiblefixture::AccessiblePage;
namespace R = AccessibleRoles;

namespace {

AccessibleNode nodeOf(const char* json)
{
    return AccessibleNode::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(AccessibleNodeTest, EngineNodesReadAsThePlatformShowsThem)
{
    struct Case {
        const char* json;
        int role;
        const char* name;
        const char* value;
        quint32 state;
        bool hasChildren;
    };
    using namespace R::State;
    const Case cases[] = {
        {R"({"i":"1","f":"F","r":"RootWebArea","n":"Title","s":{"focusable":true},"c":true})",
         QAccessible::WebDocument, "Title", "", kFocusable, true},
        {R"({"i":"2","f":"F","b":7,"r":"link","n":"Go","a":"http://x/","s":{"focusable":true}})",
         R::kLink, "Go", "http://x/", kFocusable, false},
        // Page text has its text as its value.
        {R"({"i":"3","f":"F","r":"StaticText","n":"Words"})", R::kPageText, "Words", "Words", 0, false},
        {R"({"i":"4","f":"F","r":"textbox","n":"Name","v":"Ann","s":{"focused":true,"readonly":true}})",
         R::kEditField, "Name", "Ann", kFocused | kReadOnly, false},
        // A password field's value is never read.
        {R"({"i":"5","f":"F","r":"textbox","n":"Secret","v":"\u2022\u2022\u2022"})", R::kEditField, "Secret", "",
         kProtected, false},
        {R"({"i":"6","f":"F","r":"checkbox","n":"Agree","s":{"checked":"true","disabled":true}})",
         QAccessible::CheckBox, "Agree", "", kChecked | kUnavailable, false},
        {R"({"i":"7","f":"F","r":"checkbox","s":{"checked":"mixed"}})", QAccessible::CheckBox, "", "", kMixed, false},
        {R"({"i":"8","f":"F","r":"button","s":{"expanded":false,"hasPopup":"menu","pressed":"true"}})",
         QAccessible::Button, "", "", kCollapsed | kHasPopup | kPressed, false},
        {R"({"i":"9","f":"F","r":"combobox","s":{"expanded":true}})", QAccessible::ComboBox, "", "", kExpanded, false},
        {R"({"i":"10","f":"F","r":"img","n":"Logo"})", R::kGraphic, "Logo", "", 0, false},
        {R"({"i":"11","f":"F","r":"dialog","s":{"hidden":true,"busy":true}})", R::kDialog, "", "", kInvisible | kBusy, false},
        {R"({"i":"12","f":"F","r":"SomethingNew"})", R::kNone, "", "", 0, false},
    };
    for (const Case& c : cases) {
        const AccessibleNode node = nodeOf(c.json);
        EXPECT_FALSE(node.element.isNull()) << c.json;
        EXPECT_EQ(node.role, c.role) << c.json;
        EXPECT_EQ(node.name, QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(node.value, QString::fromUtf8(c.value)) << c.json;
        EXPECT_EQ(node.state, std::optional<quint32>(c.state)) << c.json;
        EXPECT_EQ(node.hasChildren, c.hasChildren) << c.json;
    }
    // The ids name the element: its node, its frame and its page node.
    const AccessibleNode link = nodeOf(R"({"i":"2","f":"F","b":7,"r":"link"})");
    EXPECT_EQ(link.element, (AccessibleElement{"F", "2", 7}));
    // No id: no element.
    EXPECT_TRUE(nodeOf(R"({"r":"link","n":"x"})").element.isNull());
    // Children read with a node come with it; one without an id is left out.
    const AccessibleNode parent = nodeOf(R"({"i":"1","f":"F","r":"list","k":[{"i":"2","r":"listitem"},{"r":"x"}]})");
    ASSERT_TRUE(parent.children.has_value());
    EXPECT_EQ(parent.children->size(), 1u);
    EXPECT_TRUE(parent.hasChildren);
    // Read children say for sure: none read, none there.
    EXPECT_FALSE(nodeOf(R"({"i":"1","f":"F","r":"list","c":true,"k":[]})").hasChildren);
}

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
        EXPECT_EQ(AccessibleAccess::roleText(c.role), QString::fromLatin1(c.text)) << c.role;

    EXPECT_EQ(R::fromEngine("link"), 30);
    EXPECT_EQ(R::fromEngine("img"), 40);
    EXPECT_EQ(R::fromEngine("dialog"), 18);
    EXPECT_EQ(R::fromEngine("StaticText"), 42);
    EXPECT_EQ(R::fromEngine("textbox"), R::kEditField);
    EXPECT_EQ(R::fromEngine("searchbox"), R::kEditField);
    EXPECT_EQ(R::fromEngine("RootWebArea"), QAccessible::WebDocument);
    EXPECT_EQ(R::fromEngine(""), R::kNone);
}

class AccessibleAccessTest : public AccessiblePage {};

TEST_F(AccessibleAccessTest, ADocumentAndItsFramesAreRootsInDocumentOrder)
{
    server.route("/frames.html", TestHttpServer::htmlPage(
        "Framed", "<p>Top text.</p><iframe src='/one.html'></iframe><iframe src='/two.html'></iframe>"));
    server.route("/one.html", TestHttpServer::htmlPage("One", "<p>First frame.</p>"));
    server.route("/two.html", TestHttpServer::htmlPage("Two", "<p>Second frame.</p>"));
    ASSERT_TRUE(load("/frames.html", "Framed"));
    std::vector<AccessibleNode> r;
    ASSERT_TRUE(waitFor([&] {
        r = roots(10);
        return r.size() == 3 && r[1].name == "One" && r[2].name == "Two";
    }, 15000));
    EXPECT_EQ(r[0].name, "Framed");
    // Each root comes with its children, the opened ones with theirs.
    for (const AccessibleNode& root : r) {
        ASSERT_TRUE(root.children.has_value());
        ASSERT_FALSE(root.children->empty());
        EXPECT_TRUE(root.children->front().children.has_value());
    }
    // The frame elements in the top document hold their frames' documents.
    int frames = 0;
    for (const AccessibleNode& child : *r[0].children) {
        if (child.role != QAccessible::WebDocument)
            continue;
        ++frames;
        const auto inside = kids(child);
        ASSERT_EQ(inside.size(), 1u);
        EXPECT_EQ(inside.front().name, frames == 1 ? "One" : "Two");
    }
    EXPECT_EQ(frames, 2);
    // Nothing read asks for a root's children when none were opened.
    for (const AccessibleNode& child : *roots(0).front().children)
        EXPECT_FALSE(child.children.has_value());
}

// A frame of another site (localhost against 127.0.0.1): its document is a
// root of its own, and the rest of the page's tree is read around it.
TEST_F(AccessibleAccessTest, AFrameOfAnotherSiteIsARootAndLeavesTheRestOfTheTree)
{
    server.route("/one.html", TestHttpServer::htmlPage("One", "<p>First frame.</p>"));
    server.route("/foreign.html", TestHttpServer::htmlPage("Foreign", QStringLiteral(
        "<p>Top text.</p><iframe src='%1'></iframe><a href='/one.html'>After</a>")
        .arg(server.url("/one.html", "localhost").toString())));
    ASSERT_TRUE(load("/foreign.html", "Foreign"));
    std::vector<AccessibleNode> r;
    waitFor([&] {
        r = roots(10);
        return r.size() == 2 && r[1].name == "One";
    }, 10000);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].name, "One");
    EXPECT_EQ(r.front().name, "Foreign");
    ASSERT_TRUE(r.front().children.has_value());
    QStringList names;
    for (const AccessibleNode& child : *r.front().children)
        names << child.name;
    EXPECT_TRUE(names.contains("After")) << names.join("|").toStdString();
}

TEST_F(AccessibleAccessTest, ElementsOfAReplacedPageReadAsGone)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    const AccessibleNode heading = find(QAccessible::Heading, "Welcome");
    ASSERT_FALSE(heading.element.isNull());
    EXPECT_TRUE(alive(heading.element));
    EXPECT_EQ(kids(heading).size(), 1u);
    browser->view()->page()->runJavaScript("document.body.innerHTML = '<p>Other words.</p>';");
    ASSERT_TRUE(waitFor([&] { return !alive(heading.element); }, 15000));
    EXPECT_FALSE(childrenOf(heading).has_value());
    EXPECT_EQ(act(heading.element), "gone");
    EXPECT_FALSE(alive(AccessibleElement{}));
}

} // namespace
