#include "sidebar/AccessibleDefaultAction.h"

#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleRoles.h"

#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QWidget>

namespace {

// How long the page may take to focus the element.
constexpr int kFocusDeadlineMs = 1000;
constexpr int kPollMs = 2;
// How far up from page text the link or button around it is looked for.
constexpr int kTargetLevels = 8;

// An action of the element's own that does what the user expects.
QString ownAction(QAccessibleInterface* i)
{
    QAccessibleActionInterface* actions = i->actionInterface();
    if (!actions)
        return {};
    const QStringList names = actions->actionNames();
    for (const QString& wanted : {QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::toggleAction()}) {
        if (names.contains(wanted))
            return wanted;
    }
    return {};
}

bool activatedByKey(int role)
{
    return AccessibleDefaultAction::keyFor(role) != AccessibleDefaultAction::Key::None;
}

} // namespace

AccessibleElement AccessibleDefaultAction::targetOf(const AccessibleElement& element)
{
    QAccessibleInterface* i = AccessibleAccess::interfaceOf(element);
    if (!i)
        return {};
    if (i->state().focusable || !ownAction(i).isEmpty())
        return AccessibleAccess::elementOf(i);
    // Text or a picture inside a link stands for the link.
    QAccessibleInterface* up = i->parent();
    for (int level = 0; up && up->isValid() && level < kTargetLevels; ++level) {
        const QAccessible::Role role = up->role();
        if (role == QAccessible::WebDocument || role == QAccessible::Application)
            break;
        if (activatedByKey(AccessibleRoles::fromQt(role)) && up->state().focusable)
            return AccessibleAccess::elementOf(up);
        up = up->parent();
    }
    return AccessibleAccess::elementOf(i);
}

AccessibleDefaultAction::Key AccessibleDefaultAction::keyFor(int role)
{
    switch (role) {
    case AccessibleRoles::kLink: return Key::Enter;
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton: return Key::Space;
    default: return Key::None;
    }
}

void AccessibleDefaultAction::start(const AccessibleElement& element)
{
    const AccessibleElement target = targetOf(element);
    QAccessibleInterface* i = AccessibleAccess::interfaceOf(target);
    if (!i || i->state().disabled)
        return;
    const QString own = ownAction(i);
    if (!own.isEmpty()) {
        i->actionInterface()->doAction(own);
        return;
    }
    QWidget* widget = AccessibleAccess::widgetOf(target);
    if (!widget)
        return;
    // One action per view: a new one replaces the one still waiting.
    for (auto* waiting : widget->findChildren<AccessibleDefaultAction*>(QString(), Qt::FindDirectChildrenOnly))
        delete waiting;
    const int role = AccessibleRoles::fromQt(i->role());
    AccessibleAccess::select(target, AccessibleAccess::SelectFlag::TakeFocus);
    const Key key = keyFor(role);
    if (key == Key::None)
        return;
    auto* action = new AccessibleDefaultAction(target, role, key, widget);
    action->poll();
}

AccessibleDefaultAction::AccessibleDefaultAction(const AccessibleElement& target, int role, Key key,
                                                 QWidget* widget)
    : QObject(widget), m_target(target), m_role(role), m_key(key), m_widget(widget)
{
    m_elapsed.start();
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &AccessibleDefaultAction::poll);
}

AccessibleDefaultAction::~AccessibleDefaultAction() = default;

void AccessibleDefaultAction::poll()
{
    QAccessibleInterface* i = AccessibleAccess::interfaceOf(m_target);
    // Given up: the element died, changed into something else, was disabled
    // or never took the focus.
    if (!i || !m_widget || AccessibleRoles::fromQt(i->role()) != m_role || i->state().disabled
        || m_elapsed.elapsed() > kFocusDeadlineMs) {
        deleteLater();
        m_poll.stop();
        return;
    }
    if (!i->state().focused) {
        if (!m_poll.isActive())
            m_poll.start();
        return;
    }
    m_poll.stop();
    press();
    deleteLater();
}

void AccessibleDefaultAction::press()
{
    QWidget* keys = m_widget->focusProxy() ? m_widget->focusProxy() : m_widget.data();
    const bool enter = m_key == Key::Enter;
    const int code = enter ? Qt::Key_Return : Qt::Key_Space;
    const QString text = enter ? QStringLiteral("\r") : QStringLiteral(" ");
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
    // Straight to the widget's own handler: past the application's event
    // filters, which watch the user's keys.
    QObject* receiver = keys;
    receiver->event(&down);
    receiver->event(&up);
}
