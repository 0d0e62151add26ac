#pragma once
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/TreeItem.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// What the items of one tree share: the access to the engine's tree, an
// object that lives as long as they do, to which every answer still to come
// is tied, and the name read out of the picture of an unnamed link or
// button: a link's by its address, a button's by its picture's address
// (role: the node's, kLink or a button's; empty: none).
struct AccessibleItemContext {
    using PictureNames = std::function<QString(int role, const QString& address)>;
    explicit AccessibleItemContext(AccessibleAccess a, PictureNames names = {}) : access(a), pictureNames(std::move(names)) {}
    AccessibleAccess access;
    PictureNames pictureNames;
    QObject lifetime;
};

// One accessible element as a side-bar node. Everything it shows was read
// when it was made; its children come at its first expansion, read then
// unless they were read with it.
//
// Its label: an unnamed element reads as its role's name, followed for a
// link or page text by ", " and its value; a named element as its name, a
// space and its role's name; named page text as its text alone. Its tag is
// its value (a link's address).
class AccessibleItem : public TreeItem {
public:
    AccessibleItem(AccessibleNode node, std::shared_ptr<AccessibleItemContext> context,
                   bool showInvisible = false);

    AccessibleElement element() const { return m_node.element; }
    QString name() const { return m_node.name; }
    std::optional<quint32> state() const { return m_node.state; }
    int role() const { return m_node.role; }
    QString value() const { return m_value; }
    // Whether children with the invisible state are listed too; children
    // inherit it.
    bool showInvisible() const { return m_showInvisible; }

    // An unnamed link named by its picture's text says it, also when the
    // text is read after the node was made.
    QString label() const override;
    QString itemData() const override { return m_value; }
    int iconIndex() const override { return 1; }
    bool hasChildren() const override { return m_node.hasChildren; }
    // The children read with the item, if any.
    TreeItemList children() override;
    bool listsChildrenLater() const override { return true; }
    void requestChildren(ChildrenDelivery deliver) override;
    std::optional<TreeItemRefusal> rename(const QString& newLabel) override;

    // The label of an element with that name, role and value.
    static QString labelFor(const QString& name, int role, const QString& value);

private:
    TreeItemList itemsFor(std::vector<AccessibleNode> nodes) const;

    AccessibleNode m_node;
    std::shared_ptr<AccessibleItemContext> m_context;
    QString m_label;
    QString m_value;
    bool m_showInvisible = false;
};
