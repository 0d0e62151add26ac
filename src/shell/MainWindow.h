#pragma once
#include "platform/Announcer.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class BrowserPane;
class MainApp;
class QAction;
class QLabel;
class QMenu;

// One browser window: the browser pane above a status bar of three panels
// (status text, date, time), and the menu bar of seven menus. It turns menu
// commands into calls on the pane, on MainApp and on the settings store,
// restores and saves its placement, and forwards what the pane wants spoken
// while its "Enable Speech" item is checked.
//
// Every item below the menu bar carries its command identifier (5 to 69,
// numbered depth-first, separators and submenu entries included) in the
// dynamic property "commandId". Option groups are non-exclusive checkable
// items driven by MenuToggleCheck, so an index outside a group leaves it with
// nothing checked.
class MainWindow : public QMainWindow, public Announcer {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    MainApp* mainApp() const;
    // Set by the creator before the window is shown.
    void setMainApp(MainApp* app);

    // Announcer
    void say(const QString& text, bool protect) override;

    BrowserPane* pane() const { return m_pane; }
    // The "Enable Speech" item (the engine disables it during its start-up).
    QAction* enableSpeechItem() const;
    bool speechChecked() const;

    // The menu groups, by position (separators and submenu entries included).
    QMenu* topMenu(int index) const { return m_topMenus.value(index); }
    const QList<QAction*>& fileMenuItems() const { return m_fileItems; }
    const QList<QAction*>& editMenuItems() const { return m_editItems; }
    const QList<QAction*>& goMenuItems() const { return m_goItems; }
    const QList<QAction*>& settingsMenuItems() const { return m_settingsItems; }
    const QList<QAction*>& sideBarContentItems() const { return m_sideBarContentItems; }
    const QList<QAction*>& textHistoryItems() const { return m_textHistoryItems; }
    const QList<QAction*>& homeItems() const { return m_homeItems; }
    const QList<QAction*>& autoFocusItems() const { return m_autoFocusItems; }
    const QList<QAction*>& viewMenuItems() const { return m_viewItems; }
    const QList<QAction*>& speechMenuItems() const { return m_speechItems; }
    const QList<QAction*>& rateItems() const { return m_rateItems; }
    const QList<QAction*>& pitchItems() const { return m_pitchItems; }
    const QList<QAction*>& helpMenuItems() const { return m_helpItems; }

    // The click handlers, one per group; index is the item's position. The
    // load sequence applies the stored settings through these.
    void onFileMenu(int index);
    void onEditMenu(int index);
    void onGoMenu(int index);
    void onSettingsMenu(int index);
    void chooseSideBarContent(int index);
    void chooseTextHistory(int index);
    void chooseHome(int index);
    void chooseAutoFocus(int index);
    void onViewMenu(int index);
    void onSpeechMenu(int index);
    void chooseRate(int index);
    void choosePitch(int index);
    void onHelpMenu(int index);

    // MainApp's keyboardEchoChanged: every window shows the shared echo state.
    void showKeyboardEcho(bool enabled);

    // Screen twips per pixel (1440 / logical dots per inch; 15 at 96 dpi).
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (MainWindow::*)(int);
    QMenu* addTopMenu(const QString& caption);
    // Adds the items of one group to menu, numbering them from m_nextCommandId.
    // A caption of "-" is a separator; a submenu entry is added by addSubmenu.
    void addItems(QMenu* menu, QList<QAction*>& group, const QStringList& captions, Handler handler);
    QMenu* addSubmenu(QMenu* menu, QList<QAction*>& group, const QString& caption);
    void addItem(QMenu* menu, QList<QAction*>& group, QAction* action, Handler handler);
    void buildMenus();
    void buildStatusBar();
    void load();
    void applyStoredSettings();
    void unload();
    void openFile();
    // Alt+letter of a menu title opens that menu, ahead of any control of
    // the pane with the same access letter; a letter two titles share moves
    // on to the next of them.
    bool openMenuByAccessKey(int key);
    bool belongsToThisWindow(QObject* object) const;
    int activeTopMenu() const;

    QPointer<MainApp> m_mainApp;
    BrowserPane* m_pane = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    bool m_loaded = false;
    bool m_unloaded = false;
    int m_nextCommandId = 5;
    int m_menuBeforeAlt = -1;

    QList<QMenu*> m_topMenus;
    QList<QAction*> m_fileItems, m_editItems, m_goItems, m_settingsItems, m_sideBarContentItems, m_textHistoryItems,
        m_homeItems, m_autoFocusItems, m_viewItems, m_speechItems, m_rateItems, m_pitchItems, m_helpItems;
};
