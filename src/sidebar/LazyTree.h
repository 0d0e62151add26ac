#pragma once
#include "sidebar/TreeItem.h"

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

Q_DECLARE_METATYPE(TreeItemPtr)

// Fills a tree widget from a hierarchy of tree items and loads each level only
// when the user first expands its parent. Every node it makes keeps the data
// behind it (normally a TreeItem, or any plain value an owner adds), so that
// keys, selections and label edits on the node reach that data. Data that is
// no TreeItem is handed to the owner through the signals.
//
// An unexpanded node carries one placeholder child, which gives it its expand
// sign; the first expansion replaces the placeholder by the item's children.
// A label longer than kLongestPiece characters is shown as several nodes of
// 100 to 125 characters, cut at spaces, all leading to the same item.
//
// One tree per content: making a new one empties the widget; a tree that is
// destroyed leaves the widget's nodes to the next one. It lives no longer
// than the widget.
class LazyTree : public QObject {
    Q_OBJECT
public:
    // The node's tag: the itemData() of its item.
    static constexpr int kTagRole = Qt::UserRole;
    // The data behind the node (its entry); invalid when the node has none.
    static constexpr int kEntryRole = Qt::UserRole + 2;
    // Marks the placeholder child of a node not yet expanded.
    static constexpr int kPlaceholderRole = Qt::UserRole + 3;
    // Marks a placeholder whose node's children have been asked for and not
    // come yet.
    static constexpr int kAskedRole = Qt::UserRole + 4;
    // The labels' path separator of nodeFromPath().
    static constexpr QChar kPathSeparator = QLatin1Char('\\');

    static constexpr qsizetype kLongestPiece = 125;
    static constexpr qsizetype kShortestCutPiece = 100;
    // No break is searched from this position on: the rest of a longer label
    // is not shown.
    static constexpr qsizetype kLastBreakSearch = 12700;

    // At most this many child nodes are added in one turn of the event loop;
    // a longer list of children follows turn by turn.
    static constexpr qsizetype kNodesPerTurn = 2000;

    static QString placeholderText() { return QStringLiteral("dummy99999999"); }

    // The pieces a label is shown as: the label itself up to kLongestPiece
    // characters; a longer one cut after the last space of each window of
    // 100 to 125 characters, or after 125 characters where the window holds
    // no space. Every character belongs to one piece.
    static QStringList labelPieces(const QString& label);

    // The data a node keeps for an item, and the item behind such data.
    static QVariant dataOf(const TreeItemPtr& item) { return QVariant::fromValue(item); }
    static TreeItemPtr itemOf(const QVariant& data);

    // How a node is added by addNode.
    struct NodeOptions {
        QVariant data;          // the node's entry; none when invalid
        bool hasChildren = false;
        QVariant parent;        // the data of the parent's entry; invalid: a top-level node
        int image = 0;          // index into the image list; 0: the default picture
        QString tag;
    };

    // Binds the tree: label edits start only when asked for (editLabel), and
    // the tree is emptied.
    explicit LazyTree(QTreeWidget& tree, QObject* parent = nullptr);
    ~LazyTree() override;

    QTreeWidget& widget() const { return m_tree; }

    // Pictures of the nodes: the items' image indexes point into this list;
    // defaultImage stands in for index 0 (0 itself: no picture). An index the
    // list lacks gives a node without picture.
    void setImages(const QList<QIcon>& images, int defaultImage = 0);

    void setAllowRename(bool allow) { m_allowRename = allow; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }

    // Replaces the whole tree by one top-level node for the item. The root
    // node's tag stays empty.
    void setRoot(const TreeItemPtr& item);
    TreeItemPtr root() const { return m_root; }
    // One more top-level node after the existing ones; the root stays.
    QTreeWidgetItem* addExtraRoot(const TreeItemPtr& item);
    // Removes every node.
    void clearNodes();

    // Adds a node; null when options.parent names data no node holds.
    QTreeWidgetItem* addNode(const QString& text, const NodeOptions& options);
    QTreeWidgetItem* addNode(const QString& text) { return addNode(text, NodeOptions()); }
    // Removes a node with its descendants, after its item agreed to go;
    // false when the item refused or there was nothing to remove.
    bool removeNode(QTreeWidgetItem* node);
    // The same for the first node, in tree order, that holds this data.
    bool removeNode(const QVariant& data);

    // The data behind a node; invalid when it has none.
    QVariant itemData(const QTreeWidgetItem* node) const;
    // Replaces it; an invalid value (or a null item) removes it.
    void setItemData(QTreeWidgetItem* node, const QVariant& value);
    // The item behind a node; null when it has none or its data is no item.
    TreeItemPtr itemObject(const QTreeWidgetItem* node) const;

    // The first node in tree order whose labels from the top down, joined by
    // kPathSeparator, equal fullPath exactly; null when none does.
    QTreeWidgetItem* nodeFromPath(const QString& fullPath) const;
    static QString fullPath(const QTreeWidgetItem* node);

    // Starts editing a node's label when renaming is allowed.
    bool editLabel(QTreeWidgetItem* node);

    // True while the node's only child is the placeholder and nothing has
    // been asked for it.
    static bool isUnexpanded(const QTreeWidgetItem* node);
    // True while the node's children have been asked for and not come yet.
    static bool isAwaitingChildren(const QTreeWidgetItem* node);

signals:
    // A node whose data is no TreeItem is expanded for the first time: the
    // owner adds its children with addNode, passing this data as parent.
    void childrenRequested(const QVariant& data);
    // A node whose data is no TreeItem became the current node.
    void itemsRequested(const QVariant& data);
    // A label edit ended on a node whose data is no TreeItem; setting cancel
    // keeps the old label.
    void renameRequested(const QVariant& data, const QString& newLabel, bool& cancel);
    // A node was expanded, after its first expansion loaded its children.
    void nodeExpanded(QTreeWidgetItem* node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onExpanded(QTreeWidgetItem* node);
    void requestChildrenOf(QTreeWidgetItem* node, const TreeItemPtr& item);
    // Adds the children from this one on: the first kNodesPerTurn now, the
    // others in later turns of the event loop.
    void addChildNodes(QTreeWidgetItem* node, TreeItemList children, std::size_t from = 0);
    void onItemChanged(QTreeWidgetItem* node, int column);
    void onCurrentChanged(QTreeWidgetItem* current);
    void endLabelEdit();
    // The node or nodes for a child item, appended to nodes.
    void appendNodesFor(const TreeItemPtr& child, QList<QTreeWidgetItem*>& nodes) const;
    QTreeWidgetItem* makeNode(const QString& text, const QVariant& data, bool hasChildren,
                              int image, const QIcon& icon, const QString& tag) const;
    QTreeWidgetItem* findNodeByData(const QVariant& data) const;
    QTreeWidgetItem* addItemNode(const TreeItemPtr& item);

    QTreeWidget& m_tree;
    TreeItemPtr m_root;
    QList<QIcon> m_images;
    int m_defaultImage = 0;
    bool m_allowRename = false;
    bool m_allowDelete = false;
    // Counts removals of nodes by anyone, so that work which let events run
    // knows whether the node it holds may be gone.
    quint64 m_removals = 0;
    QTreeWidgetItem* m_editing = nullptr;
    QString m_labelBeforeEdit;
};
