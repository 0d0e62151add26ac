/*
 * Copies the tree's nodes into a list, depth first and collapsed branches included, then searches
 * the list and moves the selection.
 */
#include "sidebar/FirstResultJump.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

bool FirstResultJump::jump(QTreeWidget& tree)
{
    std::vector<QTreeWidgetItem*> nodes;   // every node, in tree order
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        nodes.push_back(*it);

    QTreeWidgetItem* found = nullptr;
    for (size_t i = 2; i < nodes.size(); ++i) {
        if (nodes[i]->text(0) == QLatin1String("1. ")) {
            found = nodes[i];
            break;
        }
    }
    // A tree of fewer than three nodes returns here, so nodes.back() below never meets an empty
    // list.
    if (!found)
        return false;
    tree.setCurrentItem(nodes.back());
    tree.scrollToItem(nodes.back());
    tree.setCurrentItem(found);
    tree.scrollToItem(found);
    return true;
}
