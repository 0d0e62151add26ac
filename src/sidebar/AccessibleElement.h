#pragma once
#include <QAccessible>

// An element of the accessibility tree: an accessible object, named by the
// id the accessibility layer registered it under, and a child id that is 0
// for the object itself or n for the object's n-th child (counted from 1).
// Holding ids rather than interfaces keeps an element safe to hold after its
// node has gone: the id then names nothing and every read comes back empty.
struct AccessibleElement {
    static constexpr int kSelf = 0;

    QAccessible::Id object = 0;
    int child = kSelf;

    bool isNull() const { return object == 0; }
    friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};
