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

// The dynamic property of a menu item that holds its command identifier.
inline constexpr char kCommandIdProperty[] = "commandId";

// A rate or pitch item is heard in the voice it chooses while highlighted.
enum class Preview { None, Rate, Pitch };

// Marks a menu item as the rate or pitch step it chooses (its owner does,
// as it builds the menu).
void markPreview(QAction* item, Preview preview, int step);

struct Highlight {
    int item = 0;   // the item's command identifier, 0 for menu-bar titles
    int flags = 0;
    QString text;   // as the menu shows it, access keys included
    bool checkable = false;   // a check item or an option item
    Preview preview = Preview::None;
    int step = 0;             // the rate or pitch step it previews
};

// The highlight of an action just hovered: item from its "commandId"
// property, flags and checkability from its state, text from its caption,
// the preview from its mark.
Highlight ofAction(const QAction* action);

// The phrase spoken for a highlight.
QString phrase(const Highlight& highlight);

} // namespace MenuPhrase
