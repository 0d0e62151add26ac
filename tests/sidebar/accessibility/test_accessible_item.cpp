// Accessibility items over a real page: labels, tags, children that come
// when asked, the invisible filter and the refusals of a side-bar item.
#include "AccessibleFixture.h"
#include "sidebar/accessibility/AccessibleItem.h"

#include <QStringList>

using accessiblefixture::AccessiblePage;
namespace R = AccessibleRoles;

namespace {

// Loads the elements page before each test and offers helpers that walk the items as the tree
// would, through requestChildren, so each label and tag is checked after passing through the
// item's own reading of its children.
class AccessibleItemTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        ASSERT_TRUE(load("/elements.html", "Elements"));
    }

    std::shared_ptr<AccessibleItemContext> context()
    {
        // Each call makes a new context, so two walks in one test start from roots that do not
        // share one.
        return std::make_shared<AccessibleItemContext>(*access);
    }

    // The item's children as the tree asks for them, waited for.
    static TreeItemList childrenOf(const TreeItemPtr& item)
    {
        // An optional keeps "no answer yet" apart from an answer with an empty list, which is a
        // valid one.
        std::optional<TreeItemList> out;
        // The callback may run during this call or later from the event loop; the wait below
        // covers both.
        item->requestChildren([&](TreeItemList c) { out = std::move(c); });
        waitFor([&] { return out.has_value(); }, 15000);
        return out.value_or(TreeItemList{});
    }
    // Every item below `item`, depth first.
    static void collect(const TreeItemPtr& item, std::vector<std::shared_ptr<AccessibleItem>>& out)
    {
        // Leaves end the recursion here without a request for children.
        if (!item->hasChildren())
            return;
        for (const TreeItemPtr& child : childrenOf(item)) {
            // The cast is unchecked and relies on accessibility items having only accessibility
            // items below them.
            out.push_back(std::static_pointer_cast<AccessibleItem>(child));
            // Added before its own children, so the list has each parent directly ahead of what
            // lies below it, and labels can be checked in reading order.
            collect(child, out);
        }
    }
    std::vector<std::shared_ptr<AccessibleItem>> everything(bool showInvisible)
    {
        auto root = std::make_shared<AccessibleItem>(top(), context(), showInvisible);
        // The list starts with the root itself, which collect() does not add.
        std::vector<std::shared_ptr<AccessibleItem>> out{root};
        collect(root, out);
        return out;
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
    // Each search starts just behind the last match, so repeated labels have to occur repeatedly:
    // if the first "paragraph" is at 4, "First paragraph." is looked for from 5, and the second
    // "paragraph" only after that text.
    for (const QString& label : expected) {
        const int at = all.indexOf(label, from);
        ASSERT_GE(at, 0) << label.toStdString() << " in " << all.join(" | ").toStdString();
        from = at + 1;
    }
    EXPECT_TRUE(all.contains("Settings dialog"));
}

// Needs no fixture: labelFor is called without an item, on plain values, so these rules are
// checked without a page.
TEST(AccessibleItemLabels, LabelRules)
{
    struct Case {
        QString name;
        int role;
        QString value;
        QString label;
    };
    // As the cases have it, a name is followed by the role's words, except for page text, which
    // stands alone. Without a name a link adds its value after a comma, while a button leaves its
    // value out.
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
    // Gives the first item whose label matches exactly, so "Welcome" does not find "Welcome
    // heading". With no match the pointer is null, which is why some lookups are asserted before
    // they are used.
    const auto byLabel = [&](const QString& label) {
        for (const auto& item : items)
            if (item->label() == label)
                return item;
        return std::shared_ptr<AccessibleItem>();
    };
    ASSERT_TRUE(byLabel("Your name editable text"));
    EXPECT_EQ(byLabel("Your name editable text")->itemData(), "Ann");
    // A password field gives no value at all; the protected state below is what tells it from a
    // field that is merely empty.
    EXPECT_EQ(byLabel("Secret editable text")->itemData(), "");
    EXPECT_TRUE(AccessibleAccess::hasState(byLabel("Secret editable text")->state(), R::State::kProtected));
    // The tag holds the full address, server included.
    EXPECT_EQ(byLabel("Next page link")->itemData(), server.url("/next.html").toString());
    EXPECT_EQ(byLabel("Welcome")->itemData(), "Welcome");
    EXPECT_EQ(byLabel("Elements document")->itemData(), "");
    for (const auto& item : items)
        EXPECT_EQ(item->iconIndex(), 1);
    // The leaves the platform shows as such have no children.
    for (const char* leaf : {"Welcome", "Press me push button", "Agree check box", "Your name editable text", "graphic"}) {
        // Asserted before the pointer is used, so that a missing label is reported by name instead
        // of ending in a null access.
        ASSERT_TRUE(byLabel(leaf)) << leaf;
        EXPECT_FALSE(byLabel(leaf)->hasChildren()) << leaf;
        EXPECT_TRUE(childrenOf(byLabel(leaf)).empty()) << leaf;
    }
    EXPECT_TRUE(byLabel("Welcome heading")->hasChildren());
}

TEST_F(AccessibleItemTest, InvisibleChildrenOnlyWhereShown)
{
    server.route("/invisible.html", TestHttpServer::htmlPage("Invisible", R"html(
<p>Shown</p><div hidden aria-labelledby="x"><p id="x">Kept out</p></div>
<select aria-label="Colour"><option>Red</option><option>Blue</option></select>)html"));
    ASSERT_TRUE(load("/invisible.html", "Invisible"));
    const auto shown = everything(true);
    // Both walks read the same loaded page and differ only in the flag, so any difference between
    // the lists comes from the filter.
    const auto hidden = everything(false);
    // Whatever the engine marks invisible is listed only where shown.
    int invisible = 0;
    for (const auto& item : shown) {
        // Items made further down must carry the root's flag, or the filter would change from one
        // level to the next.
        EXPECT_TRUE(item->showInvisible());
        if (AccessibleAccess::hasState(item->state(), R::State::kInvisible)) {
            ++invisible;
            // Compared by label, not by element, so an invisible item's label must not also belong
            // to a visible one on this page.
            EXPECT_FALSE(labels(hidden).contains(item->label())) << item->label().toStdString();
        }
    }
    // If the engine marked nothing invisible, the loop above would have checked nothing, so at
    // least one such item is required.
    EXPECT_GT(invisible, 0) << labels(shown).join(" | ").toStdString();
    // The filter must not take visible items away with the invisible ones.
    EXPECT_TRUE(labels(hidden).contains("Shown"));
    EXPECT_TRUE(labels(hidden).contains("Colour combo box"));
}

TEST_F(AccessibleItemTest, EachLinkCarriesItsOwnAddressWhateverIsHiddenBeforeIt)
{
    // The hidden link comes first in the source but has no item. Addresses matched to items by
    // mere position would slip by one here, and "First" would get the hidden link's address.
    server.route("/hidden.html", TestHttpServer::htmlPage("Hidden", R"html(
<base href="/sub/">
<a href="/hidden-target.html" style="display:none">Hidden</a>
<a href="first.html">First</a>
<a href="/second.html"><img src="/missing.png" width="10" height="10"></a>
<a href="  third.html  ">Third</a>)html"));
    ASSERT_TRUE(load("/hidden.html", "Hidden"));
    const auto items = everything(true);
    QStringList all = labels(items);
    EXPECT_TRUE(all.contains("link, " + server.url("/second.html").toString()))
        << all.join(" | ").toStdString();
    // The hidden link's address must not turn up in any label, not even that of the unnamed link.
    EXPECT_FALSE(all.join(" ").contains("hidden-target"));
    // Relative addresses are read against the page's base, as the page reads them.
    QStringList values;
    for (const auto& item : items)
        if (item->role() == R::kLink)
            values << item->itemData();
    // With the base /sub/, "first.html" becomes /sub/first.html, while "/second.html" starts at
    // the server's root and is left alone. The blanks around "third.html" are dropped. Comparing
    // the whole list also checks the order and that there are exactly three links.
    EXPECT_EQ(values, (QStringList{server.url("/sub/first.html").toString(), server.url("/second.html").toString(),
                                   server.url("/sub/third.html").toString()}));
}

TEST_F(AccessibleItemTest, RenameAndDeleteAreRefused)
{
    AccessibleItem item(top(), context());
    const auto rename = item.rename("Other");
    // A returned value is the refusal; an empty optional would mean that the rename went through.
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->number, 999);
    EXPECT_EQ(rename->source, "");
    EXPECT_EQ(rename->description, "");
    const auto remove = item.remove();
    ASSERT_TRUE(remove.has_value());
    EXPECT_EQ(remove->number, 999);
    // Unlike the refused rename, whose source and description are empty, the refused removal names
    // its source and gives a text.
    EXPECT_EQ(remove->source, "TreeItem");
    EXPECT_EQ(remove->description, "Unable to delete this object");
    // Neither refused call may have changed the item.
    EXPECT_EQ(item.label(), "Elements document");
}

TEST_F(AccessibleItemTest, ItemsHeldAcrossAPageChangeReadEmptyAndNeverCrash)
{
    auto root = std::make_shared<AccessibleItem>(top(), context(), true);
    // Read while the page is still there, so that these items hold elements which the next load
    // takes away.
    const TreeItemList level1 = childrenOf(root);
    ASSERT_FALSE(level1.empty());
    ASSERT_TRUE(load("/next.html", "Next"));

    // What was read stays as read; what is read now is empty.
    EXPECT_EQ(root->label(), "Elements document");
    for (const TreeItemPtr& item : level1) {
        auto accessible = std::static_pointer_cast<AccessibleItem>(item);
        EXPECT_FALSE(alive(accessible->element()));
        // An item may still say that it has children, since that was read earlier; asking for them
        // now must give an empty list.
        if (item->hasChildren())
            EXPECT_TRUE(childrenOf(item).empty()) << item->label().toStdString();
        EXPECT_NE(act(accessible->element()), "clicked");
    }
    // An element read as nothing makes an unknown leaf.
    AccessibleItem dead(AccessibleNode{}, context());
    EXPECT_EQ(dead.label(), "unknown");
    EXPECT_EQ(dead.itemData(), "");
    EXPECT_FALSE(dead.hasChildren());
    // The tree itself has moved on: a new reading gives the new page, though the old items still
    // exist.
    EXPECT_EQ(top().name, "Next");
    // The actions on the old elements included none that followed the picture link.
    EXPECT_EQ(server.requestCount("/picture.html"), 0);
}

// The tree's items outlive nothing: children asked for by an item whose
// tree went never arrive.
TEST_F(AccessibleItemTest, ChildrenOfATreeThatWentNeverArrive)
{
    bool delivered = false;
    const AccessibleNode heading = find(QAccessible::Heading, "Welcome");
    // Both conditions matter: the heading must have children, and they must not have been read
    // along with it, or the answer could be ready at once and there would be nothing left to drop.
    ASSERT_TRUE(heading.hasChildren);
    ASSERT_FALSE(heading.children.has_value());
    {
        // The item alone is given this context, and both are let go at the end of the block, while
        // the answer is still on its way.
        auto item = std::make_shared<AccessibleItem>(heading, context(), true);
        item->requestChildren([&](TreeItemList) { delivered = true; });
        // Children not read with it come later.
        EXPECT_FALSE(delivered);
    }
    // Runs events for 300 ms, the time in which a late answer would be delivered.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(delivered);
}

} // namespace
