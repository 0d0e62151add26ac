#include "sidebar/accessibility/AccessibleRoles.h"

#include <QHash>
#include <QJsonValue>

namespace AccessibleRoles {

namespace {

using Q = QAccessible::Role;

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

struct RoleName {
    int role;
    const char* name;
};

// One table, in role order. The names of the classic range are the ones
// desktop screen readers have always spoken.
constexpr RoleName kRoleNames[] = {
    {kNone, "unknown"},
    {Q::TitleBar, "title bar"},
    {Q::MenuBar, "menu bar"},
    {Q::ScrollBar, "scroll bar"},
    {Q::Grip, "grip"},
    {Q::Sound, "sound"},
    {Q::Cursor, "cursor"},
    {Q::Caret, "caret"},
    {Q::AlertMessage, "alert"},
    {Q::Window, "window"},
    {Q::Client, "client"},
    {Q::PopupMenu, "popup menu"},
    {Q::MenuItem, "menu item"},
    {Q::ToolTip, "tool tip"},
    {Q::Application, "application"},
    {Q::Document, "document"},
    {Q::Pane, "pane"},
    {Q::Chart, "chart"},
    {kDialog, "dialog"},
    {Q::Border, "border"},
    {Q::Grouping, "grouping"},
    {Q::Separator, "separator"},
    {Q::ToolBar, "tool bar"},
    {Q::StatusBar, "status bar"},
    {Q::Table, "table"},
    {Q::ColumnHeader, "column header"},
    {Q::RowHeader, "row header"},
    {Q::Column, "column"},
    {Q::Row, "row"},
    {Q::Cell, "cell"},
    {kLink, "link"},
    {Q::HelpBalloon, "help balloon"},
    {Q::Assistant, "assistant"},
    {Q::List, "list"},
    {Q::ListItem, "list item"},
    {Q::Tree, "outline"},
    {Q::TreeItem, "outline item"},
    {Q::PageTab, "page tab"},
    {Q::PropertyPage, "property page"},
    {Q::Indicator, "indicator"},
    {kGraphic, "graphic"},
    {Q::StaticText, "text"},
    {kPageText, "text"},
    {Q::Button, "push button"},
    {Q::CheckBox, "check box"},
    {Q::RadioButton, "radio button"},
    {Q::ComboBox, "combo box"},
    {0x2F, "drop down"},
    {Q::ProgressBar, "progress bar"},
    {Q::Dial, "dial"},
    {Q::HotkeyField, "hot key field"},
    {Q::Slider, "slider"},
    {Q::SpinBox, "spin box"},
    {Q::Canvas, "canvas"},
    {Q::Animation, "animation"},
    {Q::Equation, "equation"},
    {Q::ButtonDropDown, "drop down button"},
    {Q::ButtonMenu, "menu button"},
    {Q::ButtonDropGrid, "grid drop down button"},
    {Q::Whitespace, "white space"},
    {Q::PageTabList, "page tab list"},
    {Q::Clock, "clock"},
    {Q::Splitter, "split button"},
    {Q::LayeredPane, "layered pane"},
    {Q::Terminal, "terminal"},
    {Q::Desktop, "desktop"},
    {Q::Paragraph, "paragraph"},
    {Q::WebDocument, "document"},
    {Q::Section, "section"},
    {Q::Notification, "notification"},
    {Q::ColorChooser, "color chooser"},
    {Q::Footer, "footer"},
    {Q::Form, "form"},
    {Q::Heading, "heading"},
    {Q::Note, "note"},
    {Q::ComplementaryContent, "complementary content"},
    {kEditField, "editable text"},
};

} // namespace

int fromEngine(const QString& engineRole)
{
    static const QHash<QString, int> roles = [] {
        QHash<QString, int> byName;
        for (const EngineRole& entry : kEngineRoles)
            byName.insert(QString::fromLatin1(entry.name), entry.role);
        return byName;
    }();
    return roles.value(engineRole, kNone);
}

QString displayName(int role)
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> byRole;
        for (const RoleName& entry : kRoleNames)
            byRole.insert(entry.role, QString::fromLatin1(entry.name));
        return byRole;
    }();
    return names.value(role);
}

quint32 stateFromEngine(const QJsonObject& p)
{
    using namespace State;
    quint32 bits = 0;
    const auto set = [&bits](bool on, quint32 bit) {
        if (on)
            bits |= bit;
    };
    // Tristate values come as text ("true", "false", "mixed"), the others
    // as booleans; either reads as on when it says so.
    const auto on = [&p](const char* name) {
        const QJsonValue v = p.value(QLatin1String(name));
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
    const QJsonValue popup = p.value(QLatin1String("hasPopup"));
    set(popup.isString() && !popup.toString().isEmpty() && popup.toString() != QLatin1String("false"), kHasPopup);
    set(on("protected"), kProtected);
    return bits;
}

} // namespace AccessibleRoles
