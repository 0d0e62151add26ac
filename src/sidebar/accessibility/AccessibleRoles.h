#pragma once
#include <QAccessible>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// Role and state numbers of accessible elements as the side bar works with
// them. Roles are Qt's numbers (as Qt's own view of a page gives them), which follow the classic desktop
// accessibility numbering (link 30, graphic 40, dialog 18, ...), with two
// exceptions: page text is 42, the number that numbering gives to text, and
// an edit field has a number of its own. States are the classic 32-bit state
// bits (invisible 0x8000, ...).
namespace AccessibleRoles {

constexpr int kNone = 0;
constexpr int kDialog = 18;
constexpr int kLink = 30;
constexpr int kButton = QAccessible::Button;
constexpr int kGraphic = 40;
constexpr int kPageText = 42;
// Outside both Qt's and the classic range, so it never meets another role.
constexpr int kEditField = 0x10000 + 42;

// The role number of a role of the engine's tree, by the name the engine's
// DevTools protocol gives it ("link", "StaticText", ...): the numbers the
// platform's own view of the page gives; kNone for a name without one.
int fromEngine(const QString& engineRole);

// The English display name of a role number; empty for a number without one.
QString displayName(int role);

namespace State {
constexpr quint32 kUnavailable = 0x1;
constexpr quint32 kSelected = 0x2;
constexpr quint32 kFocused = 0x4;
constexpr quint32 kPressed = 0x8;
constexpr quint32 kChecked = 0x10;
constexpr quint32 kMixed = 0x20;
constexpr quint32 kReadOnly = 0x40;
constexpr quint32 kHotTracked = 0x80;
constexpr quint32 kDefault = 0x100;
constexpr quint32 kExpanded = 0x200;
constexpr quint32 kCollapsed = 0x400;
constexpr quint32 kBusy = 0x800;
constexpr quint32 kMarqueed = 0x2000;
constexpr quint32 kAnimated = 0x4000;
constexpr quint32 kInvisible = 0x8000;
constexpr quint32 kOffscreen = 0x10000;
constexpr quint32 kSizeable = 0x20000;
constexpr quint32 kMoveable = 0x40000;
constexpr quint32 kSelfVoicing = 0x80000;
constexpr quint32 kFocusable = 0x100000;
constexpr quint32 kSelectable = 0x200000;
constexpr quint32 kLinked = 0x400000;
constexpr quint32 kTraversed = 0x800000;
constexpr quint32 kMultiSelectable = 0x1000000;
constexpr quint32 kExtSelectable = 0x2000000;
constexpr quint32 kProtected = 0x20000000;
constexpr quint32 kHasPopup = 0x40000000;
} // namespace State

// The state bits of an element from the properties the engine lists for
// it (name and value: "focusable": true, "checked": "mixed", ...).
quint32 stateFromEngine(const QJsonObject& properties);

} // namespace AccessibleRoles
