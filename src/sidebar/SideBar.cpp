#include "sidebar/SideBar.h"

#include "platform/input/KeyMap.h"
#include "sidebar/FirstResultJump.h"
#include "sidebar/LazyTree.h"

#include <QEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QTimer>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>
#include <vector>

namespace {
const QSize kPictureSize(16, 16);
// How many nodes of each level below the roots a new tree opens at once.
constexpr qsizetype kMostOpenedBelowRoots = 200;
}

SideBar::SideBar(QTreeWidget& tree, QWidget& panel, QObject* parent)
    : QObject(parent), m_tree(tree), m_panel(panel)
{
    // Every row is one line: the view need not measure each of many nodes.
    m_tree.setUniformRowHeights(true);
    m_tree.setIconSize(kPictureSize);
    m_tree.installEventFilter(this);
    connect(&m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentChanged(current); });
    connect(&m_tree, &QTreeWidget::itemCollapsed, this, &SideBar::onExpandedOrCollapsed);
    connect(&m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { openCurrent(); });
}

SideBar::~SideBar() = default;

void SideBar::setRootMaker(SideBarContent content, RootMaker maker)
{
    m_rootMakers[content] = std::move(maker);
}

void SideBar::setPageRootMaker(SideBarContent content, PageRootMaker maker)
{
    m_pageRootMakers[content] = std::move(maker);
}

void SideBar::setPageBuilder(SideBarContent content, PageBuilder builder)
{
    m_pageBuilders[content] = std::move(builder);
}

void SideBar::setOpener(SideBarContent content, Opener opener)
{
    m_openers[content] = std::move(opener);
}

void SideBar::setShortcutReader(ShortcutReader reader)
{
    m_shortcutReader = std::move(reader);
}

void SideBar::setPictures(bool shown)
{
    m_pictures = shown;
    m_tree.setIconSize(shown ? kPictureSize : QSize(0, 0));
}

void SideBar::setContent(int position)
{
    m_position = position;
    // Chosen from a menu with the focus in the tree, the new content is
    // named once the menus have closed and it is built.
    m_contentChosenAway = !m_tree.hasFocus();
    if (!m_contentChosenAway)
        announceFocusOnceSettled();
    setPictures(true);
    // Lines between nodes, no expand sign on the top level.
    m_tree.setRootIsDecorated(false);
    m_awaiting = false;
    emit contentChosen(content());
    switch (content()) {
    case SideBarContent::None:
        m_panel.hide();
        return;
    case SideBarContent::Favorites:
    case SideBarContent::History:
        m_panel.show();
        buildFolder(content());
        break;
    case SideBarContent::PageStructure:
    case SideBarContent::AccessibilityBrowser:
    case SideBarContent::HeadingsAndLandmarks:
        // Empty until the next page has been read.
        m_panel.show();
        setPictures(false);
        clear();
        break;
    case SideBarContent::Separator:
        break;
    }
}

LazyTree& SideBar::newTree()
{
    // The old tree lets go of the widget before the new one empties it.
    m_lazy.reset();
    m_placed = nullptr;
    m_lazy = std::make_unique<LazyTree>(m_tree);
    connect(m_lazy.get(), &LazyTree::nodeExpanded, this, &SideBar::onExpandedOrCollapsed);
    return *m_lazy;
}

void SideBar::clear()
{
    m_lazy.reset();
    m_placed = nullptr;
    m_quiet = true;
    m_tree.clear();
    m_quiet = false;
}

void SideBar::buildFolder(SideBarContent content)
{
    const auto maker = m_rootMakers.find(content);
    TreeItemPtr root = maker != m_rootMakers.end() && maker->second ? maker->second() : nullptr;
    if (root)
        showRoot(root);
    else
        clear();
}

void SideBar::showRoot(const TreeItemPtr& root, int openLevels)
{
    LazyTree& tree = newTree();
    tree.setRoot(root);
    if (QTreeWidgetItem* first = m_tree.topLevelItem(0))
        openLevelsFrom({first}, openLevels);
}

void SideBar::openLevelsFrom(QList<QTreeWidgetItem*> level, int levels)
{
    for (int depth = 0; depth < levels && !level.isEmpty(); ++depth) {
        // Below the top, the first nodes of a level open; opening every
        // one of a long page's thousands would hold the window for seconds.
        if (depth > 0 && level.size() > kMostOpenedBelowRoots)
            level.resize(kMostOpenedBelowRoots);
        QList<QTreeWidgetItem*> below;
        for (QTreeWidgetItem* node : level) {
            node->setExpanded(true);
            for (int i = 0; i < node->childCount(); ++i)
                below << node->child(i);
        }
        level = below;
    }
}

void SideBar::refresh(const DocumentSnapshot& page)
{
    m_pageStale = false;
    if (content() != SideBarContent::PageStructure
        && content() != SideBarContent::AccessibilityBrowser
        && content() != SideBarContent::HeadingsAndLandmarks)
        return;
    const auto builder = m_pageBuilders.find(content());
    if (builder != m_pageBuilders.end() && builder->second) {
        // The tree of the page before is gone at once: nothing of it is read
        // as this page's.
        clear();
        m_awaiting = true;
        builder->second(page);
        return;
    }
    const auto maker = m_pageRootMakers.find(content());
    TreeItemPtr root = maker != m_pageRootMakers.end() && maker->second ? maker->second(page) : nullptr;
    // The headings' and landmarks' groups open with the root: the page's
    // top headings are in view at once, as the other trees' first levels.
    if (root)
        showRoot(root, content() == SideBarContent::HeadingsAndLandmarks ? 2 : 1);
    else
        clear();
}

void SideBar::relabelNodes()
{
    if (!m_lazy)
        return;
    // A label too long for one node was shown in pieces, each a node of the
    // same item: the first takes the new label, the others go.
    std::vector<QTreeWidgetItem*> relabelled;
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
        const TreeItemPtr item = m_lazy->itemObject(*it);
        if (!item)
            continue;
        QTreeWidgetItem* parent = (*it)->parent();
        const int place = parent ? parent->indexOfChild(*it) : m_tree.indexOfTopLevelItem(*it);
        QTreeWidgetItem* before = place <= 0 ? nullptr : parent ? parent->child(place - 1) : m_tree.topLevelItem(place - 1);
        const bool piece = before && m_lazy->itemObject(before) == item;
        const QString label = item->label();
        if (!piece && (*it)->text(0) != label && label.size() <= LazyTree::kLongestPiece)
            relabelled.push_back(*it);
    }
    for (QTreeWidgetItem* node : relabelled) {
        const TreeItemPtr item = m_lazy->itemObject(node);
        node->setText(0, item->label());
        QTreeWidgetItem* parent = node->parent();
        const int place = parent ? parent->indexOfChild(node) : m_tree.indexOfTopLevelItem(node);
        for (;;) {
            QTreeWidgetItem* next = parent ? parent->child(place + 1) : m_tree.topLevelItem(place + 1);
            if (!next || m_lazy->itemObject(next) != item)
                break;
            delete next;
        }
    }
}

QTreeWidgetItem* SideBar::nodeAtLabels(const QStringList& labels)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& label : labels) {
        if (node)
            node->setExpanded(true);   // lists its children on the first time
        const int count = node ? node->childCount() : m_tree.topLevelItemCount();
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* candidate = node ? node->child(i) : m_tree.topLevelItem(i);
            if (candidate->text(0) == label)
                found = candidate;
        }
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

void SideBar::showRoots(const Roots& roots)
{
    if (roots.items.empty())
        return;
    // Where the user is, when they moved since the tree before was shown.
    QStringList userPath;
    QString before;
    if (roots.replacing) {
        if (QTreeWidgetItem* current = m_tree.currentItem()) {
            before = current->text(0);
            if (current != m_placed)
                for (QTreeWidgetItem* node = current; node; node = node->parent())
                    userPath.prepend(node->text(0));
        }
    }
    const bool awaited = m_awaiting;
    m_awaiting = false;

    m_quiet = true;
    LazyTree& tree = newTree();
    tree.setRoot(roots.items.front());
    for (size_t i = 1; i < roots.items.size(); ++i)
        tree.addExtraRoot(roots.items[i]);
    QList<QTreeWidgetItem*> level;
    for (int i = 0; i < m_tree.topLevelItemCount(); ++i)
        level << m_tree.topLevelItem(i);
    openLevelsFrom(level, roots.expandedLevels);
    QTreeWidgetItem* placed = userPath.isEmpty() ? nullptr : nodeAtLabels(userPath);
    const bool kept = placed != nullptr;
    if (!placed && roots.firstResult && FirstResultJump::jump(m_tree))
        placed = m_tree.currentItem();
    if (!placed) {
        placed = m_tree.topLevelItem(qBound(0, roots.selected, m_tree.topLevelItemCount() - 1));
        m_tree.setCurrentItem(placed);
        m_tree.scrollToItem(placed);
    } else if (kept) {
        m_tree.setCurrentItem(placed);
        m_tree.scrollToItem(placed);
    }
    if (!kept)
        m_placed = placed;
    m_quiet = false;

    // The focus arrived on an empty tree, or the node under the user changed.
    if (placed && m_tree.hasFocus() && (awaited || !roots.replacing || placed->text(0) != before))
        announce(tr("%1 Sidebar Item").arg(placed->text(0)));
}

QString SideBar::nodeText(const QTreeWidgetItem& node)
{
    QString state;
    if (node.childCount() > 0)
        state = node.isExpanded() ? tr("Opened") : tr("Closed");
    return node.text(0) + QLatin1Char(' ') + state + QStringLiteral("\r\n");
}

void SideBar::announce(const QString& text)
{
    // A hidden tree never speaks.
    if (!m_tree.isVisible())
        return;
    emit writeRequested(text);
    emit speakRequested(text);
}

void SideBar::announceFocus()
{
    // The tree being built speaks when it is shown.
    if (m_awaiting && m_tree.topLevelItemCount() == 0)
        return;
    // A tree with nodes but none current starts at its first node, as the
    // arrow keys would.
    if (!m_tree.currentItem() && m_tree.topLevelItemCount() > 0) {
        m_quiet = true;
        m_tree.setCurrentItem(m_tree.topLevelItem(0));
        m_quiet = false;
    }
    if (QTreeWidgetItem* node = m_tree.currentItem()) {
        announce(tr("%1 Sidebar Item").arg(node->text(0)));
        return;
    }
    const QString name = sideBarContentName(content());
    announce(name.isEmpty() || content() == SideBarContent::None
                 ? tr("Sidebar, empty")
                 : tr("%1 Sidebar, empty").arg(name));
}

void SideBar::announceFocusOnceSettled()
{
    QTimer::singleShot(0, this, [this] {
        if (m_tree.hasFocus() && !QApplication::activePopupWidget())
            announceFocus();
    });
}

void SideBar::onCurrentChanged(QTreeWidgetItem* current)
{
    // The user moved there; a filler that sets the current node while the
    // focus is elsewhere says nothing, nor does the stand-in of children
    // still to come.
    if (current && !m_quiet && m_tree.hasFocus() && !current->data(0, LazyTree::kAskedRole).toBool())
        announce(nodeText(*current));
}

void SideBar::pageChanged()
{
    m_pageStale = content() == SideBarContent::PageStructure
                  || content() == SideBarContent::HeadingsAndLandmarks;
}

void SideBar::refreshOpened(const DocumentSnapshot& page)
{
    const auto maker = m_pageRootMakers.find(content());
    if (maker == m_pageRootMakers.end() || !maker->second)
        return;
    const TreeItemPtr root = maker->second(page);
    if (!root)
        return;
    Roots roots;
    roots.items = {root};
    roots.expandedLevels = content() == SideBarContent::HeadingsAndLandmarks ? 2 : 1;
    roots.replacing = true;
    const QList<int> opened = std::exchange(m_openedWhileStale, {});
    showRoots(roots);
    // Opened again in silence, with the levels above it: the user heard it open.
    const bool quiet = std::exchange(m_quiet, true);
    QTreeWidgetItem* node = nullptr;
    for (const int place : opened) {
        node = node ? node->child(place) : m_tree.topLevelItem(place);
        if (!node)
            break;
        node->setExpanded(true);
    }
    m_quiet = quiet;
}

void SideBar::onExpandedOrCollapsed(QTreeWidgetItem* node)
{
    if (m_pageStale && node && node->isExpanded() && !m_quiet) {
        // Its children were made from the page as it was read; the page
        // has changed since: they are read again from the page as it is.
        m_pageStale = false;
        // Where it is, by place: a group's label holds its count.
        m_openedWhileStale.clear();
        for (QTreeWidgetItem* n = node; n; n = n->parent())
            m_openedWhileStale.prepend(n->parent() ? n->parent()->indexOfChild(n)
                                                   : m_tree.indexOfTopLevelItem(n));
        emit freshPageWanted();
    }
    // The user opened or closed the node they are on.
    if (node && node == m_tree.currentItem() && m_tree.hasFocus() && !m_quiet)
        announce(nodeText(*node));
}

void SideBar::readTag()
{
    const QTreeWidgetItem* node = m_tree.currentItem();
    if (!node)
        return;
    const QString tag = node->data(0, LazyTree::kTagRole).toString();
    emit writeRequested(tag + QStringLiteral("\r\n"));
    emit speakRequested(tag);
}

void SideBar::openCurrent()
{
    QTreeWidgetItem* node = m_tree.currentItem();
    // Only nodes of this controller's trees open (not the help outline's).
    if (!node || !m_lazy || !m_lazy->itemData(node).isValid())
        return;
    const TreeItemPtr item = m_lazy->itemObject(node);
    const QString tag = node->data(0, LazyTree::kTagRole).toString();
    const auto opener = m_openers.find(content());
    if (opener != m_openers.end() && opener->second) {
        opener->second(item, tag);
        return;
    }
    QString address;
    switch (content()) {
    case SideBarContent::Favorites:
        // A saved page opens itself; anything else is read as a shortcut.
        if (tag.right(3).compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
            address = tag;
        else if (m_shortcutReader)
            address = m_shortcutReader(tag);
        break;
    case SideBarContent::History:
    case SideBarContent::PageStructure:
        address = tag;
        break;
    default:
        break;
    }
    if (!address.isEmpty())
        emit openRequested(address);
}

bool SideBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_tree)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // A closing menu gives the focus back; the user never left the tree,
        // unless the chosen item gave it a new content: that is named once
        // the menus have settled.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            announceFocus();
        } else if (std::exchange(m_contentChosenAway, false)) {
            announceFocusOnceSettled();
        }
        break;
    case QEvent::KeyPress: {
        const KeyMap::Binding* bound = KeyMap::find(*static_cast<QKeyEvent*>(event), KeyMap::Scope::SideBar);
        if (bound && bound->command == KeyMap::Command::OpenSideBarItem) {
            openCurrent();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        const KeyMap::Binding* bound = KeyMap::find(*key, KeyMap::Scope::SideBar);
        if (!bound)
            break;
        if (bound->command == KeyMap::Command::ReadSideBarTag)
            readTag();
        else if (bound->command == KeyMap::Command::RebuildSideBar && m_position >= 0
                 && m_position <= int(SideBarContent::HeadingsAndLandmarks))
            emit rebuildRequested(m_position);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
