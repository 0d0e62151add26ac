#pragma once
#include <QString>

// An element of the engine's accessibility tree: the node's id in the tree
// of its document, the frame that document belongs to, and the page node it
// stands for (0 when it stands for none). Ids are only names: an element
// held after its node went names nothing, and every read of it comes back
// empty.
struct AccessibleElement {
    QString frame;
    QString node;
    int pageNode = 0;

    bool isNull() const { return node.isEmpty(); }
    friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};
