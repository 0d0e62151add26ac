/*
 * Turns an element of the accessibility tree into a side-bar node. The constructor takes one
 * reading and keeps it as label, value, state and child flag, and children() builds the next level
 * of nodes on demand. Parent and child nodes share one context; its prepared listings are used up
 * by the first expansion, and later ones ask the live tree.
 */
#include "sidebar/AccessibleItem.h"

#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleRoles.h"

std::optional<std::vector<AccessibleElement>> AccessibleItemContext::takeListing(QAccessible::Id parent)
{
    auto it = listings.find(parent);
    if (it == listings.end())
        return std::nullopt;
    std::vector<AccessibleElement> listed = std::move(it->second);
    // Removed before the age check, so a stale listing is dropped as well and the next call for
    // this parent finds nothing.
    listings.erase(it);
    if (!listedAt.isValid() || listedAt.elapsed() > kListingsFreshMs)
        return std::nullopt;
    return listed;
}

AccessibleItem::AccessibleItem(const AccessibleElement& element,
                               std::shared_ptr<AccessibleItemContext> context, bool showInvisible)
    : m_element(element), m_context(std::move(context)), m_showInvisible(showInvisible)
{
    AccessibleAccess::Reading read = AccessibleAccess::read(element);
    m_value = std::move(read.value);
    m_role = read.role;
    m_state = read.state;
    // Has to come before labelFor, which puts m_value into the label of an unnamed link.
    if (m_value.isEmpty() && m_role == AccessibleRoles::kLink && m_context)
        m_value = m_context->links.addressOf(element.object);
    m_label = labelFor(read.name, m_role, m_value);
    m_hasChildren = read.childCount != 0;
}

QString AccessibleItem::labelFor(const QString& name, int role, const QString& value)
{
    const QString roleText = AccessibleAccess::roleText(role);
    if (name.isEmpty()) {
        if (role == AccessibleRoles::kLink || role == AccessibleRoles::kPageText)
            return roleText + QStringLiteral(", ") + value;
        return roleText;
    }
    if (role == AccessibleRoles::kPageText)
        return name;
    return name + QLatin1Char(' ') + roleText;
}

TreeItemList AccessibleItem::children()
{
    std::optional<std::vector<AccessibleElement>> listed;
    // Listings are keyed by object id alone, so an element naming an n-th child would otherwise be
    // given its object's list.
    if (m_context && m_element.child == AccessibleElement::kSelf)
        listed = m_context->takeListing(m_element.object);
    const std::vector<AccessibleElement> elements =
        listed ? std::move(*listed) : AccessibleAccess::children(m_element);

    TreeItemList out;
    out.reserve(elements.size());
    for (const AccessibleElement& element : elements) {
        auto item = std::make_shared<AccessibleItem>(element, m_context, m_showInvisible);
        // An element that died since the listing ends it.
        if (!item->state())
            break;
        // Skips one element, whereas a missing state above ends the loop; a state of 0 still
        // counts as present.
        if (!m_showInvisible && AccessibleAccess::hasState(item->state(), AccessibleRoles::State::kInvisible))
            continue;
        out.push_back(std::move(item));
    }
    return out;
}

std::optional<TreeItemRefusal> AccessibleItem::rename(const QString& newLabel)
{
    Q_UNUSED(newLabel);
    return TreeItemRefusal{kRefusedNumber, QString(), QString()};
}
