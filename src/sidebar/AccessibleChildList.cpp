#include "sidebar/AccessibleChildList.h"

#include <QAccessible>
#include <QObject>
#include <algorithm>

namespace AccessibleChildList {

namespace {

// How many indexes of a gathered list are checked against the engine, spread
// over the list, the first and the last among them.
constexpr int kChecks = 5;

QAccessibleInterface* validOrNull(QAccessibleInterface* i)
{
    return i && i->isValid() ? i : nullptr;
}

// The children gathered from the node's object, each at its index; empty
// when they do not add up to the list the engine has.
std::vector<QAccessibleInterface*> gathered(QAccessibleInterface* node, int total, int count)
{
    // Web nodes' objects are plain objects; a widget's children are its own.
    QObject* object = node->object();
    if (!object || object->isWidgetType())
        return {};
    std::vector<QAccessibleInterface*> out(count, nullptr);
    std::vector<bool> claimedTwice(count, false);
    int claimed = 0;
    for (QObject* childObject : object->children()) {
        QAccessibleInterface* child = QAccessible::queryAccessibleInterface(childObject);
        if (!child || !child->isValid() || child->parent() != node)
            continue;
        const int index = node->indexOfChild(child);
        if (index < 0 || index >= total)
            return {};
        if (index >= count)
            continue;
        if (!out[index]) {
            out[index] = child;
            ++claimed;
        } else {
            claimedTwice[index] = true;
        }
    }
    // Too few came: the objects do not mirror the list.
    if (claimed < count / 2)
        return {};
    for (int index = 0; index < count; ++index) {
        if (!out[index] || claimedTwice[index])
            out[index] = validOrNull(node->child(index));
    }
    for (int k = 0; k < kChecks; ++k) {
        const int index = count == 1 ? 0 : int(qint64(count - 1) * k / (kChecks - 1));
        if (validOrNull(node->child(index)) != out[index])
            return {};
    }
    return out;
}

} // namespace

std::vector<QAccessibleInterface*> childrenByIndex(QAccessibleInterface* node, int count)
{
    std::vector<QAccessibleInterface*> out;
    out.reserve(std::max(count, 0));
    for (int k = 0; k < count; ++k)
        out.push_back(validOrNull(node->child(k)));
    return out;
}

std::vector<QAccessibleInterface*> children(QAccessibleInterface* node, int count)
{
    if (!node || !node->isValid())
        return {};
    const int total = std::max(node->childCount(), 0);
    count = count < 0 ? total : std::min(count, total);
    if (count <= kDirectListing)
        return childrenByIndex(node, count);
    std::vector<QAccessibleInterface*> out = gathered(node, total, count);
    return out.empty() ? childrenByIndex(node, count) : out;
}

} // namespace AccessibleChildList
