/*
 * Fills a tree widget level by level and carries expansion, selection, label edits and the remove
 * key back to the data behind the nodes. makeNode builds a node with a placeholder child when
 * there is more to load; onExpanded swaps that for the real children, which the item lists at once
 * or delivers later, or which the owner adds after a signal. Where a node pointer is held over a
 * listing, a callback or a timer, m_removals tells whether nodes went meanwhile. m_editing marks
 * the one node whose changes count as a label edit.
 */
#include "sidebar/LazyTree.h"

#include "platform/input/KeyMap.h"
#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The break after position s (positions counted from 1): the last space
// within the window s+100 .. s+125, else s+125.
qsizetype nextBreak(const QString& label, qsizetype s)
{
    const qsizetype length = label.size();
    // Counting down finds the last space first. The result counts the characters up to and
    // including that space: with s = 0 and a space at index 109 it is 110, so the piece ends with
    // the space.
    for (qsizetype p = s + LazyTree::kLongestPiece; p >= s + LazyTree::kShortestCutPiece; --p) {
        // The window may reach past the end of the label; the length test keeps at() in range.
        if (p <= length && label.at(p - 1) == QLatin1Char(' '))
            return p;
    }
    return s + LazyTree::kLongestPiece;
}
}

QStringList LazyTree::labelPieces(const QString& label)
{
    const qsizetype length = label.size();
    if (length <= kLongestPiece)
        return {label};
    QStringList pieces;
    qsizetype start = 0;
    qsizetype cut = nextBreak(label, 0);
    while (true) {
        // The last cut may lie beyond the label, hence the min: 300 characters without a space are
        // cut at 125, 250 and 375, which gives pieces of 125, 125 and 50.
        pieces.append(label.mid(start, std::min(cut, length) - start));
        start = cut;
        if (cut >= length || cut >= kLastBreakSearch)
            break;
        cut = nextBreak(label, cut);
    }
    return pieces;
}

TreeItemPtr LazyTree::itemOf(const QVariant& data)
{
    // The exact type is compared so that no other value is converted. Null comes back both for a
    // plain value and for a null item; callers that must tell them apart test the type themselves.
    if (data.metaType() != QMetaType::fromType<TreeItemPtr>())
        return nullptr;
    return data.value<TreeItemPtr>();
}

LazyTree::LazyTree(QTreeWidget& tree, QObject* parent) : QObject(parent), m_tree(tree)
{
    m_tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Emptied before the connections below exist, so this clearing reaches none of the handlers.
    clearNodes();
    connect(&m_tree, &QTreeWidget::itemExpanded, this, &LazyTree::onExpanded);
    connect(&m_tree, &QTreeWidget::itemChanged, this, &LazyTree::onItemChanged);
    connect(&m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentChanged(current); });
    // Nodes may also go through the widget itself (another filler clearing
    // it); anything held across a removal is looked up again.
    QAbstractItemModel* model = m_tree.model();
    // Taking out a placeholder is a row removal too and raises the counter, so a changed count
    // means that the held node may be gone, not that it is.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        ++m_removals;
        m_editing = nullptr;
    });
    // Clearing the widget resets the model instead of removing rows, so it has to be counted
    // through this signal.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        ++m_removals;
        m_editing = nullptr;
    });
    // The delegate commits the text before it closes the editor, so onItemChanged still finds
    // m_editing set. An edit given up or left unchanged ends only here.
    if (QAbstractItemDelegate* delegate = m_tree.itemDelegate())
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { endLabelEdit(); });
    m_tree.installEventFilter(this);
}

LazyTree::~LazyTree() = default;

void LazyTree::setImages(const QList<QIcon>& images, int defaultImage)
{
    m_images = images;
    m_defaultImage = defaultImage;
}

void LazyTree::setRoot(const TreeItemPtr& item)
{
    m_root = item;
    clearNodes();
    // A null item makes no node, so a null root just empties the tree.
    addItemNode(item);
}

QTreeWidgetItem* LazyTree::addExtraRoot(const TreeItemPtr& item)
{
    return addItemNode(item);
}

QTreeWidgetItem* LazyTree::addItemNode(const TreeItemPtr& item)
{
    if (!item)
        return nullptr;
    // The label goes in whole here; only child items have long labels cut into pieces.
    QTreeWidgetItem* node = makeNode(item->label(), dataOf(item), item->hasChildren(),
                                     item->iconIndex(), item->icon(), QString());
    m_tree.addTopLevelItem(node);
    return node;
}

void LazyTree::clearNodes()
{
    m_tree.clear();
}

QTreeWidgetItem* LazyTree::makeNode(const QString& text, const QVariant& data, bool hasChildren,
                                    int image, const QIcon& icon, const QString& tag) const
{
    // The node belongs to no widget yet, so filling it raises no itemChanged. The caller has to
    // insert it into the tree, which then owns it.
    auto* node = new QTreeWidgetItem(QStringList{text});
    // An item's own icon wins over the list. Otherwise image 0 with a default of 3 shows picture
    // 3, while 5 in a list of five shows none; entry 0 of the list is not used, because 0 stands
    // for the default.
    const int index = image == 0 ? m_defaultImage : image;
    if (!icon.isNull())
        node->setIcon(0, icon);
    else if (index > 0 && index < m_images.size())
        node->setIcon(0, m_images.at(index));
    if (!tag.isEmpty())
        node->setData(0, kTagRole, tag);
    if (data.isValid())
        node->setData(0, kEntryRole, data);
    if (hasChildren) {
        auto* placeholder = new QTreeWidgetItem(QStringList{placeholderText()});
        placeholder->setData(0, kPlaceholderRole, true);
        node->addChild(placeholder);
    }
    return node;
}

QTreeWidgetItem* LazyTree::addNode(const QString& text, const NodeOptions& options)
{
    QTreeWidgetItem* parentNode = nullptr;
    if (options.parent.isValid()) {
        // The parent is looked up before the new node is made, so an unknown parent leaves nothing
        // to free.
        parentNode = findNodeByData(options.parent);
        if (!parentNode)
            return nullptr;
        // Adding a child by hand counts as loading: with the placeholder gone, a later expansion
        // no longer asks the item or the owner for children.
        if (isUnexpanded(parentNode))
            delete parentNode->takeChild(0);
    }
    QTreeWidgetItem* node =
        makeNode(text, options.data, options.hasChildren, options.image, QIcon(), options.tag);
    if (parentNode)
        parentNode->addChild(node);
    else
        m_tree.addTopLevelItem(node);
    return node;
}

bool LazyTree::isUnexpanded(const QTreeWidgetItem* node)
{
    // A placeholder already marked as asked does not count, so collapsing and expanding a waiting
    // node sends no second request.
    return node && node->childCount() == 1
           && node->child(0)->data(0, kPlaceholderRole).toBool()
           && !node->child(0)->data(0, kAskedRole).toBool();
}

// Expects a non-null child. A long label gives sibling nodes that share entry, tag and picture.
void LazyTree::appendNodesFor(const TreeItemPtr& child, QList<QTreeWidgetItem*>& nodes) const
{
    const QVariant data = dataOf(child);
    const QString tag = child->itemData();
    const int image = child->iconIndex();
    const QIcon icon = child->icon();
    const QString label = child->label();
    if (label.size() <= kLongestPiece) {
        nodes.append(makeNode(label, data, child->hasChildren(), image, icon, tag));
        return;
    }
    // Only the first piece can be expanded; every piece leads to the item.
    const QStringList pieces = labelPieces(label);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        nodes.append(makeNode(pieces.at(i), data, i == 0 && child->hasChildren(), image, icon, tag));
}

void LazyTree::onExpanded(QTreeWidgetItem* node)
{
    if (isUnexpanded(node)) {
        // The placeholder goes before anything is listed, so a node whose listing fails or brings
        // nothing loses its expand sign and is not asked again.
        delete node->takeChild(0);
        const QVariant data = node->data(0, kEntryRole);
        if (!data.isValid())
            return;   // no entry: the node stays empty
        const TreeItemPtr item = itemOf(data);
        if (!item) {
            // nodeExpanded is not sent for this first expansion; the owner fills the node in
            // answer to the signal.
            emit childrenRequested(data);
            return;
        }
        if (item->listsChildrenLater()) {
            requestChildrenOf(node, item);
            return;
        }
        // An item may let events run while it lists its children; then this
        // tree or the node may be gone when it returns.
        QPointer<LazyTree> self(this);
        // Read after the placeholder was taken out, which has raised the counter itself; only
        // later removals make it differ.
        const quint64 removals = m_removals;
        TreeItemList children;
        // This runs inside a signal of the widget, and Qt does not support exceptions passing
        // through its signal and event code.
        try {
            children = item->children();
        } catch (...) {
            return;   // a failed listing leaves the node without children
        }
        // self is tested first because m_removals is a member of the object that may be gone.
        if (!self || m_removals != removals)
            return;
        addChildNodes(node, children);
    }
    // With more than kNodesPerTurn children this is sent after the first share; the others are
    // still to come.
    emit nodeExpanded(node);
}

void LazyTree::addChildNodes(QTreeWidgetItem* node, TreeItemList children, std::size_t from)
{
    // A long list goes in a share at a time, one share per turn of the event
    // loop, so the window answers keys meanwhile; the node is looked up again
    // when nodes went in between, and the rest dropped when it is gone.
    const std::size_t end = std::min(children.size(), from + std::size_t(kNodesPerTurn));
    // The earlier state is put back rather than plain true, so a caller that had switched updates
    // off keeps them off.
    const bool updates = m_tree.updatesEnabled();
    m_tree.setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(qsizetype(end - from));
    for (std::size_t i = from; i < end; ++i) {
        if (children[i])
            appendNodesFor(children[i], nodes);
    }
    node->addChildren(nodes);
    m_tree.setUpdatesEnabled(updates);
    if (end >= children.size())
        return;
    const quint64 removals = m_removals;
    // The entry is copied while the node surely exists; it is the only way to find the node again
    // after a removal. A node without entry then loses the remaining shares.
    const QVariant data = node->data(0, kEntryRole);
    // With this as context the call is dropped when the tree object is destroyed. The list sits
    // behind a shared pointer because a lambda's captures are const in its body: the list can
    // still be moved out, and no share copies it.
    QTimer::singleShot(0, this, [this, node, removals, data, end,
                                 rest = std::make_shared<TreeItemList>(std::move(children))] {
        QTreeWidgetItem* target = m_removals == removals ? node : findNodeByData(data);
        if (target)
            addChildNodes(target, std::move(*rest), end);
    });
}

void LazyTree::requestChildrenOf(QTreeWidgetItem* node, const TreeItemPtr& item)
{
    // The placeholder stays, marked as asked, until the children come; it
    // was taken out above and goes back in.
    auto* placeholder = new QTreeWidgetItem(QStringList{placeholderText()});
    placeholder->setData(0, kPlaceholderRole, true);
    placeholder->setData(0, kAskedRole, true);
    node->addChild(placeholder);
    QPointer<LazyTree> self(this);
    const quint64 removals = m_removals;
    // A strong pointer would let an item that stores the callback keep itself alive.
    const std::weak_ptr<TreeItem> weakItem = item;
    // Placeholder, counter and guards are ready before this call, so children delivered before it
    // returns are handled like late ones.
    item->requestChildren([self, node, removals, weakItem](TreeItemList children) {
        const TreeItemPtr asked = weakItem.lock();
        if (!self || !asked)
            return;
        // The node is looked up again when nodes went meanwhile.
        QTreeWidgetItem* target = self->m_removals == removals ? node : self->findNodeByData(dataOf(asked));
        // Only a node still waiting takes the children. A second delivery finds the asked
        // placeholder gone and does nothing, even when the first brought exactly one child.
        if (!target || target->childCount() != 1 || !target->child(0)->data(0, kAskedRole).toBool())
            return;
        // A user who moved onto the placeholder is put back on its node,
        // quietly: the node's new state is what they hear.
        if (self->m_tree.currentItem() == target->child(0)) {
            const QSignalBlocker quiet(&self->m_tree);
            self->m_tree.setCurrentItem(target);
        }
        delete target->takeChild(0);
        self->addChildNodes(target, children);
        emit self->nodeExpanded(target);
    });
}

bool LazyTree::isAwaitingChildren(const QTreeWidgetItem* node)
{
    return node && node->childCount() == 1 && node->child(0)->data(0, kAskedRole).toBool();
}

QTreeWidgetItem* LazyTree::findNodeByData(const QVariant& data) const
{
    if (!data.isValid())
        return nullptr;
    const TreeItemPtr item = itemOf(data);
    if (data.metaType() == QMetaType::fromType<TreeItemPtr>() && !item)
        return nullptr;   // a null item finds nothing
    // The pieces of a cut label share one entry; tree order reaches the first piece before the
    // others, and that is the one that can be expanded.
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
        const QVariant entry = (*it)->data(0, kEntryRole);
        if (!entry.isValid())
            continue;
        // Items match by identity, as the same object; plain values match by QVariant's
        // comparison.
        if (item ? itemOf(entry) == item : entry == data)
            return *it;
    }
    return nullptr;
}

bool LazyTree::removeNode(QTreeWidgetItem* node)
{
    if (!node)
        return false;
    // Only a TreeItem is asked; a node with a plain value or no entry goes at once.
    if (const TreeItemPtr item = itemObject(node)) {
        if (item->remove())
            return false;   // refused: node and entry stay
    }
    // Deleting the item takes it and its descendants out of the widget.
    delete node;
    return true;
}

bool LazyTree::removeNode(const QVariant& data)
{
    return removeNode(findNodeByData(data));
}

QVariant LazyTree::itemData(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, kEntryRole) : QVariant();
}

void LazyTree::setItemData(QTreeWidgetItem* node, const QVariant& value)
{
    if (!node)
        return;
    const bool nullItem = value.metaType() == QMetaType::fromType<TreeItemPtr>() && !itemOf(value);
    // An invalid value is stored for both cases, so the isValid() tests elsewhere read the node as
    // having no entry.
    node->setData(0, kEntryRole, value.isValid() && !nullItem ? value : QVariant());
}

TreeItemPtr LazyTree::itemObject(const QTreeWidgetItem* node) const
{
    return itemOf(itemData(node));
}

QString LazyTree::fullPath(const QTreeWidgetItem* node)
{
    QStringList labels;
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        labels.prepend(n->text(0));
    return labels.join(kPathSeparator);
}

QTreeWidgetItem* LazyTree::nodeFromPath(const QString& path) const
{
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
        if ((*it)->data(0, kPlaceholderRole).toBool())
            continue;
        // Whole joined paths are compared instead of splitting the given one, so a label may
        // itself contain the separator.
        if (fullPath(*it) == path)
            return *it;
    }
    return nullptr;
}

bool LazyTree::editLabel(QTreeWidgetItem* node)
{
    if (!m_allowRename || !node)
        return false;
    m_editing = node;
    // Has to be set before setFlags, which raises itemChanged itself: onItemChanged then finds the
    // label unchanged and returns.
    m_labelBeforeEdit = node->text(0);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_tree.editItem(node, 0);
    return true;
}

void LazyTree::endLabelEdit()
{
    QTreeWidgetItem* node = m_editing;
    // Cleared before setFlags, whose itemChanged would otherwise be taken for a label edit. It
    // also makes a second call, when the editor closes after a commit, do nothing.
    m_editing = nullptr;
    if (node)
        node->setFlags(node->flags() & ~Qt::ItemIsEditable);
}

void LazyTree::onItemChanged(QTreeWidgetItem* node, int column)
{
    if (!node || node != m_editing || column != 0)
        return;
    const QString newLabel = node->text(0);
    if (newLabel == m_labelBeforeEdit)
        return;
    // The edit ends before anyone is asked, so the setText below, which raises itemChanged again,
    // is ignored.
    endLabelEdit();
    const QVariant data = node->data(0, kEntryRole);
    if (!data.isValid())
        return;   // a node without entry takes any label
    bool cancel = false;
    if (const TreeItemPtr item = itemOf(data)) {
        const auto refusal = item->rename(newLabel);
        // An item that accepts but ends up with a label other than the typed one counts as a
        // refusal too, and the node gets its old label back.
        cancel = refusal.has_value() || item->label() != newLabel;
    } else {
        QPointer<LazyTree> self(this);
        const quint64 removals = m_removals;
        // cancel travels by reference, so the answer must come from a directly connected slot
        // before emit returns.
        emit renameRequested(data, newLabel, cancel);
        if (!self || m_removals != removals)
            return;
    }
    if (cancel)
        node->setText(0, m_labelBeforeEdit);
}

void LazyTree::onCurrentChanged(QTreeWidgetItem* current)
{
    // current is null when no node is current; its data is then invalid and nothing is sent.
    const QVariant data = itemData(current);
    if (data.isValid() && !itemOf(data))
        emit itemsRequested(data);
}

bool LazyTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_tree && event->type() == QEvent::KeyPress && m_allowDelete) {
        const KeyMap::Binding* bound = KeyMap::find(*static_cast<QKeyEvent*>(event), KeyMap::Scope::SideBar);
        if (bound && bound->command == KeyMap::Command::RemoveSideBarItem)
            removeNode(m_tree.currentItem());
    }
    // The key is not consumed after a removal; the base filter lets it go on to the tree.
    return QObject::eventFilter(watched, event);
}
