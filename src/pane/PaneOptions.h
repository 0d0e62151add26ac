#pragma once
#include <QList>
#include <QObject>

class QAction;
class QWidget;

// The pane's hidden option menu mnuMain: five groups of checkable items whose
// checked position is the option's value. Positions count separators, so
// they equal the main window's menu positions and the stored values.
class PaneOptions : public QObject {
    Q_OBJECT
public:
    explicit PaneOptions(QWidget* pane);
    ~PaneOptions() override;

    // 0 None, 1 -, 2 Favorites, 3 History, 4 Page Structure, 5 Accessibility Browser
    const QList<QAction*>& mnuSideBarContent() const { return m_sideBarContent; }
    // 0 Clear with New Page, 1 Never Clear
    const QList<QAction*>& mnuTextHistory() const { return m_textHistory; }
    // 0 None, 1 -, 2 Use Explorer's, 3 Use Orlavo's, 4 Last one Opened
    const QList<QAction*>& mnuHome() const { return m_home; }
    // 0 None, 1 -, 2 Links, 3 SideBar, 4 WebBrowser, 5 Text Box
    const QList<QAction*>& mnuFocus() const { return m_focus; }
    // 0 SideBar, 1 Text History, 2 Home, 3 AutoFocus, 4 Enable Status Change Feedback
    const QList<QAction*>& mnuOptions() const { return m_options; }

    // Unchecks every item of the group, then checks the one at index. An index
    // with no item shows "MenuToggleCheck Error: " + description and leaves the
    // group with nothing checked.
    static void MenuToggleCheck(const QList<QAction*>& group, int index, QWidget* errorParent);

    // Each checks the position in its group and stores it at once.
    void mnuSideBarContent_Click(int index);
    void mnuTextHistory_Click(int index);
    void mnuHome_Click(int index);
    void mnuFocus_Click(int index);

    // Flips mnuOptions item 4 and the status-change feedback flag with it.
    void switchStatusChangeFeedback();
    bool statusChangeFeedback() const { return m_statusChangeFeedback; }

    // Checked position of each group, -1 when none is checked.
    int sideBarContent() const { return checkedIndex(m_sideBarContent); }
    int textHistory() const { return checkedIndex(m_textHistory); }
    int home() const { return checkedIndex(m_home); }
    int focus() const { return checkedIndex(m_focus); }

    static int checkedIndex(const QList<QAction*>& group);

signals:
    // The side-bar content choice has been made (the controller shows it).
    void sideBarContentChanged(int index);

private:
    QList<QAction*> makeGroup(const QStringList& captions);
    void clickAndStore(const QList<QAction*>& group, int index, const QString& key);

    QWidget* m_pane;
    QList<QAction*> m_sideBarContent;
    QList<QAction*> m_textHistory;
    QList<QAction*> m_home;
    QList<QAction*> m_focus;
    QList<QAction*> m_options;
    bool m_statusChangeFeedback = false;
};
