/*
 * Walks an accessibility tree depth first with its own stack instead of recursion, so the walk can
 * stop after a child and go on at the next call. The constructor puts the top element on the
 * stack; advance() then takes the next child of the uppermost level and visit() pushes a level for
 * it, handing down the document it belongs to and its depth. Documents, links and listings fill up
 * on the way, so they are complete only once advance() has returned true.
 */
#include "sidebar/AccessibleTreeScan.h"

#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleChildList.h"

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

// A document root starts its own count at depth 0, so a frame's upper levels are listed however
// deep the frame sits. Links met before any document are not recorded.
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
    // Makes an empty entry at once, so that an element without children still has a listing.
    if (level.listed)
        m_listings[element.object].clear();
    m_stack.push_back(std::move(level));
}

bool AccessibleTreeScan::advance(qint64 budgetNs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_stack.empty()) {
        // Emptying the stack makes done() true, while what was found so far stays.
        if (m_elementCount >= kMaxElements) {
            m_stack.clear();
            break;
        }
        Level& top = m_stack.back();
        if (!top.childrenRead) {
            // Its children are listed when the walk comes to it, in one go.
            top.childrenRead = true;
            QAccessibleInterface* node = QAccessible::accessibleInterface(top.node);
            if (node && node->isValid()) {
                // Ids are kept rather than pointers, since an element may die before a later slice
                // reaches it; 0 stands for a missing child.
                for (QAccessibleInterface* child : AccessibleChildList::children(node))
                    top.children.push_back(child ? QAccessible::uniqueId(child) : 0);
            } else if (top.listed) {
                // It died: its list is not kept.
                m_listings.erase(top.node);
            }
        }
        if (top.next >= top.children.size()) {
            m_stack.pop_back();
            continue;
        }
        const QAccessible::Id childId = top.children[top.next++];
        QAccessibleInterface* child = childId ? QAccessible::accessibleInterface(childId) : nullptr;
        if (child && child->isValid()) {
            if (top.listed)
                m_listings[top.node].push_back(AccessibleAccess::elementOf(child));
            visit(child, top.document, top.depth + 1);   // `top` is gone from here on
        }
        // Checked after the visit, so even a tiny budget makes progress.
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
