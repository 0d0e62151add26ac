#pragma once
// Test-only: the engine's accessibility tree of a page as Qt's own
// interfaces show it (QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 and
// QAccessible::setActive(true)), in the side bar's role numbers, to check
// the tree read through the DevTools protocol against.
#include "sidebar/accessibility/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWebEngineView>

namespace qtaccessibleoracle {

inline int roleOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::StaticText: return AccessibleRoles::kPageText;
    case QAccessible::EditableText: return AccessibleRoles::kEditField;
    default: return int(role);
    }
}

// The top document a web view shows; null while it shows none.
inline QAccessibleInterface* documentOf(QWebEngineView* view)
{
    QAccessibleInterface* i = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!i || !i->isValid() || i->childCount() < 1)
        return nullptr;
    QAccessibleInterface* document = i->child(0);
    return document && document->isValid() ? document : nullptr;
}

inline std::vector<QAccessibleInterface*> childrenOf(QAccessibleInterface* node)
{
    std::vector<QAccessibleInterface*> out;
    const int count = node ? node->childCount() : 0;
    for (int k = 0; k < count; ++k) {
        QAccessibleInterface* child = node->child(k);
        if (child && child->isValid())
            out.push_back(child);
    }
    return out;
}

} // namespace qtaccessibleoracle
