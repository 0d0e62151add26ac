/*
 * Translates Qt's accessibility roles and states into the numbers the side bar works with, and
 * role numbers into English names. A role goes through fromQt first, and its result is what
 * displayName and comparisons with the constants of this namespace expect. States take a separate
 * path through stateBits, which packs Qt's flags into one 32-bit word. The functions depend on
 * their arguments alone; the one thing kept between calls is the constant name table.
 */
#include "sidebar/AccessibleRoles.h"

#include <QHash>

namespace AccessibleRoles {

// Moves two roles and passes the others through with their number unchanged, so a button can still
// be compared with QAccessible::Button afterwards. Convert a role just once: the result for static
// text is 42, which is also Qt's own number for editable text, so a second pass would turn page
// text into an edit field.
int fromQt(QAccessible::Role role)
{
    switch (role) {
    // Qt numbers static text 41 and editable text 42. Static text becomes 42 here, so editable
    // text has to leave that number: it becomes 65536 + 42 = 65578. Dropping either case would
    // break the distinction that labels rely on, since page text is recognised by comparing with
    // kPageText.
    case QAccessible::StaticText: return kPageText;
    case QAccessible::EditableText: return kEditField;
    default: return static_cast<int>(role);
    }
}

// Looks the number up in a hash that is built on the first call and reused from then on. Keys must
// stay unique, because a later entry with the same key would replace the earlier one. Different
// keys may share a name: both 41 and 42 read "text", so a static text role that has not been
// through fromQt is named as well.
QString displayName(int role)
{
    // One table, in role order. The names of the classic range are the ones
    // desktop screen readers have always spoken.
    static const QHash<int, QString> names = {
        {kNone, QStringLiteral("unknown")},
        {QAccessible::TitleBar, QStringLiteral("title bar")},
        {QAccessible::MenuBar, QStringLiteral("menu bar")},
        {QAccessible::ScrollBar, QStringLiteral("scroll bar")},
        {QAccessible::Grip, QStringLiteral("grip")},
        {QAccessible::Sound, QStringLiteral("sound")},
        {QAccessible::Cursor, QStringLiteral("cursor")},
        {QAccessible::Caret, QStringLiteral("caret")},
        {QAccessible::AlertMessage, QStringLiteral("alert")},
        {QAccessible::Window, QStringLiteral("window")},
        {QAccessible::Client, QStringLiteral("client")},
        {QAccessible::PopupMenu, QStringLiteral("popup menu")},
        {QAccessible::MenuItem, QStringLiteral("menu item")},
        {QAccessible::ToolTip, QStringLiteral("tool tip")},
        {QAccessible::Application, QStringLiteral("application")},
        {QAccessible::Document, QStringLiteral("document")},
        {QAccessible::Pane, QStringLiteral("pane")},
        {QAccessible::Chart, QStringLiteral("chart")},
        {kDialog, QStringLiteral("dialog")},
        {QAccessible::Border, QStringLiteral("border")},
        {QAccessible::Grouping, QStringLiteral("grouping")},
        {QAccessible::Separator, QStringLiteral("separator")},
        {QAccessible::ToolBar, QStringLiteral("tool bar")},
        {QAccessible::StatusBar, QStringLiteral("status bar")},
        {QAccessible::Table, QStringLiteral("table")},
        {QAccessible::ColumnHeader, QStringLiteral("column header")},
        {QAccessible::RowHeader, QStringLiteral("row header")},
        {QAccessible::Column, QStringLiteral("column")},
        {QAccessible::Row, QStringLiteral("row")},
        {QAccessible::Cell, QStringLiteral("cell")},
        {kLink, QStringLiteral("link")},
        {QAccessible::HelpBalloon, QStringLiteral("help balloon")},
        {QAccessible::Assistant, QStringLiteral("assistant")},
        {QAccessible::List, QStringLiteral("list")},
        {QAccessible::ListItem, QStringLiteral("list item")},
        {QAccessible::Tree, QStringLiteral("outline")},
        {QAccessible::TreeItem, QStringLiteral("outline item")},
        {QAccessible::PageTab, QStringLiteral("page tab")},
        {QAccessible::PropertyPage, QStringLiteral("property page")},
        {QAccessible::Indicator, QStringLiteral("indicator")},
        {kGraphic, QStringLiteral("graphic")},
        {QAccessible::StaticText, QStringLiteral("text")},
        {kPageText, QStringLiteral("text")},
        {QAccessible::Button, QStringLiteral("push button")},
        {QAccessible::CheckBox, QStringLiteral("check box")},
        {QAccessible::RadioButton, QStringLiteral("radio button")},
        {QAccessible::ComboBox, QStringLiteral("combo box")},
        {0x2F, QStringLiteral("drop down")},
        {QAccessible::ProgressBar, QStringLiteral("progress bar")},
        {QAccessible::Dial, QStringLiteral("dial")},
        {QAccessible::HotkeyField, QStringLiteral("hot key field")},
        {QAccessible::Slider, QStringLiteral("slider")},
        {QAccessible::SpinBox, QStringLiteral("spin box")},
        {QAccessible::Canvas, QStringLiteral("canvas")},
        {QAccessible::Animation, QStringLiteral("animation")},
        {QAccessible::Equation, QStringLiteral("equation")},
        {QAccessible::ButtonDropDown, QStringLiteral("drop down button")},
        {QAccessible::ButtonMenu, QStringLiteral("menu button")},
        {QAccessible::ButtonDropGrid, QStringLiteral("grid drop down button")},
        {QAccessible::Whitespace, QStringLiteral("white space")},
        {QAccessible::PageTabList, QStringLiteral("page tab list")},
        {QAccessible::Clock, QStringLiteral("clock")},
        {QAccessible::Splitter, QStringLiteral("split button")},
        {QAccessible::LayeredPane, QStringLiteral("layered pane")},
        {QAccessible::Terminal, QStringLiteral("terminal")},
        {QAccessible::Desktop, QStringLiteral("desktop")},
        {QAccessible::Paragraph, QStringLiteral("paragraph")},
        {QAccessible::WebDocument, QStringLiteral("document")},
        {QAccessible::Section, QStringLiteral("section")},
        {QAccessible::Notification, QStringLiteral("notification")},
        {QAccessible::ColorChooser, QStringLiteral("color chooser")},
        {QAccessible::Footer, QStringLiteral("footer")},
        {QAccessible::Form, QStringLiteral("form")},
        {QAccessible::Heading, QStringLiteral("heading")},
        {QAccessible::Note, QStringLiteral("note")},
        {QAccessible::ComplementaryContent, QStringLiteral("complementary content")},
        {kEditField, QStringLiteral("editable text")},
    };
    // A number missing from the table yields a null QString, and the lookup adds no entry to it.
    return names.value(role);
}

// Copies flag by flag because Qt keeps the state as named one-bit fields whose positions are not
// those of the State constants. Flags are independent, so a link that is focusable and focused
// gives 0x100000 + 0x4 = 0x100004. Qt flags not named here, such as editable or multiLine, are
// lost in the result.
quint32 stateBits(const QAccessible::State& s)
{
    using namespace State;
    quint32 bits = 0;
    // Only ever adds bits, so the order of the calls below does not matter. The flag is taken by
    // value, since a bit-field cannot be bound to a non-const reference.
    const auto set = [&bits](bool on, quint32 bit) {
        if (on)
            bits |= bit;
    };
    set(s.disabled, kUnavailable);
    set(s.selected, kSelected);
    set(s.focused, kFocused);
    set(s.pressed, kPressed);
    set(s.checked, kChecked);
    set(s.checkStateMixed, kMixed);
    set(s.readOnly, kReadOnly);
    set(s.hotTracked, kHotTracked);
    set(s.defaultButton, kDefault);
    set(s.expanded, kExpanded);
    set(s.collapsed, kCollapsed);
    set(s.busy, kBusy);
    set(s.marqueed, kMarqueed);
    set(s.animated, kAnimated);
    set(s.invisible, kInvisible);
    set(s.offscreen, kOffscreen);
    set(s.sizeable, kSizeable);
    set(s.movable, kMoveable);
    set(s.selfVoicing, kSelfVoicing);
    set(s.focusable, kFocusable);
    set(s.selectable, kSelectable);
    set(s.linked, kLinked);
    set(s.traversed, kTraversed);
    set(s.multiSelectable, kMultiSelectable);
    set(s.extSelectable, kExtSelectable);
    set(s.passwordEdit, kProtected);
    set(s.hasPopup, kHasPopup);
    // Zero means that none of the listed flags was set, which is a valid state.
    return bits;
}

} // namespace AccessibleRoles
