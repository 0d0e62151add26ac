#pragma once
#include <QCoreApplication>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TreeItem;
using TreeItemPtr = std::shared_ptr<TreeItem>;
using TreeItemList = std::vector<TreeItemPtr>;

// Why an item refused a rename or a delete. The tree never shows it to the
// user; it keeps the old label or the node.
struct TreeItemRefusal {
    int number = 0;
    QString source;
    QString description;
};

// What a side-bar node stands for: a folder or shortcut, a part of the page,
// an accessible element, ... The lazy tree asks an item for its label, tag,
// picture and whether it can have children, and for the children themselves
// only at the node's first expansion. Items are shared: the tree holds them
// for as long as it shows them, and a list returned by children() holds its
// members.
class TreeItem {
public:
    // The number every side-bar item refuses a rename or delete with.
    static constexpr int kRefusedNumber = 999;

    virtual ~TreeItem() = default;

    // The node's label.
    virtual QString label() const = 0;
    // The value kept as the node's tag (a file path, an address, a
    // description); its meaning belongs to the item kind. Empty by default.
    virtual QString itemData() const { return {}; }
    // Index of the node's picture in the tree's image list; 0 stands for the
    // tree's default picture.
    virtual int iconIndex() const { return 0; }
    // The node's picture when the item brings its own; a null icon leaves the
    // picture to iconIndex().
    virtual QIcon icon() const { return {}; }
    // Whether the node is shown as expandable.
    virtual bool hasChildren() const = 0;
    // The item's children in display order, possibly none. Called at most
    // once per node, at its first expansion.
    virtual TreeItemList children() = 0;

    // Items whose children come later (read from elsewhere, asynchronously)
    // say so; the tree then asks through requestChildren() instead of
    // children(), and the node keeps its placeholder until they come.
    using ChildrenDelivery = std::function<void(TreeItemList)>;
    virtual bool listsChildrenLater() const { return false; }
    // Calls `deliver` once with the children, now or later; never, if the
    // item is gone first. Called at most once per node.
    virtual void requestChildren(ChildrenDelivery deliver) { deliver(children()); }

    // The rename request of a label edit. No value means the new label is
    // taken; side-bar items refuse.
    virtual std::optional<TreeItemRefusal> rename(const QString& newLabel) {
        Q_UNUSED(newLabel);
        return TreeItemRefusal{kRefusedNumber, errorSource(), QString()};
    }
    // Asked before the node is removed by the Delete key. No value means the
    // node may go; side-bar items refuse.
    virtual std::optional<TreeItemRefusal> remove() {
        return TreeItemRefusal{kRefusedNumber, errorSource(),
                               QCoreApplication::translate("TreeItem", "Unable to delete this object")};
    }

protected:
    // The source named in this kind's refusals.
    virtual QString errorSource() const { return QStringLiteral("TreeItem"); }
};
