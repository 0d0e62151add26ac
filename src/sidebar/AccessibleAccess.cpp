/*
 * Turns an element's stored id into a live Qt accessibility interface and reads, navigates or acts
 * through it within the same call. The readers go through resolve(), whose null answer becomes
 * each function's empty result, and interfaces found on the way are turned back into ids by
 * elementOf() before they leave, except in interfaceOf(). Roles and states pass through
 * AccessibleRoles, so callers see that numbering rather than Qt's. Child listing is left to
 * AccessibleChildList and default actions to AccessibleDefaultAction, which itself calls back into
 * select(), widgetOf() and interfaceOf().
 */
#include "sidebar/AccessibleAccess.h"

#include "sidebar/AccessibleChildList.h"
#include "sidebar/AccessibleDefaultAction.h"
#include "sidebar/AccessibleRoles.h"

#include <QAccessibleActionInterface>
#include <QWebEngineView>
#include <QWidget>

namespace AccessibleAccess {

namespace {

// Bounds the climbs through ancestors and the descent in bottomChildrenText(), so a very deep or
// cyclic tree still ends.
constexpr int kLevelLimit = 100;
// Applies to each parent separately: children past the first 100 are left out of the text,
// invisible ones counting towards the 100.
constexpr int kBottomChildrenPerLevel = 100;

// The live interface of an element, or null.
QAccessibleInterface* resolve(const AccessibleElement& element)
{
    if (element.isNull())
        return nullptr;
    QAccessibleInterface* object = QAccessible::accessibleInterface(element.object);
    if (!object || !object->isValid())
        return nullptr;
    if (element.child == AccessibleElement::kSelf)
        return object;
    // Child ids count from 1 and Qt's indexes from 0: with three children, ids 1 to 3 pass and
    // become indexes 0 to 2. The count is read afresh, so an id beyond a list that has since
    // shrunk resolves to null.
    if (element.child < 1 || element.child > object->childCount())
        return nullptr;
    QAccessibleInterface* child = object->child(element.child - 1);
    return child && child->isValid() ? child : nullptr;
}

QString text(const AccessibleElement& element, QAccessible::Text which)
{
    QAccessibleInterface* i = resolve(element);
    return i ? i->text(which) : QString();
}

// The desktop of the classic tree: the application object, above every
// window (also reached by the name the classic desktop carried).
bool isDesktop(QAccessibleInterface* i)
{
    return i->role() == QAccessible::Application
           || i->text(QAccessible::Name).compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0;
}

// The value as the side bar knows it: a password's is never read, and page
// text has its text as its value.
template <typename Name>
QString valueOf(QAccessibleInterface* i, QAccessible::Role role, const QAccessible::State& state,
                Name name)
{
    // Tested before the value is requested, so the password text is not even fetched.
    if (state.passwordEdit)
        return {};
    const QString value = i->text(QAccessible::Value);
    // The name comes as a callable so that it is read only in this case; read() passes one that
    // returns the name it already has.
    if (value.isEmpty() && role == QAccessible::StaticText)
        return name();
    return value;
}

} // namespace

AccessibleElement elementOf(QAccessibleInterface* interface)
{
    if (!interface || !interface->isValid())
        return {};
    // The result names the object directly, so an element given as parent and child number comes
    // back from here under the child's own id.
    return {QAccessible::uniqueId(interface), AccessibleElement::kSelf};
}

AccessibleElement objectOf(QWidget* widget)
{
    return widget ? elementOf(QAccessible::queryAccessibleInterface(widget)) : AccessibleElement{};
}

AccessibleElement documentOf(QWebEngineView* view)
{
    QAccessibleInterface* i = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    // The document is the view's first accessible child; a view with no children yet gives a null
    // element.
    if (!i || !i->isValid() || i->childCount() < 1)
        return {};
    return elementOf(i->child(0));
}

bool isAlive(const AccessibleElement& element)
{
    return resolve(element) != nullptr;
}

QAccessibleInterface* interfaceOf(const AccessibleElement& element)
{
    return resolve(element);
}

QString name(const AccessibleElement& element)
{
    return text(element, QAccessible::Name);
}

QString value(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    return i ? valueOf(i, i->role(), i->state(), [i] { return i->text(QAccessible::Name); }) : QString();
}

Reading read(const AccessibleElement& element)
{
    Reading out;
    QAccessibleInterface* i = resolve(element);
    if (!i)
        return out;
    const QAccessible::Role role = i->role();
    const QAccessible::State state = i->state();
    out.name = i->text(QAccessible::Name);
    out.value = valueOf(i, role, state, [&out] { return out.name; });
    out.role = AccessibleRoles::fromQt(role);
    out.state = AccessibleRoles::stateBits(state);
    // An invalid object may report -1 children in Qt; callers get 0 instead.
    out.childCount = qMax(0, i->childCount());
    return out;
}

QString description(const AccessibleElement& element)
{
    return text(element, QAccessible::Description);
}

QString help(const AccessibleElement& element)
{
    return text(element, QAccessible::Help);
}

QString keyboardShortcut(const AccessibleElement& element)
{
    return text(element, QAccessible::Accelerator);
}

QString defaultActionName(const AccessibleElement& element)
{
    // The name must describe the element that would be acted on: for plain text inside a focusable
    // link, the target is the link and the answer is "Jump".
    const AccessibleElement target = AccessibleDefaultAction::targetOf(element);
    QAccessibleInterface* i = resolve(target);
    if (!i)
        return {};
    switch (AccessibleRoles::fromQt(i->role())) {
    case AccessibleRoles::kLink: return QStringLiteral("Jump");
    case QAccessible::Button: return QStringLiteral("Press");
    case QAccessible::CheckBox:
        // Names the change the action would make, so a checked box answers "Uncheck".
        return i->state().checked ? QStringLiteral("Uncheck") : QStringLiteral("Check");
    case QAccessible::RadioButton: return QStringLiteral("Check");
    default: return i->state().focusable ? QStringLiteral("Focus") : QString();
    }
}

int role(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    return i ? AccessibleRoles::fromQt(i->role()) : AccessibleRoles::kNone;
}

std::optional<quint32> state(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    if (!i)
        return std::nullopt;
    return AccessibleRoles::stateBits(i->state());
}

int childCount(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    return i ? qMax(0, i->childCount()) : 0;
}

QRect location(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    return i ? i->rect() : QRect();
}

QString roleText(int role)
{
    return AccessibleRoles::displayName(role);
}

std::vector<AccessibleElement> children(const AccessibleElement& element)
{
    // A negative count asks AccessibleChildList for the whole list.
    return children(element, -1);
}

std::vector<AccessibleElement> children(const AccessibleElement& element, int maxCount)
{
    std::vector<AccessibleElement> out;
    QAccessibleInterface* i = resolve(element);
    if (!i)
        return out;
    const std::vector<QAccessibleInterface*> listed = AccessibleChildList::children(i, maxCount);
    out.reserve(listed.size());
    for (QAccessibleInterface* child : listed) {
        const AccessibleElement e = elementOf(child);
        // The list holds null entries where the engine gave no child. They are dropped here, so a
        // position in the result is not always the child's index in the tree.
        if (!e.isNull())
            out.push_back(e);
    }
    return out;
}

AccessibleElement parent(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    return i ? elementOf(i->parent()) : AccessibleElement{};
}

AccessibleElement topParent(const AccessibleElement& element, int level)
{
    QAccessibleInterface* current = resolve(element);
    if (!current)
        return {};
    // The starting level uses up part of the limit: called with level 98, the loop climbs at most
    // two ancestors.
    for (; level < kLevelLimit; ++level) {
        QAccessibleInterface* up = current->parent();
        // Stops before stepping onto the desktop, so the result is the object just below it, or
        // the element itself when it has no usable parent.
        if (!up || !up->isValid() || isDesktop(up))
            break;
        current = up;
    }
    return elementOf(current);
}

AccessibleElement parentDialog(const AccessibleElement& element, int level)
{
    QAccessibleInterface* current = resolve(element);
    if (!current)
        return {};
    for (; level < kLevelLimit; ++level) {
        QAccessibleInterface* up = current->parent();
        if (!up || !up->isValid() || isDesktop(up))
            break;
        // Only ancestors are tested, so an element that is itself a dialog gives the dialog around
        // it, if there is one.
        if (up->role() == QAccessible::Dialog)
            return elementOf(up);
        current = up;
    }
    return elementOf(current);
}

QString bottomChildrenText(const AccessibleElement& element, bool sayRole, int level)
{
    // Level 100 is still expanded and its children, at level 101, are read as leaves even if they
    // have children.
    if (level <= kLevelLimit && childCount(element) != 0) {
        QString out;
        for (const AccessibleElement& child : children(element, kBottomChildrenPerLevel)) {
            // A child whose state cannot be read counts as visible, since hasState() is false
            // without a value. An invisible child is skipped with everything below it.
            if (!hasState(state(child), AccessibleRoles::State::kInvisible))
                out += bottomChildrenText(child, sayRole, level + 1);
        }
        // A parent adds no text of its own, even when all its children were skipped and the result
        // is empty.
        return out;
    }
    const int r = role(element);
    QString out = sayRole ? roleText(r) + QStringLiteral(", ") : QString();
    if (r == AccessibleRoles::kPageText)
        out += value(element);
    else if (r != AccessibleRoles::kGraphic)
        out += name(element);
    // Without the role, an unnamed leaf or a graphic leaves no blank line; a leaf named "Home"
    // gives "Home." and a line break.
    return out.isEmpty() ? QString() : out + QStringLiteral(".\r\n");
}

void select(const AccessibleElement& element, SelectFlags flags)
{
    if (!flags.testFlag(SelectFlag::TakeFocus))
        return;
    QAccessibleInterface* i = resolve(element);
    if (!i)
        return;
    // The window or view first: once it has the keyboard focus, the page
    // keeps the element focused inside it.
    if (QWidget* widget = widgetOf(element))
        widget->setFocus(Qt::OtherFocusReason);
    // Setting the focus runs event handlers that may change the tree, so the earlier pointer may
    // be dangling; the element is looked up again by its id.
    i = resolve(element);
    if (!i)
        return;
    QAccessibleActionInterface* actions = i->actionInterface();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    if (actions && actions->actionNames().contains(focus))
        actions->doAction(focus);
}

void doDefaultAction(const AccessibleElement& element)
{
    AccessibleDefaultAction::start(element);
}

QWidget* widgetOf(const AccessibleElement& element)
{
    QAccessibleInterface* i = resolve(element);
    // Starts at the element itself, so a widget's own element gives that widget. Page nodes have
    // objects that are not widgets, and the climb goes on until it reaches the view showing them.
    for (int level = 0; i && level < kLevelLimit; ++level) {
        QObject* object = i->object();
        // The isWidgetType() test is what makes the static cast below valid.
        if (object && object->isWidgetType())
            return static_cast<QWidget*>(object);
        i = i->parent();
    }
    return nullptr;
}

} // namespace AccessibleAccess
