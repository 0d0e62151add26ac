// Accessibility items over a real page: labels, tags, lazy children, the
// invisible filter and the refusals of a side-bar item.
#include "AccessibleFixture.h"
#include "sidebar/AccessibleItem.h"

#include <QStringList>

using accessiblefixture::AccessiblePage;
namespace A = AccessibleAccess;
namespace R = AccessibleRoles;

namespace {

class AccessibleItemTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a page
        // that didn't load.
        ASSERT_TRUE(load("/elements.html", "Elements"));
    }

    // Every item below `item`, depth first, its children read as the tree
    // reads them at expansion.
    static void collect(const TreeItemPtr& item, std::vector<std::shared_ptr<AccessibleItem>>& out)
    {
        if (!item->hasChildren())
            return;
        for (const TreeItemPtr& child : item->children()) {
            // The cast is unchecked and relies on the children of an AccessibleItem being
            // AccessibleItems themselves.
            out.push_back(std::static_pointer_cast<AccessibleItem>(child));
            collect(child, out);
        }
    }
    // Returns the root first and then all it opens into, in reading order. The address book must
    // be filled before the root is made, because an unnamed link takes its label from it.
    std::vector<std::shared_ptr<AccessibleItem>> everything(bool showInvisible)
    {
        auto context = std::make_shared<AccessibleItemContext>();
        context->links = LinkAddressBook(linksOfTop(), snapshot());
        auto root = std::make_shared<AccessibleItem>(top(), context, showInvisible);
        std::vector<std::shared_ptr<AccessibleItem>> out{root};
        collect(root, out);
        return out;
    }
    std::vector<LinkAddressBook::DocumentLinks> linksOfTop()
    {
        AccessibleTreeScan scan(top());
        // advance() works in steps and returns true when the scan is finished; the links are read
        // after that, so the list is complete.
        while (!scan.advance(1'000'000'000)) {}
        return scan.documentLinks();
    }
    static QStringList labels(const std::vector<std::shared_ptr<AccessibleItem>>& items)
    {
        QStringList out;
        for (const auto& item : items)
            out << item->label();
        return out;
    }
};

TEST_F(AccessibleItemTest, LabelsNameTheElementsAsTheyAreSpoken)
{
    const QStringList all = labels(everything(true));
    // The link around the picture has no name, so its absolute address, as the test server gives
    // it, is expected in the label.
    const QString picture = server.url("/picture.html").toString();
    const QStringList expected = {
        "Elements document",
        "Welcome heading", "Welcome",           // named page text: the text alone
        "paragraph", "First paragraph.",
        "paragraph", "Second paragraph.",
        "Next page link", "Next page",
        "link, " + picture, "graphic",          // an unnamed link: its address
        "Press me push button",
        "Agree check box",
        "Your name editable text",
        "Secret editable text",
        "Colour combo box",
    };
    // In this order (other nodes may come between).
    int from = 0;
    // Each search starts after the previous match, so the two "paragraph" entries must be two
    // different nodes. indexOf compares whole strings, which keeps "Welcome" from matching
    // "Welcome heading". The assertion ends the loop at a missing label, before a -1 could set the
    // search back to the start.
    for (const QString& label : expected) {
        const int at = all.indexOf(label, from);
        ASSERT_GE(at, 0) << label.toStdString() << " in " << all.join(" | ").toStdString();
        from = at + 1;
    }
    EXPECT_TRUE(all.contains("Settings dialog"));
}

// labelFor is given its three values directly, so these rules need no page and no fixture.
TEST(AccessibleItemLabels, LabelRules)
{
    struct Case {
        QString name;
        int role;
        QString value;
        QString label;
    };
    // The value stands in for a missing name on links and page text, after the role word and a
    // comma, even when it is empty: "text, ". A button ignores it and reads "push button". With a
    // name, the role word follows, as in "Go push button", except on page text, which is its name
    // alone.
    const Case cases[] = {
        {"", R::kLink, "http://a.example/", "link, http://a.example/"},
        {"", R::kPageText, "", "text, "},
        {"", QAccessible::Button, "ignored", "push button"},
        {"", R::kGraphic, "", "graphic"},
        {"Go", QAccessible::Button, "", "Go push button"},
        {"Name", R::kEditField, "Ann", "Name editable text"},
        {"Some words", R::kPageText, "Some words", "Some words"},
        {"1. ", R::kPageText, "1. ", "1. "},     // kept as it is: search results are found by it
        {"", R::kNone, "", "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessibleItem::labelFor(c.name, c.role, c.value), c.label) << c.label.toStdString();
}

TEST_F(AccessibleItemTest, TagsIconAndChildrenFlag)
{
    const auto items = everything(true);
    // Finds the first item with exactly this label, and gives a null pointer if there is none.
    const auto byLabel = [&](const QString& label) {
        for (const auto& item : items)
            if (item->label() == label)
                return item;
        return std::shared_ptr<AccessibleItem>();
    };
    ASSERT_TRUE(byLabel("Your name editable text"));
    // What the tag holds depends on the role: the content for an edit field, the absolute address
    // for a link, the words for page text, and nothing for the document.
    EXPECT_EQ(byLabel("Your name editable text")->itemData(), "Ann");
    EXPECT_EQ(byLabel("Secret editable text")->itemData(), "");
    EXPECT_EQ(byLabel("Next page link")->itemData(), server.url("/next.html").toString());
    EXPECT_EQ(byLabel("Welcome")->itemData(), "Welcome");
    EXPECT_EQ(byLabel("Elements document")->itemData(), "");
    for (const auto& item : items) {
        EXPECT_EQ(item->iconIndex(), 1);
        // The flag has to agree with the engine's child count for every item, since the tree
        // relies on it to decide whether a node can be opened.
        EXPECT_EQ(item->hasChildren(), A::childCount(item->element()) != 0);
        EXPECT_EQ(item->role(), A::role(item->element()));
    }
    EXPECT_FALSE(byLabel("Welcome")->hasChildren());
    EXPECT_TRUE(byLabel("Welcome")->children().empty());
}

TEST_F(AccessibleItemTest, InvisibleChildrenOnlyWhereShown)
{
    // The closed list of the combo box is invisible: roots show it, and
    // their children inherit that.
    const QStringList shown = labels(everything(true));
    // The same page is read again with a root that leaves invisible elements out. The combo box
    // itself must survive; just its closed popup and what lies in it disappear.
    const QStringList hidden = labels(everything(false));
    EXPECT_TRUE(shown.contains("popup menu"));
    EXPECT_TRUE(shown.contains("Red menu item"));
    EXPECT_FALSE(hidden.contains("popup menu"));
    EXPECT_FALSE(hidden.contains("Red menu item"));
    EXPECT_TRUE(hidden.contains("Colour combo box"));
    for (const auto& item : everything(true))
        EXPECT_TRUE(item->showInvisible());
}

TEST_F(AccessibleItemTest, AHiddenLinkDoesNotShiftTheAddressesOfTheOthers)
{
    // The hidden link is the first of four in the page but has no node in the accessible tree.
    // Paired by position alone, the picture link, second in the tree, would get the second
    // address, first.html. It is the one link without a name, so its label shows which address it
    // was given.
    server.route("/hidden.html", TestHttpServer::htmlPage("Hidden", R"html(
<a href="/hidden-target.html" style="display:none">Hidden</a>
<a href="/first.html">First</a>
<a href="/second.html"><img src="/missing.png" width="10" height="10"></a>
<a href="/third.html">Third</a>)html"));
    ASSERT_TRUE(load("/hidden.html", "Hidden"));
    QStringList all = labels(everything(true));
    EXPECT_TRUE(all.contains("link, " + server.url("/second.html").toString()))
        << all.join(" | ").toStdString();
    EXPECT_FALSE(all.join(" ").contains("hidden-target"));
}

TEST_F(AccessibleItemTest, RenameAndDeleteAreRefused)
{
    // Built from the element alone, without an address book: the label of a document doesn't need
    // one.
    AccessibleItem item(top());
    const auto rename = item.rename("Other");
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->number, 999);
    // A refused rename carries the number but empty texts, while a refused delete fills in both
    // source and description.
    EXPECT_EQ(rename->source, "");
    EXPECT_EQ(rename->description, "");
    const auto remove = item.remove();
    ASSERT_TRUE(remove.has_value());
    EXPECT_EQ(remove->number, 999);
    EXPECT_EQ(remove->source, "TreeItem");
    EXPECT_EQ(remove->description, "Unable to delete this object");
    EXPECT_EQ(item.label(), "Elements document");
}

TEST_F(AccessibleItemTest, ItemsHeldAcrossAPageChangeReadEmptyAndNeverCrash)
{
    auto root = std::make_shared<AccessibleItem>(top(), nullptr, true);
    // The children must be taken before the next load, so that they hold elements of a page that
    // is then gone.
    const TreeItemList level1 = root->children();
    ASSERT_FALSE(level1.empty());
    ASSERT_TRUE(load("/next.html", "Next"));

    // What was read stays as read; what is read now is empty.
    EXPECT_EQ(root->label(), "Elements document");
    for (const TreeItemPtr& item : level1) {
        auto accessible = std::static_pointer_cast<AccessibleItem>(item);
        EXPECT_FALSE(A::isAlive(accessible->element()));
        EXPECT_TRUE(item->children().empty());
        // Nothing is expected of this call on a dead element except that it returns.
        A::doDefaultAction(accessible->element());
    }
    // An item made now from a dead element reads as an unknown leaf.
    AccessibleItem dead(std::static_pointer_cast<AccessibleItem>(level1.front())->element());
    EXPECT_EQ(dead.label(), "unknown");
    EXPECT_EQ(dead.itemData(), "");
    EXPECT_FALSE(dead.hasChildren());
    EXPECT_FALSE(dead.state().has_value());
    // top() is asked again after the load and gives the new page's document, unlike the items kept
    // from before.
    EXPECT_EQ(A::name(top()), "Next");
}

} // namespace
