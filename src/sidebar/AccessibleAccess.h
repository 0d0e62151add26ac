#pragma once
#include "sidebar/AccessibleElement.h"

#include <QFlags>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QWebEngineView;
class QWidget;

// The side bar's access to the accessibility tree of the page and its
// window. It holds nothing: every call finds the element's object by its id
// and reads or acts on it there and then. Every operation absorbs failures:
// an element that cannot be read, or that died since it was handed out,
// gives the empty result (empty text, role 0, no state, no children, a null
// element) and acting on it does nothing.
//
// Web content needs QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 in the
// environment before the engine starts and QAccessible::setActive(true) once
// the page exists; without them a web view shows no document.
namespace AccessibleAccess {

enum class SelectFlag {
    TakeFocus = 0x1,
    TakeSelection = 0x2,
    ExtendSelection = 0x4,
    AddSelection = 0x8,
    RemoveSelection = 0x10,
};
Q_DECLARE_FLAGS(SelectFlags, SelectFlag)

// The accessible object of a widget (a window, a web view, ...).
AccessibleElement objectOf(QWidget* widget);
// The top document a web view shows; null while it shows none.
AccessibleElement documentOf(QWebEngineView* view);
// The element of an interface the accessibility layer handed out.
AccessibleElement elementOf(QAccessibleInterface* interface);

// Whether the element can still be read.
bool isAlive(const AccessibleElement& element);
// The element's live interface, or null. Use it within the call at hand and
// never keep it: an interface dies with its node.
QAccessibleInterface* interfaceOf(const AccessibleElement& element);

QString name(const AccessibleElement& element);
// The element's value: a field's content, a control's setting. Page text has
// its text as its value. A password field's value is never read.
QString value(const AccessibleElement& element);
QString description(const AccessibleElement& element);
QString help(const AccessibleElement& element);
QString keyboardShortcut(const AccessibleElement& element);
// The name of what doDefaultAction() does ("Jump", "Press", "Check", ...).
QString defaultActionName(const AccessibleElement& element);
// The role number (AccessibleRoles); 0 when it cannot be read.
int role(const AccessibleElement& element);
// The state bits (AccessibleRoles::State); no value when they cannot be read.
std::optional<quint32> state(const AccessibleElement& element);
int childCount(const AccessibleElement& element);
// Where the element is on the screen, in global coordinates.
QRect location(const AccessibleElement& element);

// The English display name of a role number.
QString roleText(int role);

// What a side-bar node shows of an element, read in one go.
struct Reading {
    QString name;
    QString value;
    int role = 0;
    std::optional<quint32> state;
    int childCount = 0;
};
Reading read(const AccessibleElement& element);

// The element's children in order, each as an object of its own.
std::vector<AccessibleElement> children(const AccessibleElement& element);
// At most the first `maxCount` children.
std::vector<AccessibleElement> children(const AccessibleElement& element, int maxCount);

AccessibleElement parent(const AccessibleElement& element);
// The outermost object below the desktop (the application object): the
// element's window. Gives up after 100 levels, `level` counting from the
// level given, and returns the object reached.
AccessibleElement topParent(const AccessibleElement& element, int level = 0);
// The nearest ancestor that is a dialog; the outermost object below the
// desktop when there is none, or the object reached after 100 levels.
AccessibleElement parentDialog(const AccessibleElement& element, int level = 0);
// One line per visible leaf below the element ("<role text>, " first when
// sayRole): the leaf's value for page text, nothing for a graphic, its name
// otherwise, each line ending in ".\r\n". Below level 100, counted from
// `level`, an element is taken as a leaf.
QString bottomChildrenText(const AccessibleElement& element, bool sayRole, int level = 0);

// TakeFocus moves the keyboard focus to the element: into the window or web
// view that shows it, and there onto the element. The other flags are not
// offered by this platform and do nothing.
void select(const AccessibleElement& element, SelectFlags flags);
// What a user expects from the element: a link is followed, a button
// pressed, a check box or radio button toggled, and any other element that
// can take the focus (an edit field, a list) is given it. Runs on after the
// call returns, since the page takes the focus asynchronously (see
// AccessibleDefaultAction).
void doDefaultAction(const AccessibleElement& element);

// The widget that shows the element (a web view for page content).
QWidget* widgetOf(const AccessibleElement& element);

// Whether a state read has the given bit.
inline bool hasState(const std::optional<quint32>& state, quint32 bit)
{
    return state && (*state & bit) != 0;
}

} // namespace AccessibleAccess

Q_DECLARE_OPERATORS_FOR_FLAGS(AccessibleAccess::SelectFlags)
