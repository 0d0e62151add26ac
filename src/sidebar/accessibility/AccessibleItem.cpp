/*
 * Presents one AccessibleNode as a side-bar item: its label, its value and its children. Items of
 * one tree share an AccessibleItemContext, through which a later reading of children goes to the
 * engine and picture names are looked up. Children that came with the node are handed out once;
 * after that requestChildren() asks the engine afresh.
 */
#include "sidebar/accessibility/AccessibleItem.h"

#include "platform/web/RoleWords.h"
#include "sidebar/accessibility/AccessibleRoles.h"

#include <QCoreApplication>

AccessibleItem::AccessibleItem(AccessibleNode node, std::shared_ptr<AccessibleItemContext> context,
                               bool showInvisible)
    : m_node(std::move(node)), m_context(std::move(context)), m_showInvisible(showInvisible)
{
    m_value = m_node.value;
    // The fallback text that label() returns when no picture name applies; it is fixed from here
    // on.
    m_label = labelFor(m_node.name, m_node.role, m_value);
}

QString AccessibleItem::label() const
{
    // Looked up on each call and not stored, so a relabelling of the tree picks up text that was
    // found meanwhile. A link is looked up by its address, a button below by its picture's.
    if (m_node.name.isEmpty() && m_node.role == AccessibleRoles::kLink && m_context
        && m_context->pictureNames) {
        const QString text = m_context->pictureNames(m_node.role, m_value);
        if (!text.isEmpty())
            return RoleWords::fromImage(text);
    }
    if (m_node.name.isEmpty() && m_node.role == AccessibleRoles::kButton && !m_node.picture.isEmpty()
        && m_context && m_context->pictureNames) {
        const QString text = m_context->pictureNames(m_node.role, m_node.picture);
        if (!text.isEmpty())
            return QCoreApplication::translate("AccessibleItem", "%1, button, text from image").arg(text);
    }
    return m_label;
}

QString AccessibleItem::labelFor(const QString& name, int role, const QString& value)
{
    const QString roleText = AccessibleAccess::roleText(role);
    if (name.isEmpty()) {
        // An unnamed link with the value "a.html" reads "link, a.html", while a button named
        // "Send" reads "Send push button".
        if (role == AccessibleRoles::kLink || role == AccessibleRoles::kPageText)
            return roleText + QStringLiteral(", ") + value;
        return roleText;
    }
    if (role == AccessibleRoles::kPageText)
        return name;
    return name + QLatin1Char(' ') + roleText;
}

TreeItemList AccessibleItem::itemsFor(std::vector<AccessibleNode> nodes) const
{
    TreeItemList out;
    out.reserve(nodes.size());
    for (AccessibleNode& node : nodes) {
        // Skipping an invisible node also leaves out everything below it.
        if (!m_showInvisible && AccessibleAccess::hasState(node.state, AccessibleRoles::State::kInvisible))
            continue;
        out.push_back(std::make_shared<AccessibleItem>(std::move(node), m_context, m_showInvisible));
    }
    return out;
}

TreeItemList AccessibleItem::children()
{
    if (!m_node.children)
        return {};
    std::vector<AccessibleNode> known = std::move(*m_node.children);
    // Moving from the list leaves the optional engaged, so it is reset; otherwise the next request
    // would deliver an empty list instead of asking the engine.
    m_node.children.reset();
    return itemsFor(std::move(known));
}

void AccessibleItem::requestChildren(ChildrenDelivery deliver)
{
    if (m_node.children || !m_context) {
        deliver(children());
        return;
    }
    // The callback must not use this item, which may be gone by then. The weak pointer also keeps
    // a pending request from holding the whole context alive.
    const std::weak_ptr<AccessibleItemContext> context = m_context;
    const bool showInvisible = m_showInvisible;
    m_context->access.children(
        m_node, &m_context->lifetime,
        [context, showInvisible, deliver = std::move(deliver)](std::optional<std::vector<AccessibleNode>> nodes) {
            const auto shared = context.lock();
            if (!shared)
                return;
            // A parent read as gone has no children.
            AccessibleNode parent;
            parent.children = nodes ? std::move(*nodes) : std::vector<AccessibleNode>{};
            // A temporary parent, so that late children pass through the same filter and item
            // creation as those read with their node.
            AccessibleItem holder(std::move(parent), shared, showInvisible);
            deliver(holder.children());
        });
}

std::optional<TreeItemRefusal> AccessibleItem::rename(const QString& newLabel)
{
    Q_UNUSED(newLabel);
    return TreeItemRefusal{kRefusedNumber, QString(), QString()};
}
