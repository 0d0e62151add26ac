#pragma once

class QTreeWidget;

// After a web search: selects the first result in the side-bar tree, the
// first node from the third on whose text is exactly "1. ". The last node is
// selected first, so that scrolling back up leaves the result near the top.
// Returns false, selecting nothing, when there is no such node.
namespace FirstResultJump {
bool jump(QTreeWidget& tree);
}
