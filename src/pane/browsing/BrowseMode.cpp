#include "pane/browsing/BrowseMode.h"

#include "platform/Announcer.h"
#include "platform/SettingsGroup.h"
#include "platform/input/KeyMap.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <utility>

BrowseMode::BrowseMode(QWidget& page, Announcer& announcer, QObject* parent)
    : QObject(parent), m_page(&page), m_announcer(announcer)
{
    m_switchOnTab = SettingsGroup(Store::kPane).flag(Store::kFocusModeOnTab);
    // Escape is taken from the page only in focus mode; in browse mode the
    // page has it as before.
    m_escape = new QShortcut(QKeySequence(KeyMap::keysOf(KeyMap::Command::LeaveFocusMode)), &page);
    m_escape->setContext(Qt::WidgetWithChildrenShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, [this] {
        const QString id = m_fieldId;
        leaveFocusMode();
        m_announcer.say(tr("browse mode"), false);
        emit browseModeWanted(id);
    });
    // The focus gone elsewhere in the window ends focus mode; a menu or a
    // box (windows of their own) leaves it, the focus coming back.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_focusMode && now && m_page && m_page->window()->isAncestorOf(now) && !pageHasFocus())
            leaveFocusMode();
    });
}

void BrowseMode::setSwitchesOnTab(bool on)
{
    m_switchOnTab = on;
    SettingsGroup(Store::kPane).setFlag(Store::kFocusModeOnTab, on);
}

void BrowseMode::fieldEntered(const QString& id)
{
    enterFocusMode(id);
}

void BrowseMode::elementFocused(const ElementInfo& element)
{
    // Only the user's own move counts: a page focusing its fields while
    // the keys are elsewhere switches nothing.
    if (!pageHasFocus())
        return;
    // The field being typed into told again (its focus reported late, or
    // given back) is no move: the Tab waits for the move it makes.
    if (m_focusMode && !element.id.isEmpty() && element.id == m_fieldId)
        return;
    // One Tab moves the focus once: a focus the page's script makes after
    // it is the script's.
    const bool tabbed = std::exchange(m_tabbed, false);
    if (m_focusMode) {
        // Tab from field to field stays in focus mode; Tab onto an element
        // one does not type into (a link, a button) is browse mode again,
        // said after that element's own phrase.
        if (m_switchOnTab && tabbed && !takesTyping(element)) {
            leaveFocusMode();
            m_announcer.sayQueued(tr("browse mode"));
            return;
        }
        m_fieldId = element.id;
        return;
    }
    if (m_switchOnTab && tabbed && takesTyping(element))
        enterFocusMode(element.id);
}

bool BrowseMode::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && inPage(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_tabbed = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    } else if (type == QEvent::FocusIn && inPage(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        m_tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }
    return false;
}

bool BrowseMode::inPage(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && m_page && (widget == m_page || m_page->isAncestorOf(widget));
}

void BrowseMode::pageChanged()
{
    leaveFocusMode();
    m_fieldId.clear();
}

bool BrowseMode::takesTyping(const ElementInfo& element)
{
    if (element.typeName == QLatin1String("HTMLTextAreaElement")
        || element.typeName == QLatin1String("HTMLSelectElement"))
        return true;
    if (element.typeName != QLatin1String("HTMLInputElement"))
        return false;
    static const QStringList pressed = {
        QStringLiteral("submit"), QStringLiteral("reset"), QStringLiteral("button"),
        QStringLiteral("image"), QStringLiteral("checkbox"), QStringLiteral("radio"),
        QStringLiteral("file"), QStringLiteral("hidden")};
    return !pressed.contains(element.type.toLower());
}

void BrowseMode::enterFocusMode(const QString& id)
{
    m_fieldId = id;
    if (m_focusMode)
        return;
    m_focusMode = true;
    if (m_escape)
        m_escape->setEnabled(true);
    // After the field's own phrase, cutting nothing.
    m_announcer.sayQueued(tr("focus mode"));
}

void BrowseMode::leaveFocusMode()
{
    m_focusMode = false;
    if (m_escape)
        m_escape->setEnabled(false);
}

bool BrowseMode::pageHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && m_page && (focus == m_page || m_page->isAncestorOf(focus));
}
