// The page's structure as tree items, from a page snapshot: the document's
// four groups with their counts, their members' labels and tags, frames
// opening into their own documents, forms into their elements.
#include "../SidebarFixtures.h"
#include "sidebar/LazyTree.h"
#include "sidebar/structure/PageStructureItem.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Kind = PageStructureItem::Kind;

// Serves for links and anchors alike; a test decides which one it is by the list it appends the
// element to.
ElementInfo linkTo(const QString& text, const QString& href, const QString& name = {})
{
    ElementInfo e;
    e.typeName = QStringLiteral("HTMLAnchorElement");
    e.innerText = text;
    e.href = href;
    e.name = name;
    return e;
}

ElementInfo field(const QString& name, const QString& innerText)
{
    ElementInfo e;
    e.typeName = QStringLiteral("HTMLInputElement");
    e.name = name;
    e.innerText = innerText;
    return e;
}

// The title and nameProp are set separately because the label prefers nameProp and falls back to
// the title when it is empty. The shared pointer lets a snapshot be a page here and a frame's
// document in another test.
std::shared_ptr<DocumentSnapshot> document(const QString& title, const QString& nameProp)
{
    auto d = std::make_shared<DocumentSnapshot>();
    d->valid = true;
    d->title = title;
    d->nameProp = nameProp;
    return d;
}

// children() hands out the base type, which has to be cast down before kind() can be asked. The
// result is null if the item is of another class.
std::shared_ptr<PageStructureItem> asPart(const TreeItemPtr& item)
{
    return std::dynamic_pointer_cast<PageStructureItem>(item);
}

} // namespace

TEST(PageStructureItem, DocumentOpensIntoItsFourGroupsWithCounts)
{
    auto page = document("Title", "");
    // Twelve links give a two-digit count and let the last index, 11, be checked as well as the
    // first.
    for (int i = 0; i < 12; ++i)
        page->links << linkTo(QStringLiteral("Link %1").arg(i), QStringLiteral("http://h/%1").arg(i));
    page->anchors << linkTo("Top", "", "top");
    FormInfo form;
    form.elements << field("q", "");
    page->forms << form;

    auto root = PageStructureItem::forDocument(page);
    EXPECT_EQ(root->label(), "Title") << "the title when the name is empty";
    EXPECT_EQ(root->kind(), Kind::Document);
    EXPECT_EQ(root->iconIndex(), 1);
    EXPECT_TRUE(root->hasChildren());
    EXPECT_TRUE(root->itemData().isEmpty());

    // The order Links, Frames, Anchors, Forms is a contract for the other tests too, which reach
    // the groups by index 0 to 3.
    const TreeItemList groups = root->children();
    EXPECT_EQ(labels(groups), (QStringList{"Links 12", "Frames 0", "Anchors 1", "Forms 1"}));
    // Frames is the one group without members here, so it alone must offer nothing to expand.
    const QList<bool> expandable{true, false, true, true};
    // Groups take the even pictures and a member takes its group's number plus one: links 2 and 3,
    // frames 4 and 5, anchors 6 and 7, forms 8 and 9. The document has 1 and a form's element 10.
    const QList<int> images{2, 4, 6, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(groups.at(i)->hasChildren(), expandable.at(i)) << i;
        EXPECT_EQ(groups.at(i)->iconIndex(), images.at(i)) << i;
        EXPECT_TRUE(groups.at(i)->itemData().isEmpty());
    }
    EXPECT_TRUE(groups.at(1)->children().empty());

    const TreeItemList links = groups.at(0)->children();
    ASSERT_EQ(links.size(), 12u);
    EXPECT_EQ(links.at(0)->label(), "Link 0");
    EXPECT_EQ(links.at(11)->label(), "Link 11");
    EXPECT_EQ(links.at(3)->itemData(), "http://h/3");
    EXPECT_EQ(links.at(3)->iconIndex(), 3);
    EXPECT_FALSE(links.at(3)->hasChildren());
    EXPECT_TRUE(links.at(3)->children().empty());

    // The name wins over the title when the document has one.
    EXPECT_EQ(PageStructureItem::forDocument(document("Title", "Name"))->label(), "Name");
}

TEST(PageStructureItem, MembersAreLabelledFromTextAddressAndName)
{
    auto page = document("T", "T");
    // The second link has no text, so its address serves as the label and stays the tag as well.
    page->links << linkTo("Text", "http://a/") << linkTo("", "http://image/");
    page->anchors << linkTo("Anchor text", "http://b/", "n1") << linkTo("", "http://c/", "n2")
                  << linkTo("", "", "only name") << linkTo("", "", "");
    const TreeItemList groups = PageStructureItem::forDocument(page)->children();
    const TreeItemList links = groups.at(0)->children();
    EXPECT_EQ(labels(links), (QStringList{"Text", "http://image/"}));
    EXPECT_EQ(links.at(1)->itemData(), "http://image/");
    const TreeItemList anchors = groups.at(2)->children();
    EXPECT_EQ(labels(anchors), (QStringList{"Anchor text", "http://c/", "only name", ""}));
    EXPECT_EQ(anchors.at(0)->itemData(), "http://b/");
    EXPECT_EQ(asPart(anchors.at(0))->kind(), Kind::Anchor);
    EXPECT_EQ(anchors.at(0)->iconIndex(), 7);
}

TEST(PageStructureItem, FormsShowContentsAndTheirElementsByNameAndText)
{
    auto page = document("T", "T");
    FormInfo named;
    named.name = "search";
    // The four fields cover the combinations of name and text: name alone, both, neither, and text
    // alone.
    named.elements << field("q", "") << field("b", "Search") << field("", "")
                   << field("", "Only text");
    ElementInfo withAddress = field("go", "");
    withAddress.href = "http://form/";
    named.elements << withAddress;
    page->forms << named << FormInfo{};

    const TreeItemList forms = PageStructureItem::forDocument(page)->children().at(3)->children();
    ASSERT_EQ(forms.size(), 2u);
    // The form named "search" and the unnamed one get the same label, so a form's name doesn't
    // show in the tree.
    EXPECT_EQ(labels(forms), (QStringList{"Contents", "Contents"}));
    EXPECT_TRUE(forms.at(0)->hasChildren());
    EXPECT_FALSE(forms.at(1)->hasChildren()) << "a form without elements";
    EXPECT_EQ(forms.at(0)->iconIndex(), 9);
    const TreeItemList elements = forms.at(0)->children();
    // Each non-empty part brings its own " - " in front: "b" and "Search" give " - b - Search",
    // and an element with neither gives an empty label, not a lone dash. The address of the last
    // element is absent from its label and appears just as its tag.
    EXPECT_EQ(labels(elements),
              (QStringList{" - q", " - b - Search", "", " - Only text", " - go"}));
    EXPECT_EQ(elements.at(4)->itemData(), "http://form/");
    EXPECT_EQ(elements.at(0)->iconIndex(), 10);
    EXPECT_FALSE(elements.at(0)->hasChildren());
}

TEST(PageStructureItem, FramesOpenIntoTheirDocumentsAndAForeignFrameIsAnEmptyLeaf)
{
    auto page = document("Top", "Top");
    auto inner = document("Inner title", "");
    inner->links << linkTo("Inner link", "http://inner/");
    FrameInfo same;
    same.document = inner;
    // The foreign frame has a location but its document pointer stays null. That pointer decides
    // whether the frame can open; the location is expected neither in the label nor in the tag.
    FrameInfo foreign;
    foreign.location = "http://other/";
    page->frames << same << foreign;

    const TreeItemList groups = PageStructureItem::forDocument(page)->children();
    EXPECT_EQ(groups.at(1)->label(), "Frames 2");
    const TreeItemList frames = groups.at(1)->children();
    ASSERT_EQ(frames.size(), 2u);
    // The frame item stands for the inner document itself: it takes that document's title, since
    // its name is empty, and opens straight into the four groups with no document node between.
    // Its picture is 5, the frame's, and not the 1 of a page's root.
    EXPECT_EQ(frames.at(0)->label(), "Inner title");
    EXPECT_TRUE(frames.at(0)->hasChildren());
    EXPECT_EQ(frames.at(0)->iconIndex(), 5);
    const TreeItemList innerGroups = frames.at(0)->children();
    EXPECT_EQ(labels(innerGroups), (QStringList{"Links 1", "Frames 0", "Anchors 0", "Forms 0"}));
    EXPECT_EQ(innerGroups.at(0)->children().at(0)->itemData(), "http://inner/");

    EXPECT_EQ(frames.at(1)->label(), "");
    EXPECT_FALSE(frames.at(1)->hasChildren());
    EXPECT_TRUE(frames.at(1)->children().empty());
    EXPECT_TRUE(frames.at(1)->itemData().isEmpty());
}

TEST(PageStructureItem, MoreThan32768MembersAreAllListed)
{
    auto page = document("Many", "Many");
    // A signed 16-bit count ends at 32767 and would turn 40000 into -25536, so both the count in
    // the label and the last member are checked.
    for (int i = 0; i < 40000; ++i)
        page->links << linkTo(QString::number(i), QStringLiteral("http://h/%1").arg(i));
    const TreeItemPtr links = PageStructureItem::forDocument(page)->children().at(0);
    EXPECT_EQ(links->label(), "Links 40000");
    const TreeItemList members = links->children();
    ASSERT_EQ(members.size(), 40000u);
    EXPECT_EQ(members.back()->label(), "39999");
}

TEST(PageStructureItem, ItemsKeepThePageAliveAndRefuseRenameAndDelete)
{
    TreeItemPtr linkItem;
    {
        auto page = document("T", "T");
        page->links << linkTo("Kept", "http://kept/");
        // The root and the group are temporaries that go at the end of this statement, and the
        // local page pointer goes with the block. After that the link item has to hold whatever it
        // reads from.
        linkItem = PageStructureItem::forDocument(page)->children().at(0)->children().at(0);
    }
    EXPECT_EQ(linkItem->label(), "Kept");
    EXPECT_EQ(linkItem->itemData(), "http://kept/");
    // remove() and rename() return an optional that holds the refusal, so a value means that
    // nothing was done.
    const auto refusal = linkItem->remove();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->number, 999);
    EXPECT_EQ(refusal->source, "TreeItem");
    EXPECT_EQ(refusal->description, "Unable to delete this object");
    EXPECT_TRUE(linkItem->rename("Other").has_value());
    EXPECT_EQ(linkItem->label(), "Kept");
}

TEST(PageStructureItem, InALazyTreeTheRootHasNoTagAndGroupsAreMadeAtExpansion)
{
    auto page = document("Page", "Page");
    page->links << linkTo("One", "http://one/") << linkTo("Two", "http://two/");
    QTreeWidget widget;
    // The LazyTree works on the widget by reference and is declared after it, so it is destroyed
    // first.
    LazyTree tree(widget);
    tree.setRoot(PageStructureItem::forDocument(page));
    QTreeWidgetItem* root = widget.topLevelItem(0);
    EXPECT_TRUE(root->data(0, LazyTree::kTagRole).toString().isEmpty());
    // Expanding an item is what makes its children. The same step is repeated on the Links group
    // below, whose two members aren't there until then.
    root->setExpanded(true);
    ASSERT_EQ(root->childCount(), 4);
    QTreeWidgetItem* links = root->child(0);
    // Before its expansion the group is recognised through isUnexpanded, not by its child count,
    // while an empty group has no child at all.
    EXPECT_TRUE(LazyTree::isUnexpanded(links));
    EXPECT_EQ(root->child(1)->childCount(), 0) << "Frames 0 shows no expand sign";
    links->setExpanded(true);
    ASSERT_EQ(links->childCount(), 2);
    EXPECT_EQ(links->child(1)->text(0), "Two");
    EXPECT_EQ(links->child(1)->data(0, LazyTree::kTagRole).toString(), "http://two/");
}
