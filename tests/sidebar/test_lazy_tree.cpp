// The lazy tree over a real tree widget: the label cutter, loading a level
// at the first expansion only, the entries behind the nodes, the owner's
// signals for plain data, and the refused rename and delete.
#include "TreeFixtures.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "sidebar/LazyTree.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A label of length characters, "x" everywhere but spaces at the given
// positions (counted from 1).
QString labelWithSpaces(qsizetype length, std::initializer_list<qsizetype> spaces)
{
    QString s(length, QLatin1Char('x'));
    // Each position must lie between 1 and length, since p - 1 is used as an index.
    for (qsizetype p : spaces)
        s[p - 1] = QLatin1Char(' ');
    return s;
}

} // namespace

// A piece ends after the last space among its characters 100 to 125, or at 125 if there is none,
// and counting starts anew for the next piece. With spaces at 110 and 230 in 300 characters the
// first piece takes 110; the second space is then number 120 of the rest, which gives 120, and 70
// remain. A rest of up to 125 characters stays whole.
TEST(LabelPieces, CutsLongLabelsAtSpacesIntoPiecesOf100To125)
{
    struct Case {
        const char* name;
        QString label;
        // The expected size of each piece in order. An empty label still gives one piece, of
        // length 0.
        QList<qsizetype> pieceLengths;
    };
    const QList<Case> cases{
        {"empty", QString(), {0}},
        {"125 characters stay whole", labelWithSpaces(125, {}), {125}},
        {"126 characters without spaces", labelWithSpaces(126, {}), {125, 1}},
        {"spaces at 110 and 230", labelWithSpaces(300, {110, 230}), {110, 120, 70}},
        {"a space before 100 is no break", labelWithSpaces(200, {99}), {125, 75}},
        {"a space at 100 is", labelWithSpaces(200, {100}), {100, 100}},
        {"the last space of the window wins", labelWithSpaces(200, {101, 120, 126}), {120, 80}},
        {"a space at 126 belongs to the next window", labelWithSpaces(260, {126}), {125, 125, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pieces = LazyTree::labelPieces(c.label);
        QList<qsizetype> lengths;
        for (const QString& p : pieces)
            lengths << p.size();
        EXPECT_EQ(lengths, c.pieceLengths);
        // Every character once, in order.
        EXPECT_EQ(pieces.join(QString()), c.label);
    }
}

// At most 102 pieces are made, and 102 * 125 = 12750. The remaining 17250 characters are dropped,
// so joining the pieces gives back the label only up to that length.
TEST(LabelPieces, ThirtyThousandCharactersWithoutSpacesShowTheFirst12750)
{
    QString label;
    // The letters run through the alphabet so that a shifted or swapped piece shows in the
    // comparison: the second piece starts at index 125, and 125 % 26 = 21 makes that a "v", not an
    // "a".
    for (int i = 0; i < 30000; ++i)
        label += QChar(u'a' + i % 26);
    const QStringList pieces = LazyTree::labelPieces(label);
    ASSERT_EQ(pieces.size(), 102);
    for (const QString& p : pieces)
        EXPECT_EQ(p.size(), 125);
    EXPECT_EQ(pieces.join(QString()), label.left(12750));
    // Pieces at spaces end with their space: the next piece starts on a word.
    const QStringList words = LazyTree::labelPieces(labelWithSpaces(300, {110, 230}));
    EXPECT_TRUE(words.at(0).endsWith(QLatin1Char(' ')));
    EXPECT_NE(words.at(1).at(0), QLatin1Char(' '));
}

// The tree works on a widget it does not own. The widget is declared first, so it exists before
// the tree and outlives it.
class LazyTreeTest : public ::testing::Test {
protected:
    QTreeWidget widget;
    LazyTree tree{widget};
};

// The fakes count the calls of their children(), which shows when the tree really asks. A node
// that can be expanded holds one placeholder child until then, so that the widget lets it open.
TEST_F(LazyTreeTest, ChildrenAreAskedForAtTheFirstExpansionOnly)
{
    auto root = fake("Root", "root tag");
    auto group = fake("Group", "group tag");
    group->add(fake("Leaf 1", "t1")).add(fake("Leaf 2", "t2"));
    root->add(group).add(fake("Alone", "t3"));

    tree.setRoot(root);
    EXPECT_EQ(tree.root(), root);
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    EXPECT_EQ(top->text(0), "Root");
    EXPECT_TRUE(top->data(0, LazyTree::kTagRole).toString().isEmpty()) << "a root has no tag";
    EXPECT_TRUE(LazyTree::isUnexpanded(top));
    EXPECT_EQ(top->child(0)->text(0), LazyTree::placeholderText());
    EXPECT_EQ(root->childrenCalls, 0);

    // The expansion is handled before setExpanded() returns, so the new nodes can be checked at
    // once.
    top->setExpanded(true);
    EXPECT_EQ(root->childrenCalls, 1);
    EXPECT_EQ(childLabels(top), (QStringList{"Group", "Alone"}));
    QTreeWidgetItem* groupNode = top->child(0);
    EXPECT_EQ(groupNode->data(0, LazyTree::kTagRole).toString(), "group tag");
    EXPECT_EQ(tree.itemObject(groupNode), group);
    EXPECT_EQ(group->childrenCalls, 0) << "nothing is read ahead";
    EXPECT_TRUE(LazyTree::isUnexpanded(groupNode));
    EXPECT_EQ(top->child(1)->childCount(), 0) << "a leaf gets no placeholder";

    groupNode->setExpanded(true);
    EXPECT_EQ(childLabels(groupNode), (QStringList{"Leaf 1", "Leaf 2"}));
    // Closing and opening again must reuse the nodes already there; both counters stay at 1 below.
    groupNode->setExpanded(false);
    groupNode->setExpanded(true);
    top->setExpanded(false);
    top->setExpanded(true);
    EXPECT_EQ(root->childrenCalls, 1);
    EXPECT_EQ(group->childrenCalls, 1);
    EXPECT_EQ(childLabels(groupNode), (QStringList{"Leaf 1", "Leaf 2"}));
}

TEST_F(LazyTreeTest, ExpandableItemWithoutChildrenBecomesALeafAndALeafRootStaysOne)
{
    // The third argument makes the fake claim children although it has none, so the claim turns
    // out wrong at the expansion.
    auto empty = fake("Empty", {}, true);
    tree.setRoot(empty);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    // This one child is the placeholder. It must go when the list comes back empty, or the node
    // would keep an arrow with nothing real under it.
    EXPECT_EQ(top->childCount(), 1);
    top->setExpanded(true);
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(empty->childrenCalls, 1);

    // A second setRoot() replaces the first root instead of adding to it, hence still one
    // top-level node.
    tree.setRoot(fake("Leaf root"));
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(widget.topLevelItem(0)->childCount(), 0);
}

TEST_F(LazyTreeTest, LongLabelsBecomeSeveralNodesOfOneItemOnlyTheFirstExpandable)
{
    auto root = fake("Root");
    auto longOne = fake(labelWithSpaces(300, {110, 230}), "long tag", true);
    // 200 characters without a space give 125 and 75, while the next label just fits in one piece.
    auto second = fake(labelWithSpaces(200, {}), "second tag");
    auto exact = fake(labelWithSpaces(125, {}), "exact");
    root->add(longOne).add(second).add(exact);
    tree.setRoot(root);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    top->setExpanded(true);

    // 3 pieces, then 2 (its first break at 125, whatever came before), then 1.
    ASSERT_EQ(top->childCount(), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tree.itemObject(top->child(i)), longOne);
        EXPECT_EQ(top->child(i)->data(0, LazyTree::kTagRole).toString(), "long tag");
        // Only the first piece gets the placeholder. If the others had one too, the same children
        // could be opened several times over.
        EXPECT_EQ(top->child(i)->childCount(), i == 0 ? 1 : 0);
    }
    EXPECT_EQ(top->child(0)->text(0).size(), 110);
    EXPECT_EQ(top->child(3)->text(0).size(), 125);
    EXPECT_EQ(top->child(4)->text(0).size(), 75);
    EXPECT_EQ(tree.itemObject(top->child(4)), second);
    EXPECT_EQ(top->child(5)->text(0).size(), 125);
}

// An icon of the item's own comes first, then its index into the image list, then the default
// index. An index outside the list gives no picture and does not fall back to the default.
TEST_F(LazyTreeTest, PicturesComeFromTheItemOrTheImageListElseNone)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    // Index 1, the red picture, is the default. Index 0 holds an empty icon.
    tree.setImages({QIcon(), QIcon(red), QIcon(blue)}, 1);
    auto root = fake("Root");
    auto byIndex = fake("by index");
    byIndex->setIconIndex(2);
    auto byDefault = fake("by default");
    auto missing = fake("missing");
    missing->setIconIndex(9);
    auto own = fake("own");
    own->setOwnIcon(QIcon(blue));
    // The index points at red while the own icon is blue, so blue in the result shows which of the
    // two won.
    own->setIconIndex(1);
    root->add(byIndex).add(byDefault).add(missing).add(own);
    tree.setRoot(root);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    top->setExpanded(true);
    // Reads a pixel in the middle of the picture. A node without an icon gives an invalid colour,
    // which equals neither red nor blue.
    auto colour = [&](int i) {
        const QIcon icon = top->child(i)->icon(0);
        return icon.isNull() ? QColor() : icon.pixmap(8, 8).toImage().pixelColor(4, 4);
    };
    EXPECT_EQ(colour(0), QColor(Qt::blue));
    EXPECT_EQ(colour(1), QColor(Qt::red));
    EXPECT_FALSE(colour(2).isValid());
    EXPECT_EQ(colour(3), QColor(Qt::blue));
}

TEST_F(LazyTreeTest, PlainDataGoesToTheOwnerAndIsFoundAgain)
{
    QSignalSpy wanted(&tree, &LazyTree::childrenRequested);
    QSignalSpy items(&tree, &LazyTree::itemsRequested);
    // Plays the owner: it answers the request by adding a node under the one that carries the data
    // it was handed. The slot runs within the expansion, so the child is there when setExpanded()
    // returns.
    QObject::connect(&tree, &LazyTree::childrenRequested, [&](const QVariant& data) {
        tree.addNode("child of " + data.toString(), {.data = QVariant(7), .parent = data, .tag = "c"});
    });
    QTreeWidgetItem* folder = tree.addNode("Folder", {.data = QVariant("folder"), .hasChildren = true});
    // This node says it has children but carries no data, so there is nothing to name in a
    // request. Expanding it clears the placeholder and emits no signal.
    QTreeWidgetItem* plain = tree.addNode("No entry", {.hasChildren = true});
    ASSERT_NE(folder, nullptr);
    // The parent is looked up by its data; if no node carries it, nothing is added and null comes
    // back.
    EXPECT_EQ(tree.addNode("orphan", {.parent = QVariant("nobody")}), nullptr);

    plain->setExpanded(true);
    EXPECT_EQ(plain->childCount(), 0) << "a node without entry stays empty";
    EXPECT_EQ(wanted.count(), 0);

    folder->setExpanded(true);
    ASSERT_EQ(wanted.count(), 1);
    EXPECT_EQ(childLabels(folder), QStringList{"child of folder"});
    QTreeWidgetItem* child = folder->child(0);
    EXPECT_EQ(tree.itemData(child), QVariant(7));
    EXPECT_EQ(child->data(0, LazyTree::kTagRole).toString(), "c");
    EXPECT_EQ(tree.itemObject(child), nullptr);

    // Making a node current is what emits itemsRequested with its data.
    widget.setCurrentItem(child);
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0).at(0).value<QVariant>(), QVariant(7));

    // An invalid value takes the data away from the node, and a valid one can be set afterwards.
    // From then on the node is found by 8 and no longer by 7.
    tree.setItemData(child, QVariant());
    EXPECT_FALSE(tree.itemData(child).isValid());
    tree.setItemData(child, QVariant(8));
    EXPECT_EQ(tree.itemData(child), QVariant(8));
    EXPECT_FALSE(tree.removeNode(QVariant(7)));
    // An invalid value matches no node, although "No entry" in this tree has no data either.
    EXPECT_FALSE(tree.removeNode(QVariant()));
    EXPECT_TRUE(tree.removeNode(QVariant(8)));
    EXPECT_EQ(folder->childCount(), 0);
}

// A path is the labels from a top-level node downwards, joined with backslashes and compared with
// case. Labels need not be unique, so the tags tell here which of the two equal nodes was found.
TEST_F(LazyTreeTest, PathsJoinLabelsAndTheFirstOfTwoEqualPathsWins)
{
    auto root = fake("Root");
    auto a = fake("Same", "first");
    auto b = fake("Same", "second");
    root->add(a).add(b);
    tree.setRoot(root);
    // An extra root stands beside the first one and does not change what root() returns.
    tree.addExtraRoot(fake("Other"));
    ASSERT_EQ(widget.topLevelItemCount(), 2);
    EXPECT_EQ(tree.root(), root);
    // A path leads only through nodes that exist, so the children have to be loaded before they
    // can be searched.
    widget.topLevelItem(0)->setExpanded(true);

    QTreeWidgetItem* found = tree.nodeFromPath("Root\\Same");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data(0, LazyTree::kTagRole).toString(), "first");
    EXPECT_EQ(tree.nodeFromPath("Other"), widget.topLevelItem(1));
    EXPECT_EQ(tree.nodeFromPath("root\\same"), nullptr) << "case counts";
    EXPECT_EQ(tree.nodeFromPath("Root\\Missing"), nullptr);
}

TEST_F(LazyTreeTest, DeleteKeyAsksTheItemWhichRefusesWithItsReason)
{
    const std::optional<TreeItemRefusal> refusal = fake("x")->TreeItem::remove();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->number, 999);
    EXPECT_EQ(refusal->source, "TreeItem");
    EXPECT_EQ(refusal->description, "Unable to delete this object");
    const std::optional<TreeItemRefusal> rename = fake("x")->rename("y");
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->number, 999);

    auto root = fake("Root");
    auto stays = fake("Stays");
    auto goes = fake("Goes");
    goes->agreesToGo = true;
    root->add(stays).add(goes);
    tree.setRoot(root);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    top->setExpanded(true);

    // Not allowed: the key asks nobody.
    widget.setCurrentItem(top->child(0));
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(stays->removeCalls, 0);

    tree.setAllowDelete(true);
    QTest::keyClick(&widget, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(stays->removeCalls, 1);
    EXPECT_EQ(top->childCount(), 2);

    widget.setCurrentItem(top->child(1));
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(goes->removeCalls, 1);
    EXPECT_EQ(childLabels(top), QStringList{"Stays"});
}

TEST_F(LazyTreeTest, LabelEditsStartOnlyWhenAllowedAndRefusedRenamesKeepTheLabel)
{
    // The editor needs a window that is really shown, as its text comes in by simulated typing.
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    auto root = fake("Root");
    root->add(fake("Item"));
    tree.setRoot(root);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    top->setExpanded(true);
    QTreeWidgetItem* itemNode = top->child(0);
    QTreeWidgetItem* plainNode = tree.addNode("Plain", {.data = QVariant(1)});
    QTreeWidgetItem* bareNode = tree.addNode("Bare");

    // Typing on a node never starts an edit.
    widget.setCurrentItem(itemNode);
    QTest::keyClick(&widget, Qt::Key_F2);
    EXPECT_EQ(widget.findChild<QLineEdit*>(), nullptr);
    EXPECT_FALSE(tree.editLabel(itemNode));

    tree.setAllowRename(true);
    // The slot below reads this by reference, so changing it between two edits changes the owner's
    // answer.
    bool cancelPlain = true;
    QStringList asked;
    // The owner answers through the cancel reference, which must be written before the signal
    // returns. That calls for a direct connection, as here.
    QObject::connect(&tree, &LazyTree::renameRequested,
                     [&](const QVariant& data, const QString& label, bool& cancel) {
                         asked << data.toString() + "=" + label;
                         cancel = cancelPlain;
                     });
    // Runs one edit from start to finish: open the editor, replace its text, confirm with Return.
    // It then waits until the editor has gone, because the next call would otherwise find the old
    // one and type into that.
    auto editTo = [&](QTreeWidgetItem* node, const QString& text) {
        EXPECT_TRUE(tree.editLabel(node));
        QLineEdit* editor = nullptr;
        EXPECT_TRUE(waitFor([&] { return (editor = widget.findChild<QLineEdit*>()) != nullptr; }, 3000));
        if (!editor)
            return;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        waitFor([&] { return widget.findChild<QLineEdit*>() == nullptr; }, 3000);
    };
    // A node with an item behind it puts the new label to the item's rename(), which refuses by
    // default, and the old text stands.
    editTo(itemNode, "Renamed");
    EXPECT_EQ(itemNode->text(0), "Item") << "the item refused";
    editTo(plainNode, "New");
    EXPECT_EQ(plainNode->text(0), "Plain");
    cancelPlain = false;
    editTo(plainNode, "Newer");
    EXPECT_EQ(plainNode->text(0), "Newer");
    // The signal came for the plain node alone, once for each edit and with the typed label; the
    // edit of the item's node did not pass through it.
    EXPECT_EQ(asked, (QStringList{"1=New", "1=Newer"}));
    editTo(bareNode, "Anything");
    EXPECT_EQ(bareNode->text(0), "Anything") << "a node without entry takes the label";
}

// Listing children runs foreign code, which may destroy the node being expanded or the tree
// itself. After the call the tree has to find out what is left before it adds any node.
TEST_F(LazyTreeTest, AnItemThatEmptiesTheTreeWhileListingLeavesNothingBehind)
{
    auto root = fake("Root");
    root->add(fake("never shown"));
    // Clearing the widget deletes the very node whose expansion is under way, so nothing may be
    // added under it afterwards.
    root->whileListing = [&] { widget.clear(); };
    tree.setRoot(root);
    widget.topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(widget.topLevelItemCount(), 0);

    // The tree itself goes while an item lists its children.
    QTreeWidget otherWidget;
    // Held by a pointer so that the callback can destroy the tree from inside its own expansion
    // handler.
    auto tree2 = std::make_unique<LazyTree>(otherWidget);
    auto root2 = fake("Root");
    root2->add(fake("never shown"));
    root2->whileListing = [&] { tree2.reset(); };
    tree2->setRoot(root2);
    otherWidget.topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(tree2, nullptr);
    // The widget and its node outlive the tree. The placeholder is gone and no child was added,
    // since no tree was left to add it.
    EXPECT_EQ(otherWidget.topLevelItem(0)->childCount(), 0);
}

namespace {
// An item whose children come when the test hands them over.
class LaterItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    bool listsChildrenLater() const override { return true; }
    void requestChildren(ChildrenDelivery deliver) override
    {
        ++requests;
        pending = std::move(deliver);
    }
    int requests = 0;
    ChildrenDelivery pending;
};
} // namespace

TEST_F(LazyTreeTest, ChildrenThatComeLaterKeepThePlaceholderUntilTheyCome)
{
    auto root = std::make_shared<LaterItem>("Root", QString(), true);
    tree.setRoot(root);
    QTreeWidgetItem* top = widget.topLevelItem(0);
    QSignalSpy expanded(&tree, &LazyTree::nodeExpanded);
    top->setExpanded(true);
    ASSERT_EQ(root->requests, 1);
    EXPECT_EQ(root->childrenCalls, 0);
    // Asked, not come: the placeholder stays, marked as asked.
    EXPECT_TRUE(LazyTree::isAwaitingChildren(top));
    EXPECT_FALSE(LazyTree::isUnexpanded(top));
    EXPECT_EQ(expanded.count(), 0);
    // The user moved onto it meanwhile.
    widget.setCurrentItem(top->child(0));

    root->pending(TreeItemList{fake("One", "t1"), fake("Two", "t2")});
    EXPECT_EQ(childLabels(top), (QStringList{"One", "Two"}));
    EXPECT_FALSE(LazyTree::isAwaitingChildren(top));
    EXPECT_EQ(widget.currentItem(), top) << "back on the node opened";
    EXPECT_EQ(expanded.count(), 1);
    // Asked once only.
    top->setExpanded(false);
    top->setExpanded(true);
    EXPECT_EQ(root->requests, 1);
}

TEST_F(LazyTreeTest, ChildrenThatComeAfterTheirNodeWentAreDropped)
{
    auto root = std::make_shared<LaterItem>("Root", QString(), true);
    auto gone = std::make_shared<LaterItem>("Gone", QString(), true);
    root->add(gone);
    tree.setRoot(root);
    widget.topLevelItem(0)->setExpanded(true);
    root->pending(TreeItemList{gone});
    QTreeWidgetItem* goneNode = widget.topLevelItem(0)->child(0);
    goneNode->setExpanded(true);
    ASSERT_EQ(gone->requests, 1);
    // The tree shows another root before the children come.
    tree.setRoot(fake("Other"));
    gone->pending(TreeItemList{fake("Late")});
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(widget.topLevelItem(0)->text(0), "Other");
    EXPECT_EQ(widget.topLevelItem(0)->childCount(), 0);
}

// A long list of children goes in a share per turn of the event loop, so the
// window answers keys meanwhile: the first share at once, all of them in
// order once the loop has turned, whether they were listed at once or came
// later.
TEST_F(LazyTreeTest, ALongListOfChildrenComesInSharesTurnByTurnAndWhole)
{
    const int count = int(LazyTree::kNodesPerTurn) * 3 + 7;
    TreeItemList children;
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << QStringLiteral("Child %1").arg(i);
        children.push_back(fake(labels.back()));
    }
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "children that come later" : "children listed at once");
        std::shared_ptr<FakeItem> root;
        if (later) {
            root = std::make_shared<LaterItem>("Root", QString(), true);
        } else {
            root = fake("Root");
            for (const TreeItemPtr& child : children)
                root->add(std::static_pointer_cast<FakeItem>(child));
        }
        tree.setRoot(root);
        QTreeWidgetItem* top = widget.topLevelItem(0);
        top->setExpanded(true);
        if (later)
            static_cast<LaterItem&>(*root).pending(children);
        EXPECT_EQ(top->childCount(), LazyTree::kNodesPerTurn);
        EXPECT_TRUE(waitFor([&] { return top->childCount() == count; }, 10000));
        EXPECT_EQ(childLabels(top), labels);
        // Nothing more comes after.
        runEventsFor(50);
        EXPECT_EQ(top->childCount(), count);
    }
}

// The rest of a long list is dropped when its node goes, or the tree shows
// another root, before it is in.
TEST_F(LazyTreeTest, TheRestOfALongListIsDroppedWhenItsNodeGoes)
{
    enum class Gone { Root, Node };
    for (const Gone gone : {Gone::Root, Gone::Node}) {
        SCOPED_TRACE(gone == Gone::Root ? "another root" : "the node removed");
        auto root = fake("Root");
        auto group = fake("Group");
        for (int i = 0; i < int(LazyTree::kNodesPerTurn) * 2; ++i)
            group->add(fake(QStringLiteral("Child %1").arg(i)));
        root->add(group).add(fake("Other"));
        tree.setRoot(root);
        widget.topLevelItem(0)->setExpanded(true);
        QTreeWidgetItem* groupNode = widget.topLevelItem(0)->child(0);
        groupNode->setExpanded(true);
        ASSERT_EQ(groupNode->childCount(), LazyTree::kNodesPerTurn);
        if (gone == Gone::Root) {
            tree.setRoot(fake("Elsewhere"));
        } else {
            group->agreesToGo = true;
            ASSERT_TRUE(tree.removeNode(groupNode));
        }
        runEventsFor(100);
        if (gone == Gone::Root) {
            ASSERT_EQ(widget.topLevelItemCount(), 1);
            EXPECT_EQ(widget.topLevelItem(0)->text(0), "Elsewhere");
            EXPECT_EQ(widget.topLevelItem(0)->childCount(), 0);
        } else {
            EXPECT_EQ(childLabels(widget.topLevelItem(0)), QStringList{"Other"});
        }
    }
}
