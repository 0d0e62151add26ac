#pragma once
#include <QAccessibleInterface>
#include <vector>

// The children of an accessible object, in order, read fast.
//
// The engine finds a web node's n-th child by walking its children from the
// first, so listing a node of thousands of children one index after the
// other costs the square of their number (seconds for a page of 10,000
// paragraphs). Every web node has a QObject of its own whose children are
// its own children's objects, and each child knows its index at once; so a
// long list is gathered from those objects, each put at its index, and only
// an index claimed twice (by a node the engine leaves out of the list) or by
// none is asked of the engine. A few indexes are checked against the engine
// as well; on any disagreement the list is read index by index.
namespace AccessibleChildList {

// Lists up to this many children index by index; longer lists are gathered.
constexpr int kDirectListing = 64;

// The first `count` children of `node` (all of them when count is
// negative); null entries where the engine gives none.
std::vector<QAccessibleInterface*> children(QAccessibleInterface* node, int count = -1);

// The same, index by index only.
std::vector<QAccessibleInterface*> childrenByIndex(QAccessibleInterface* node, int count);

} // namespace AccessibleChildList
