#pragma once
#include <QList>
#include <QObject>

class Announcer;
class QAction;
class QWidget;

// The pane's hidden option menu: five groups of checkable items whose
// checked position is the option's value. Positions count separators, so
// they equal the main window's menu positions and the stored values.
class PaneOptions : public QObject {
    Q_OBJECT
public:
    // Error boxes go over pane and speak through announcer.
    PaneOptions(QWidget* pane, Announcer* announcer);
    ~PaneOptions() override;

    // 0 None, 1 -, 2 Favorites, 3 History, 4 Page Structure, 5 Accessibility Browser
    const QList<QAction*>& sideBarContentItems() const { return m_sideBarContentItems; }
    // 0 Clear with New Page, 1 Never Clear
    const QList<QAction*>& textHistoryItems() const { return m_textHistoryItems; }
    // 0 None, 1 -, 2 Use Explorer's, 3 Use Orlavo's, 4 Last one Opened
    const QList<QAction*>& homeItems() const { return m_homeItems; }
    // 0 None, 1 -, 2 Links, 3 SideBar, 4 WebBrowser, 5 Text Box
    const QList<QAction*>& autoFocusItems() const { return m_autoFocusItems; }
    // 0 SideBar, 1 Text History, 2 Home, 3 AutoFocus, 4 Enable Status Change Feedback
    const QList<QAction*>& optionItems() const { return m_optionItems; }

    // Unchecks every item of the group, then checks the one at index. An index
    // with no item shows "MenuToggleCheck Error: " + description and leaves the
    // group with nothing checked.
    static void checkOne(const QList<QAction*>& group, int index, QWidget* errorParent,
                         Announcer* announcer);

    // Each checks the position in its group and stores it at once.
    void chooseSideBarContent(int index);
    void chooseTextHistory(int index);
    void chooseHome(int index);
    void chooseAutoFocus(int index);

    // Flips optionItems item 4 and the status-change feedback flag with it.
    void switchStatusChangeFeedback();
    bool statusChangeFeedback() const { return m_statusChangeFeedback; }

    // Checked position of each group, -1 when none is checked.
    int sideBarContent() const { return checkedIndex(m_sideBarContentItems); }
    int textHistory() const { return checkedIndex(m_textHistoryItems); }
    int home() const { return checkedIndex(m_homeItems); }
    int focus() const { return checkedIndex(m_autoFocusItems); }

    static int checkedIndex(const QList<QAction*>& group);

signals:
    // The side-bar content choice has been made (the controller shows it).
    void sideBarContentChanged(int index);

private:
    QList<QAction*> makeGroup(const QStringList& captions);
    void clickAndStore(const QList<QAction*>& group, int index, const QString& key);

    QWidget* m_pane;
    Announcer* m_announcer;
    QList<QAction*> m_sideBarContentItems;
    QList<QAction*> m_textHistoryItems;
    QList<QAction*> m_homeItems;
    QList<QAction*> m_autoFocusItems;
    QList<QAction*> m_optionItems;
    bool m_statusChangeFeedback = false;
};
