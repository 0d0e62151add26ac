/*
 * Translates between the engine's accessibility vocabulary and the numbers the side bar works
 * with. Two constant tables hold the data: one maps the engine's role names to role numbers, the
 * other maps role numbers to English words. fromEngine() and displayName() each turn their table
 * into a hash on first use and then only look things up, so they can be called in any order.
 * stateFromEngine() is independent of both and folds a node's JSON properties into one set of
 * state bits. AccessibleNode::fromJson() uses the first and the last; item labels use the words.
 */
#include "sidebar/accessibility/AccessibleRoles.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonValue>

namespace AccessibleRoles {

namespace {

using Q = QAccessible::Role;

// One engine name and its number. Several names may share a number, but each name should stand
// once, because a later row would replace an earlier one in the hash. Spelling and case matter,
// which is why both "caption" and "Caption" have a row. The role is a plain int so that Qt's roles
// and this namespace's own constants, such as kLink, fit the same table.
struct EngineRole {
    const char* name;
    int role;
};

// The engine's role names: the ARIA names where a role has one, the
// engine's own names for the rest. Each gets the number the platform's
// view of the page shows for it.
constexpr EngineRole kEngineRoles[] = {
    {"RootWebArea", Q::WebDocument},
    {"WebArea", Q::WebDocument},
    {"Iframe", Q::WebDocument},
    {"IframePresentational", kNone},
    {"StaticText", kPageText},
    {"InlineTextBox", kPageText},
    {"LabelText", kPageText},
    {"ListMarker", kPageText},
    {"Legend", kPageText},
    {"Abbr", kPageText},
    {"Ruby", kPageText},
    {"RubyAnnotation", kPageText},
    {"mark", kPageText},
    {"term", kPageText},
    {"LineBreak", Q::Separator},
    {"alert", Q::AlertMessage},
    {"alertdialog", Q::AlertMessage},
    {"application", Q::Document},
    {"article", Q::Section},
    {"Audio", Q::Sound},
    {"banner", Q::Section},
    {"blockquote", Q::Section},
    {"button", Q::Button},
    {"Canvas", Q::Canvas},
    {"caption", Q::Heading},
    {"Caption", Q::Heading},
    {"cell", Q::Cell},
    {"gridcell", Q::Cell},
    {"LayoutTableCell", Q::Cell},
    {"checkbox", Q::CheckBox},
    {"menuitemcheckbox", Q::CheckBox},
    {"ColorWell", Q::ColorChooser},
    {"column", Q::Column},
    {"columnheader", Q::ColumnHeader},
    {"combobox", Q::ComboBox},
    {"PopUpButton", Q::ComboBox},
    {"complementary", Q::ComplementaryContent},
    {"contentinfo", Q::Section},
    {"Date", Q::Clock},
    {"DateTime", Q::Clock},
    {"time", Q::Clock},
    {"timer", Q::Clock},
    {"definition", Q::Paragraph},
    {"DescriptionList", Q::List},
    {"DescriptionListDetail", Q::Paragraph},
    {"DescriptionListTerm", Q::ListItem},
    {"Details", Q::Grouping},
    {"dialog", kDialog},
    {"directory", Q::List},
    {"DisclosureTriangle", Q::Button},
    {"document", Q::Document},
    {"EmbeddedObject", Q::Grouping},
    {"PluginObject", Q::Grouping},
    {"feed", Q::Section},
    {"figure", Q::Section},
    {"Figcaption", Q::Heading},
    {"FigCaption", Q::Heading},
    {"Footer", Q::Footer},
    {"FooterAsNonLandmark", Q::Footer},
    {"form", Q::Form},
    {"generic", Q::Section},
    {"GenericContainer", Q::Section},
    {"grid", Q::Table},
    {"table", Q::Table},
    {"LayoutTable", Q::Table},
    {"treegrid", Q::Tree},
    {"group", Q::Grouping},
    {"radiogroup", Q::Grouping},
    {"main", Q::Grouping},
    {"Header", Q::Section},
    {"HeaderAsNonLandmark", Q::Section},
    {"heading", Q::Heading},
    {"img", kGraphic},
    {"image", kGraphic},
    {"SVGRoot", kGraphic},
    {"graphics-symbol", kGraphic},
    {"graphics-document", Q::Document},
    {"graphics-object", Q::Pane},
    {"InputTime", Q::SpinBox},
    {"spinbutton", Q::SpinBox},
    {"link", kLink},
    {"list", Q::List},
    {"listbox", Q::ComboBox},
    {"ListGrid", Q::Table},
    {"listitem", Q::ListItem},
    {"option", Q::ListItem},
    {"log", Q::Section},
    {"marquee", Q::Section},
    {"math", Q::Equation},
    {"MathMLMath", Q::Equation},
    {"menu", Q::PopupMenu},
    {"MenuListPopup", Q::PopupMenu},
    {"menubar", Q::MenuBar},
    {"menuitem", Q::MenuItem},
    {"MenuListOption", Q::MenuItem},
    {"menuitemradio", Q::RadioButton},
    {"radio", Q::RadioButton},
    {"meter", Q::Chart},
    {"navigation", Q::Section},
    {"note", Q::Note},
    {"paragraph", Q::Paragraph},
    {"Pre", Q::Section},
    {"progressbar", Q::ProgressBar},
    {"region", Q::Section},
    {"Section", Q::Section},
    {"search", Q::Section},
    {"row", Q::Row},
    {"LayoutTableRow", Q::Row},
    {"rowgroup", Q::Section},
    {"TableHeaderContainer", Q::Section},
    {"rowheader", Q::RowHeader},
    {"scrollbar", Q::ScrollBar},
    {"ScrollView", Q::Pane},
    {"searchbox", kEditField},
    {"textbox", kEditField},
    {"separator", Q::Splitter},
    {"slider", Q::Slider},
    {"status", Q::Indicator},
    {"switch", Q::Button},
    {"ToggleButton", Q::Button},
    {"tab", Q::PageTab},
    {"tablist", Q::PageTabList},
    {"tabpanel", Q::Pane},
    {"toolbar", Q::ToolBar},
    {"tooltip", Q::ToolTip},
    {"tree", Q::Tree},
    {"treeitem", Q::TreeItem},
    {"Video", Q::Animation},
    {"window", Q::Window},
    {"code", kPageText},
    {"emphasis", kPageText},
    {"strong", kPageText},
    {"subscript", kPageText},
    {"superscript", kPageText},
    {"deletion", kNone},
    {"insertion", kNone},
};

// One role number and its English word. QT_TRANSLATE_NOOP only marks the word for the translation
// tools; the translating happens in displayName(). Different numbers may share a word, as
// Q::Document and Q::WebDocument both read "document", so a word cannot be turned back into its
// role. Every number used in kEngineRoles has a row here; a new role there needs one too, or its
// label loses the role: a node named "Send" would read "Send" and a trailing space.
struct RoleName {
    int role;
    const char* name;
};

// One table, in role order. The names of the classic range are the ones
// desktop screen readers have always spoken.
constexpr RoleName kRoleNames[] = {
    {kNone, QT_TRANSLATE_NOOP("AccessibleRoles", "unknown")},
    {Q::TitleBar, QT_TRANSLATE_NOOP("AccessibleRoles", "title bar")},
    {Q::MenuBar, QT_TRANSLATE_NOOP("AccessibleRoles", "menu bar")},
    {Q::ScrollBar, QT_TRANSLATE_NOOP("AccessibleRoles", "scroll bar")},
    {Q::Grip, QT_TRANSLATE_NOOP("AccessibleRoles", "grip")},
    {Q::Sound, QT_TRANSLATE_NOOP("AccessibleRoles", "sound")},
    {Q::Cursor, QT_TRANSLATE_NOOP("AccessibleRoles", "cursor")},
    {Q::Caret, QT_TRANSLATE_NOOP("AccessibleRoles", "caret")},
    {Q::AlertMessage, QT_TRANSLATE_NOOP("AccessibleRoles", "alert")},
    {Q::Window, QT_TRANSLATE_NOOP("AccessibleRoles", "window")},
    {Q::Client, QT_TRANSLATE_NOOP("AccessibleRoles", "client")},
    {Q::PopupMenu, QT_TRANSLATE_NOOP("AccessibleRoles", "popup menu")},
    {Q::MenuItem, QT_TRANSLATE_NOOP("AccessibleRoles", "menu item")},
    {Q::ToolTip, QT_TRANSLATE_NOOP("AccessibleRoles", "tool tip")},
    {Q::Application, QT_TRANSLATE_NOOP("AccessibleRoles", "application")},
    {Q::Document, QT_TRANSLATE_NOOP("AccessibleRoles", "document")},
    {Q::Pane, QT_TRANSLATE_NOOP("AccessibleRoles", "pane")},
    {Q::Chart, QT_TRANSLATE_NOOP("AccessibleRoles", "chart")},
    {kDialog, QT_TRANSLATE_NOOP("AccessibleRoles", "dialog")},
    {Q::Border, QT_TRANSLATE_NOOP("AccessibleRoles", "border")},
    {Q::Grouping, QT_TRANSLATE_NOOP("AccessibleRoles", "grouping")},
    {Q::Separator, QT_TRANSLATE_NOOP("AccessibleRoles", "separator")},
    {Q::ToolBar, QT_TRANSLATE_NOOP("AccessibleRoles", "tool bar")},
    {Q::StatusBar, QT_TRANSLATE_NOOP("AccessibleRoles", "status bar")},
    {Q::Table, QT_TRANSLATE_NOOP("AccessibleRoles", "table")},
    {Q::ColumnHeader, QT_TRANSLATE_NOOP("AccessibleRoles", "column header")},
    {Q::RowHeader, QT_TRANSLATE_NOOP("AccessibleRoles", "row header")},
    {Q::Column, QT_TRANSLATE_NOOP("AccessibleRoles", "column")},
    {Q::Row, QT_TRANSLATE_NOOP("AccessibleRoles", "row")},
    {Q::Cell, QT_TRANSLATE_NOOP("AccessibleRoles", "cell")},
    {kLink, QT_TRANSLATE_NOOP("AccessibleRoles", "link")},
    {Q::HelpBalloon, QT_TRANSLATE_NOOP("AccessibleRoles", "help balloon")},
    {Q::Assistant, QT_TRANSLATE_NOOP("AccessibleRoles", "assistant")},
    {Q::List, QT_TRANSLATE_NOOP("AccessibleRoles", "list")},
    {Q::ListItem, QT_TRANSLATE_NOOP("AccessibleRoles", "list item")},
    {Q::Tree, QT_TRANSLATE_NOOP("AccessibleRoles", "outline")},
    {Q::TreeItem, QT_TRANSLATE_NOOP("AccessibleRoles", "outline item")},
    {Q::PageTab, QT_TRANSLATE_NOOP("AccessibleRoles", "page tab")},
    {Q::PropertyPage, QT_TRANSLATE_NOOP("AccessibleRoles", "property page")},
    {Q::Indicator, QT_TRANSLATE_NOOP("AccessibleRoles", "indicator")},
    {kGraphic, QT_TRANSLATE_NOOP("AccessibleRoles", "graphic")},
    {Q::StaticText, QT_TRANSLATE_NOOP("AccessibleRoles", "text")},
    {kPageText, QT_TRANSLATE_NOOP("AccessibleRoles", "text")},
    {Q::Button, QT_TRANSLATE_NOOP("AccessibleRoles", "push button")},
    {Q::CheckBox, QT_TRANSLATE_NOOP("AccessibleRoles", "check box")},
    {Q::RadioButton, QT_TRANSLATE_NOOP("AccessibleRoles", "radio button")},
    {Q::ComboBox, QT_TRANSLATE_NOOP("AccessibleRoles", "combo box")},
    {0x2F, QT_TRANSLATE_NOOP("AccessibleRoles", "drop down")},
    {Q::ProgressBar, QT_TRANSLATE_NOOP("AccessibleRoles", "progress bar")},
    {Q::Dial, QT_TRANSLATE_NOOP("AccessibleRoles", "dial")},
    {Q::HotkeyField, QT_TRANSLATE_NOOP("AccessibleRoles", "hot key field")},
    {Q::Slider, QT_TRANSLATE_NOOP("AccessibleRoles", "slider")},
    {Q::SpinBox, QT_TRANSLATE_NOOP("AccessibleRoles", "spin box")},
    {Q::Canvas, QT_TRANSLATE_NOOP("AccessibleRoles", "canvas")},
    {Q::Animation, QT_TRANSLATE_NOOP("AccessibleRoles", "animation")},
    {Q::Equation, QT_TRANSLATE_NOOP("AccessibleRoles", "equation")},
    {Q::ButtonDropDown, QT_TRANSLATE_NOOP("AccessibleRoles", "drop down button")},
    {Q::ButtonMenu, QT_TRANSLATE_NOOP("AccessibleRoles", "menu button")},
    {Q::ButtonDropGrid, QT_TRANSLATE_NOOP("AccessibleRoles", "grid drop down button")},
    {Q::Whitespace, QT_TRANSLATE_NOOP("AccessibleRoles", "white space")},
    {Q::PageTabList, QT_TRANSLATE_NOOP("AccessibleRoles", "page tab list")},
    {Q::Clock, QT_TRANSLATE_NOOP("AccessibleRoles", "clock")},
    {Q::Splitter, QT_TRANSLATE_NOOP("AccessibleRoles", "split button")},
    {Q::LayeredPane, QT_TRANSLATE_NOOP("AccessibleRoles", "layered pane")},
    {Q::Terminal, QT_TRANSLATE_NOOP("AccessibleRoles", "terminal")},
    {Q::Desktop, QT_TRANSLATE_NOOP("AccessibleRoles", "desktop")},
    {Q::Paragraph, QT_TRANSLATE_NOOP("AccessibleRoles", "paragraph")},
    {Q::WebDocument, QT_TRANSLATE_NOOP("AccessibleRoles", "document")},
    {Q::Section, QT_TRANSLATE_NOOP("AccessibleRoles", "section")},
    {Q::Notification, QT_TRANSLATE_NOOP("AccessibleRoles", "notification")},
    {Q::ColorChooser, QT_TRANSLATE_NOOP("AccessibleRoles", "color chooser")},
    {Q::Footer, QT_TRANSLATE_NOOP("AccessibleRoles", "footer")},
    {Q::Form, QT_TRANSLATE_NOOP("AccessibleRoles", "form")},
    {Q::Heading, QT_TRANSLATE_NOOP("AccessibleRoles", "heading")},
    {Q::Note, QT_TRANSLATE_NOOP("AccessibleRoles", "note")},
    {Q::ComplementaryContent, QT_TRANSLATE_NOOP("AccessibleRoles", "complementary content")},
    {kEditField, QT_TRANSLATE_NOOP("AccessibleRoles", "editable text")},
};

} // namespace

// The match is exact: "heading" gives Q::Heading, but "Heading" is not in the table and gives
// kNone, as does an empty name. The names "deletion" and "insertion" are listed with kNone as
// well, so the number alone does not tell a listed name from an unknown one. The mapping decides
// more than the label, since AccessibleNode::fromJson() tests the mapped number: "searchbox"
// becomes kEditField and so gets the check for masked values, and an unnamed "switch" becomes
// Q::Button and so gets a picture address.
int fromEngine(const QString& engineRole)
{
    // Nodes of long lists are parsed on a worker thread, so this can be reached from two threads
    // at once. The language runs the initialiser of a local static only once even then, and the
    // const hash is only read afterwards. Filling it outside the initialiser would lose that
    // guarantee.
    static const QHash<QString, int> roles = [] {
        QHash<QString, int> byName;
        for (const EngineRole& entry : kEngineRoles)
            byName.insert(QString::fromLatin1(entry.name), entry.role);
        return byName;
    }();
    // The second argument is what an unlisted name gets, so a role the engine adds later still
    // yields a node, shown as "unknown".
    return roles.value(engineRole, kNone);
}

// Gives the word for a role number in the application's current language, or an empty string for a
// number without a row. Translation happens on each call, so a translator installed later takes
// effect here; labels that AccessibleItem has already stored keep their old words.
QString displayName(int role)
{
    // Keyed by number, so the order of the table's rows has no effect on the lookup. The values
    // are pointers to string literals, which live as long as the program, so nothing is copied or
    // freed.
    static const QHash<int, const char*> names = [] {
        QHash<int, const char*> byRole;
        for (const RoleName& entry : kRoleNames)
            byRole.insert(entry.role, entry.name);
        return byRole;
    }();
    // Null marks a number without a row, and the next line tests it before translating.
    const char* name = names.value(role, nullptr);
    return name ? QCoreApplication::translate("AccessibleRoles", name) : QString();
}

// Each property sets its bit independently, and a missing property reads as off. Given "checked"
// as "mixed" and "focusable" as true, the result is kMixed and kFocusable without kChecked. For
// "expanded" absence has a meaning of its own: true sets kExpanded, false sets kCollapsed, and
// without the property neither is set, because the element cannot be expanded at all.
quint32 stateFromEngine(const QJsonObject& p)
{
    using namespace State;
    quint32 bits = 0;
    // Bits are only ever added, so the order of the calls below does not matter, and a false
    // condition never clears a bit that is already set.
    const auto set = [&bits](bool on, quint32 bit) {
        if (on)
            bits |= bit;
    };
    // Tristate values come as text ("true", "false", "mixed"), the others
    // as booleans; either reads as on when it says so.
    const auto on = [&p](const char* name) {
        // A missing property gives an undefined value, which is no boolean and has an empty text,
        // so it falls through to false.
        const QJsonValue v = p.value(QLatin1String(name));
        // "mixed" is not "true" and reads as off here, hence the extra tests below: a mixed
        // "pressed" still counts as pressed, while a mixed "checked" gets a bit of its own.
        return v.isBool() ? v.toBool() : v.toString() == QLatin1String("true");
    };
    set(on("disabled"), kUnavailable);
    set(on("selected"), kSelected);
    set(on("focused"), kFocused);
    set(on("pressed") || p.value(QLatin1String("pressed")).toString() == QLatin1String("mixed"), kPressed);
    set(on("checked"), kChecked);
    set(p.value(QLatin1String("checked")).toString() == QLatin1String("mixed"), kMixed);
    set(on("readonly"), kReadOnly);
    set(p.contains(QLatin1String("expanded")) && on("expanded"), kExpanded);
    set(p.contains(QLatin1String("expanded")) && !on("expanded"), kCollapsed);
    set(on("busy"), kBusy);
    set(on("hidden"), kInvisible);
    set(on("focusable"), kFocusable);
    set(on("multiselectable"), kMultiSelectable);
    // This property names a kind of popup instead of saying yes or no, so on() does not fit: a
    // text such as "menu" sets the bit, while a missing property, an empty text or "false" does
    // not. A boolean would not set it either.
    const QJsonValue popup = p.value(QLatin1String("hasPopup"));
    set(popup.isString() && !popup.toString().isEmpty() && popup.toString() != QLatin1String("false"), kHasPopup);
    set(on("protected"), kProtected);
    // Zero means that no known state is on. The caller may still add kProtected when it finds a
    // masked value.
    return bits;
}

} // namespace AccessibleRoles
