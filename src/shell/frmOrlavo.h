#pragma once
#include "shell/ISpeechNotify.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class MainApp;
class QAction;
class QLabel;
class QMenu;
class ctlWebBrowser;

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
class frmOrlavo : public QMainWindow, public ISpeechNotify {
    Q_OBJECT
public:
    explicit frmOrlavo(QWidget* parent = nullptr);
    ~frmOrlavo() override;

    MainApp* mainApp() const;
    // Set by the creator before the window is shown.
    void setMainApp(MainApp* app);

    // ISpeechNotify
    void Say(const QString& strText, bool blnDontShutup) override;

    ctlWebBrowser* pane() const { return m_pane; }
    // The "Enable Speech" item (the engine disables it during its start-up).
    QAction* enableSpeechItem() const;
    bool speechChecked() const;

    // The menu groups, by position (separators and submenu entries included).
    QMenu* mnuFile(int index) const { return m_topMenus.value(index); }
    const QList<QAction*>& mnuFileItem() const { return m_fileItem; }
    const QList<QAction*>& mnuEdit() const { return m_edit; }
    const QList<QAction*>& mnuGo() const { return m_go; }
    const QList<QAction*>& mnuSettings() const { return m_settings; }
    const QList<QAction*>& mnuSideBarContent() const { return m_sideBarContent; }
    const QList<QAction*>& mnuTextHistory() const { return m_textHistory; }
    const QList<QAction*>& mnuHome() const { return m_home; }
    const QList<QAction*>& mnuFocus() const { return m_focus; }
    const QList<QAction*>& mnuView() const { return m_view; }
    const QList<QAction*>& mnuSpeech() const { return m_speech; }
    const QList<QAction*>& mnuRate() const { return m_rate; }
    const QList<QAction*>& mnuPitch() const { return m_pitch; }
    const QList<QAction*>& mnuHelp() const { return m_help; }

    // The click handlers, one per group; index is the item's position. The
    // load sequence applies the stored settings through these.
    void mnuFileItem_Click(int index);
    void mnuEdit_Click(int index);
    void mnuGo_Click(int index);
    void mnuSettings_Click(int index);
    void mnuSideBarContent_Click(int index);
    void mnuTextHistory_Click(int index);
    void mnuHome_Click(int index);
    void mnuFocus_Click(int index);
    void mnuView_Click(int index);
    void mnuSpeech_Click(int index);
    void mnuRate_Click(int index);
    void mnuPitch_Click(int index);
    void mnuHelp_Click(int index);

    // MainApp's KeyboardEchoStatus: every window shows the shared echo state.
    void MainApp_KeyboardEchoStatus(bool blnEnable);

    // Screen twips per pixel (1440 / logical dots per inch; 15 at 96 dpi).
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (frmOrlavo::*)(int);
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
    ctlWebBrowser* m_pane = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    bool m_loaded = false;
    bool m_unloaded = false;
    int m_nextCommandId = 5;
    int m_menuBeforeAlt = -1;

    QList<QMenu*> m_topMenus;
    QList<QAction*> m_fileItem, m_edit, m_go, m_settings, m_sideBarContent, m_textHistory,
        m_home, m_focus, m_view, m_speech, m_rate, m_pitch, m_help;
};
