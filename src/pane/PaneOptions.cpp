/*
 * Holds one menu position per option group and turns it into a typed value on request. A choice is
 * checked against the group's size, kept in memory, written to the settings and then announced by
 * signal. Stored positions are read separately and do not enter the object by themselves: until
 * choose is called, each group is at -1 and its typed value is empty.
 */
#include "pane/PaneOptions.h"

#include "platform/MessageBox.h"
#include "platform/SettingsGroup.h"

#include <QCoreApplication>

namespace {

const QString& storeKey(PaneOptions::Group group)
{
    switch (group) {
    case PaneOptions::Group::SideBar: return Store::kSideBar;
    case PaneOptions::Group::TextHistory: return Store::kTextHistory;
    case PaneOptions::Group::Home: return Store::kHome;
    case PaneOptions::Group::AutoFocus: break;
    }
    return Store::kFocus;
}

template <typename Value>
std::optional<Value> valueAt(int position)
{
    // Only a negative position means no choice. Others are cast unchecked, so a separator's
    // position yields a value that matches no named option.
    if (position < 0)
        return std::nullopt;
    return static_cast<Value>(position);
}

} // namespace

int PaneOptions::positionCount(Group group)
{
    // The last value of each group is at its menu's last position.
    switch (group) {
    case Group::SideBar: return static_cast<int>(SideBarContent::HeadingsAndLandmarks) + 1;
    case Group::TextHistory: return static_cast<int>(TextHistory::NeverClear) + 1;
    case Group::Home: return static_cast<int>(HomeChoice::LastOneOpened) + 1;
    case Group::AutoFocus: break;
    }
    // TextBox is 5, so this group has six positions, 0 to 5.
    return static_cast<int>(AutoFocus::TextBox) + 1;
}

bool PaneOptions::checkPosition(int position, int count, QWidget* boxParent,
                                Announcer* announcer, QStringList* told)
{
    if (position >= 0 && position < count)
        return true;
    const QString text = QCoreApplication::translate("PaneOptions", "MenuToggleCheck Error: Subscript out of range");
    // Still a failed check: only the repeated box is skipped.
    if (told && told->contains(text))
        return false;
    if (told)
        told->append(text);
    MessageBox::stop(boxParent, announcer, text);
    return false;
}

SettingsValues::Parsed<std::int16_t> PaneOptions::storedPosition(Group group)
{
    return SettingsGroup(Store::kPane).index(storeKey(group));
}

PaneOptions::PaneOptions(QWidget* boxParent, Announcer* announcer)
    : QObject(nullptr), m_boxParent(boxParent), m_announcer(announcer)
{
}

PaneOptions::~PaneOptions() = default;

void PaneOptions::choose(Group group, int position)
{
    const bool inGroup =
        checkPosition(position, positionCount(group), m_boxParent, m_announcer, m_toldBoxes);
    // For Home, with positions 0 to 4, choosing 5 keeps -1 here while 5 goes to the settings.
    m_positions[static_cast<int>(group)] = inGroup ? position : -1;
    SettingsGroup(Store::kPane).setIndex(storeKey(group), position);
    // Comes after both writes, so listeners read the new choice.
    emit chosen(group);
}

int PaneOptions::position(Group group) const
{
    return m_positions[static_cast<int>(group)];
}

std::optional<SideBarContent> PaneOptions::sideBarContent() const
{
    return valueAt<SideBarContent>(position(Group::SideBar));
}

std::optional<TextHistory> PaneOptions::textHistory() const
{
    return valueAt<TextHistory>(position(Group::TextHistory));
}

std::optional<HomeChoice> PaneOptions::home() const
{
    return valueAt<HomeChoice>(position(Group::Home));
}

std::optional<AutoFocus> PaneOptions::autoFocus() const
{
    return valueAt<AutoFocus>(position(Group::AutoFocus));
}

void PaneOptions::switchStatusChangeFeedback()
{
    m_statusChangeFeedback = !m_statusChangeFeedback;
}
