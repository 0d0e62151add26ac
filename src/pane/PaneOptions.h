#pragma once
#include "platform/SettingsValues.h"
#include "sidebar/SideBarContent.h"

#include <QObject>
#include <QStringList>
#include <optional>

class Announcer;
class QWidget;

// The values of the pane's option groups (the side bar's is SideBarContent).
// Each value is the option's position in its menu, which counts the menu's
// separators (so position 1 of a group with a separator there names no
// option) and equals the stored number.
enum class TextHistory { ClearWithNewPage = 0, NeverClear = 1 };
enum class HomeChoice { None = 0, UseExplorers = 2, UseOrlavos = 3, LastOneOpened = 4 };
enum class AutoFocus { None = 0, Links = 2, SideBar = 3, WebBrowser = 4, TextBox = 5 };

// The pane's options, held here once: the side-bar content, the text
// history, the home page, the auto-focus target and the status-change
// feedback. The main window's Settings menu shows them and chooses them.
class PaneOptions : public QObject {
    Q_OBJECT
public:
    enum class Group { SideBar, TextHistory, Home, AutoFocus };

    // How many positions the group's menu has, separators included.
    static int positionCount(Group group);
    // The group's stored position, or why the stored text is none.
    static SettingsValues::Parsed<std::int16_t> storedPosition(Group group);
    // A position outside count shows "MenuToggleCheck Error: " and the
    // description over boxParent, spoken through announcer; false then.
    // With told, a box whose text is in it already is not shown again, and
    // one shown is added to it.
    static bool checkPosition(int position, int count, QWidget* boxParent,
                              Announcer* announcer, QStringList* told = nullptr);
    // While set, choose() shows each box once into told (see checkPosition).
    void setToldBoxes(QStringList* told) { m_toldBoxes = told; }

    // Error boxes go over boxParent and speak through announcer.
    PaneOptions(QWidget* boxParent, Announcer* announcer);
    ~PaneOptions() override;

    // Chooses the position in the group and stores it at once. A position
    // outside the group is reported, leaves the group with no choice and is
    // stored all the same.
    void choose(Group group, int position);
    // The chosen position, -1 when there is none.
    int position(Group group) const;

    // The chosen values; none when the last position chosen was outside its group.
    std::optional<SideBarContent> sideBarContent() const;
    std::optional<TextHistory> textHistory() const;
    std::optional<HomeChoice> home() const;
    std::optional<AutoFocus> autoFocus() const;

    void switchStatusChangeFeedback();
    bool statusChangeFeedback() const { return m_statusChangeFeedback; }

signals:
    // A group's choice has been made (also one that chose nothing).
    void chosen(PaneOptions::Group group);

private:
    QWidget* m_boxParent;
    Announcer* m_announcer;
    QStringList* m_toldBoxes = nullptr;
    int m_positions[4] = {-1, -1, -1, -1};
    bool m_statusChangeFeedback = false;
};
