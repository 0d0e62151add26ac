#pragma once
#include <QString>

class QAction;

// What the spoken menus say for a highlighted menu item: its text without
// access-key markers and a suffix for its state (" disabled", " popup",
// " checked", " unchecked").
namespace MenuPhrase {

// Menu-item state flags, numbered as the menu-selection flags they mirror.
inline constexpr int kDisabled = 2;
inline constexpr int kChecked = 8;
inline constexpr int kSubmenu = 16;
inline constexpr int kHighlighted = 128;

// The command identifiers the phrases and previews rely on.
inline constexpr int kFirstOption = 27;
inline constexpr int kLastOption = 67;
inline constexpr int kFirstRate = 57;
inline constexpr int kLastRate = 61;
inline constexpr int kFirstPitch = 63;
inline constexpr int kLastPitch = 67;

struct Highlight {
    int item = 0;   // the item's command identifier, 0 for menu-bar titles
    int flags = 0;
    QString text;   // as the menu shows it, access keys included
};

// The highlight of an action just hovered: item from its "commandId"
// property, flags from its state, text from its caption.
Highlight ofAction(const QAction* action);

// The phrase spoken for a highlight.
QString phrase(const Highlight& highlight);

} // namespace MenuPhrase
