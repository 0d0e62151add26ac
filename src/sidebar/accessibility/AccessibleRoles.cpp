#include "sidebar/accessibility/AccessibleRoles.h"

#include <QHash>
#include <QJsonValue>

namespace AccessibleRoles {

int fromEngine(const QString& engineRole)
{
    using Q = QAccessible::Role;
    // The engine's role names: the ARIA names where a role has one, the
    // engine's own names for the rest. Each gets the number the platform's
    // view of the page shows for it.
    static const QHash<QString, int> roles = {
        {QStringLiteral("RootWebArea"), Q::WebDocument},
        {QStringLiteral("WebArea"), Q::WebDocument},
        {QStringLiteral("Iframe"), Q::WebDocument},
        {QStringLiteral("IframePresentational"), kNone},
        {QStringLiteral("StaticText"), kPageText},
        {QStringLiteral("InlineTextBox"), kPageText},
        {QStringLiteral("LabelText"), kPageText},
        {QStringLiteral("ListMarker"), kPageText},
        {QStringLiteral("Legend"), kPageText},
        {QStringLiteral("Abbr"), kPageText},
        {QStringLiteral("Ruby"), kPageText},
        {QStringLiteral("RubyAnnotation"), kPageText},
        {QStringLiteral("mark"), kPageText},
        {QStringLiteral("term"), kPageText},
        {QStringLiteral("LineBreak"), Q::Separator},
        {QStringLiteral("alert"), Q::AlertMessage},
        {QStringLiteral("alertdialog"), Q::AlertMessage},
        {QStringLiteral("application"), Q::Document},
        {QStringLiteral("article"), Q::Section},
        {QStringLiteral("Audio"), Q::Sound},
        {QStringLiteral("banner"), Q::Section},
        {QStringLiteral("blockquote"), Q::Section},
        {QStringLiteral("button"), Q::Button},
        {QStringLiteral("Canvas"), Q::Canvas},
        {QStringLiteral("caption"), Q::Heading},
        {QStringLiteral("Caption"), Q::Heading},
        {QStringLiteral("cell"), Q::Cell},
        {QStringLiteral("gridcell"), Q::Cell},
        {QStringLiteral("LayoutTableCell"), Q::Cell},
        {QStringLiteral("checkbox"), Q::CheckBox},
        {QStringLiteral("menuitemcheckbox"), Q::CheckBox},
        {QStringLiteral("ColorWell"), Q::ColorChooser},
        {QStringLiteral("column"), Q::Column},
        {QStringLiteral("columnheader"), Q::ColumnHeader},
        {QStringLiteral("combobox"), Q::ComboBox},
        {QStringLiteral("PopUpButton"), Q::ComboBox},
        {QStringLiteral("complementary"), Q::ComplementaryContent},
        {QStringLiteral("contentinfo"), Q::Section},
        {QStringLiteral("Date"), Q::Clock},
        {QStringLiteral("DateTime"), Q::Clock},
        {QStringLiteral("time"), Q::Clock},
        {QStringLiteral("timer"), Q::Clock},
        {QStringLiteral("definition"), Q::Paragraph},
        {QStringLiteral("DescriptionList"), Q::List},
        {QStringLiteral("DescriptionListDetail"), Q::Paragraph},
        {QStringLiteral("DescriptionListTerm"), Q::ListItem},
        {QStringLiteral("Details"), Q::Grouping},
        {QStringLiteral("dialog"), kDialog},
        {QStringLiteral("directory"), Q::List},
        {QStringLiteral("DisclosureTriangle"), Q::Button},
        {QStringLiteral("document"), Q::Document},
        {QStringLiteral("EmbeddedObject"), Q::Grouping},
        {QStringLiteral("PluginObject"), Q::Grouping},
        {QStringLiteral("feed"), Q::Section},
        {QStringLiteral("figure"), Q::Section},
        {QStringLiteral("Figcaption"), Q::Heading},
        {QStringLiteral("FigCaption"), Q::Heading},
        {QStringLiteral("Footer"), Q::Footer},
        {QStringLiteral("FooterAsNonLandmark"), Q::Footer},
        {QStringLiteral("form"), Q::Form},
        {QStringLiteral("generic"), Q::Section},
        {QStringLiteral("GenericContainer"), Q::Section},
        {QStringLiteral("grid"), Q::Table},
        {QStringLiteral("table"), Q::Table},
        {QStringLiteral("LayoutTable"), Q::Table},
        {QStringLiteral("treegrid"), Q::Tree},
        {QStringLiteral("group"), Q::Grouping},
        {QStringLiteral("radiogroup"), Q::Grouping},
        {QStringLiteral("main"), Q::Grouping},
        {QStringLiteral("Header"), Q::Section},
        {QStringLiteral("HeaderAsNonLandmark"), Q::Section},
        {QStringLiteral("heading"), Q::Heading},
        {QStringLiteral("img"), kGraphic},
        {QStringLiteral("image"), kGraphic},
        {QStringLiteral("SVGRoot"), kGraphic},
        {QStringLiteral("graphics-symbol"), kGraphic},
        {QStringLiteral("graphics-document"), Q::Document},
        {QStringLiteral("graphics-object"), Q::Pane},
        {QStringLiteral("InputTime"), Q::SpinBox},
        {QStringLiteral("spinbutton"), Q::SpinBox},
        {QStringLiteral("link"), kLink},
        {QStringLiteral("list"), Q::List},
        {QStringLiteral("listbox"), Q::ComboBox},
        {QStringLiteral("ListGrid"), Q::Table},
        {QStringLiteral("listitem"), Q::ListItem},
        {QStringLiteral("option"), Q::ListItem},
        {QStringLiteral("log"), Q::Section},
        {QStringLiteral("marquee"), Q::Section},
        {QStringLiteral("math"), Q::Equation},
        {QStringLiteral("MathMLMath"), Q::Equation},
        {QStringLiteral("menu"), Q::PopupMenu},
        {QStringLiteral("MenuListPopup"), Q::PopupMenu},
        {QStringLiteral("menubar"), Q::MenuBar},
        {QStringLiteral("menuitem"), Q::MenuItem},
        {QStringLiteral("MenuListOption"), Q::MenuItem},
        {QStringLiteral("menuitemradio"), Q::RadioButton},
        {QStringLiteral("radio"), Q::RadioButton},
        {QStringLiteral("meter"), Q::Chart},
        {QStringLiteral("navigation"), Q::Section},
        {QStringLiteral("note"), Q::Note},
        {QStringLiteral("paragraph"), Q::Paragraph},
        {QStringLiteral("Pre"), Q::Section},
        {QStringLiteral("progressbar"), Q::ProgressBar},
        {QStringLiteral("region"), Q::Section},
        {QStringLiteral("Section"), Q::Section},
        {QStringLiteral("search"), Q::Section},
        {QStringLiteral("row"), Q::Row},
        {QStringLiteral("LayoutTableRow"), Q::Row},
        {QStringLiteral("rowgroup"), Q::Section},
        {QStringLiteral("TableHeaderContainer"), Q::Section},
        {QStringLiteral("rowheader"), Q::RowHeader},
        {QStringLiteral("scrollbar"), Q::ScrollBar},
        {QStringLiteral("ScrollView"), Q::Pane},
        {QStringLiteral("searchbox"), kEditField},
        {QStringLiteral("textbox"), kEditField},
        {QStringLiteral("separator"), Q::Splitter},
        {QStringLiteral("slider"), Q::Slider},
        {QStringLiteral("status"), Q::Indicator},
        {QStringLiteral("switch"), Q::Button},
        {QStringLiteral("ToggleButton"), Q::Button},
        {QStringLiteral("tab"), Q::PageTab},
        {QStringLiteral("tablist"), Q::PageTabList},
        {QStringLiteral("tabpanel"), Q::Pane},
        {QStringLiteral("toolbar"), Q::ToolBar},
        {QStringLiteral("tooltip"), Q::ToolTip},
        {QStringLiteral("tree"), Q::Tree},
        {QStringLiteral("treeitem"), Q::TreeItem},
        {QStringLiteral("Video"), Q::Animation},
        {QStringLiteral("window"), Q::Window},
        {QStringLiteral("code"), kPageText},
        {QStringLiteral("emphasis"), kPageText},
        {QStringLiteral("strong"), kPageText},
        {QStringLiteral("subscript"), kPageText},
        {QStringLiteral("superscript"), kPageText},
        {QStringLiteral("deletion"), kNone},
        {QStringLiteral("insertion"), kNone},
    };
    return roles.value(engineRole, kNone);
}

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
