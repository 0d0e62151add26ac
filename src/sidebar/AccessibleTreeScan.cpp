#include "sidebar/AccessibleTreeScan.h"

#include "sidebar/AccessibleAccess.h"

#include <QElapsedTimer>

namespace {

// A frame shows as a web document (the frame element) whose one child is
// the frame's own document; the frame's document is the one that counts.
bool isDocumentRoot(QAccessibleInterface* node)
{
    if (node->role() != QAccessible::WebDocument)
        return false;
    if (node->childCount() != 1)
        return true;
    QAccessibleInterface* only = node->child(0);
    return !only || only->role() != QAccessible::WebDocument;
}

} // namespace

AccessibleTreeScan::AccessibleTreeScan(const AccessibleElement& top)
{
    if (QAccessibleInterface* root = AccessibleAccess::interfaceOf(top))
        visit(root, -1, 0);
}

void AccessibleTreeScan::visit(QAccessibleInterface* node, int document, int depth)
{
    ++m_elementCount;
    const AccessibleElement element = AccessibleAccess::elementOf(node);
    if (isDocumentRoot(node)) {
        Document found;
        found.root = element;
        found.links.title = node->text(QAccessible::Name);
        m_documents.push_back(std::move(found));
        document = int(m_documents.size()) - 1;
        depth = 0;
    } else if (node->role() == QAccessible::Link && document >= 0) {
        m_documents[document].links.links.emplace_back(element.object, node->text(QAccessible::Name));
    }
    Level level;
    level.node = element.object;
    level.document = document;
    level.depth = depth;
    level.listed = document >= 0 && depth < kListedLevels;
    if (level.listed)
        m_listings[element.object].clear();
    m_stack.push_back(level);
}

bool AccessibleTreeScan::advance(qint64 budgetNs)
{
    QElapsedTimer clock;
    clock.start();
    ++m_slices;
    // The element at the top of the walk, resolved when the walk comes to
    // it: its interface stays good while no event is handled, that is for
    // the rest of this slice. Its child count is read once a slice, since
    // the engine counts a long list anew each time it is asked.
    QAccessible::Id resolved = 0;
    QAccessibleInterface* node = nullptr;
    while (!m_stack.empty()) {
        if (m_elementCount >= kMaxElements) {
            m_stack.clear();
            break;
        }
        Level& top = m_stack.back();
        if (resolved != top.node || !node) {
            resolved = top.node;
            node = QAccessible::accessibleInterface(top.node);
            if (node && !node->isValid())
                node = nullptr;
            if (!node) {
                top.count = 0;
            } else if (top.countRead != m_slices) {
                top.count = node->childCount();
                top.countRead = m_slices;
            }
        }
        if (!node || top.next >= top.count) {
            // Done with it, or it died: a died element's list is not kept.
            if (top.listed && !node)
                m_listings.erase(top.node);
            m_stack.pop_back();
            resolved = 0;
            continue;
        }
        const Level at = top;
        ++top.next;
        QAccessibleInterface* child = node->child(at.next);
        if (child && child->isValid()) {
            if (at.listed)
                m_listings[at.node].push_back(AccessibleAccess::elementOf(child));
            visit(child, at.document, at.depth + 1);
        }
        if (clock.nsecsElapsed() >= budgetNs)
            break;
    }
    return m_stack.empty();
}

std::vector<LinkAddressBook::DocumentLinks> AccessibleTreeScan::documentLinks() const
{
    std::vector<LinkAddressBook::DocumentLinks> out;
    out.reserve(m_documents.size());
    for (const Document& document : m_documents)
        out.push_back(document.links);
    return out;
}
