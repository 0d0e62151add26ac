#include "pane/PaneOptions.h"

#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QStringList>
#include <QWidget>

PaneOptions::PaneOptions(QWidget* pane, Announcer* announcer)
    : QObject(nullptr)
    , m_pane(pane)
    , m_announcer(announcer)
{
    const QString sep = QStringLiteral("-");
    m_sideBarContentItems = makeGroup({QStringLiteral("None"), sep, QStringLiteral("Favorites"),
                                  QStringLiteral("History"), QStringLiteral("Page Structure"),
                                  QStringLiteral("Accessibility Browser")});
    m_textHistoryItems = makeGroup({QStringLiteral("Clear with New Page"), QStringLiteral("Never Clear")});
    m_homeItems = makeGroup({QStringLiteral("None"), sep, QStringLiteral("Use Explorer's"),
                        QStringLiteral("Use Orlavo's"), QStringLiteral("Last one Opened")});
    m_autoFocusItems = makeGroup({QStringLiteral("None"), sep, QStringLiteral("Links"), QStringLiteral("SideBar"),
                         QStringLiteral("WebBrowser"), QStringLiteral("Text Box")});
    m_optionItems = makeGroup({QStringLiteral("Side&Bar"), QStringLiteral("&Text History"),
                           QStringLiteral("&Home"), QStringLiteral("Auto&Focus"),
                           QStringLiteral("Enable &Status Change Feedback")});
}

PaneOptions::~PaneOptions() = default;

QList<QAction*> PaneOptions::makeGroup(const QStringList& captions)
{
    // Separators stay ordinary checkable items: a stored position may name one.
    QList<QAction*> group;
    for (const QString& caption : captions) {
        auto* action = new QAction(caption, this);
        action->setCheckable(true);
        action->setChecked(false);
        group.append(action);
    }
    return group;
}

void PaneOptions::checkOne(const QList<QAction*>& group, int index, QWidget* errorParent,
                           Announcer* announcer)
{
    for (QAction* action : group)
        action->setChecked(false);
    if (index < 0 || index >= group.size()) {
        MessageBox::stop(errorParent, announcer,
                         QStringLiteral("MenuToggleCheck Error: Subscript out of range"));
        return;
    }
    group.at(index)->setChecked(true);
}

int PaneOptions::checkedIndex(const QList<QAction*>& group)
{
    for (int i = 0; i < group.size(); ++i) {
        if (group.at(i)->isChecked())
            return i;
    }
    return -1;
}

void PaneOptions::clickAndStore(const QList<QAction*>& group, int index, const QString& key)
{
    checkOne(group, index, m_pane, m_announcer);
    SettingsStore::write(Store::kPane, Store::kSettings, key, QString::number(index));
}

void PaneOptions::chooseSideBarContent(int index)
{
    clickAndStore(m_sideBarContentItems, index, Store::kSideBar);
    emit sideBarContentChanged(index);
}

void PaneOptions::chooseTextHistory(int index)
{
    clickAndStore(m_textHistoryItems, index, Store::kTextHistory);
}

void PaneOptions::chooseHome(int index)
{
    clickAndStore(m_homeItems, index, Store::kHome);
}

void PaneOptions::chooseAutoFocus(int index)
{
    clickAndStore(m_autoFocusItems, index, Store::kFocus);
}

void PaneOptions::switchStatusChangeFeedback()
{
    QAction* item = m_optionItems.at(4);
    item->setChecked(!item->isChecked());
    m_statusChangeFeedback = item->isChecked();
}
