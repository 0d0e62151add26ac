#pragma once
#include "pane/PaneCommands.h"
#include "pane/PaneOptions.h"
#include "platform/Announcer.h"
#include "shell/MainMenu.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class BrowserPane;
class SpeechEngine;
class QAction;
class QLabel;
class QMenu;

// One browser window: the browser pane above a status bar of three panels
// (status text, date, time), and the menu bar MainMenu describes. It turns
// menu commands into calls on the pane and on the settings store, and what
// only its owner can do (other windows, the shared speech engine) into
// signals; it restores and saves its placement, and forwards what the pane
// wants spoken to the engine it is given while its "Enable Speech" item is
// checked.
//
// Every item below the menu bar carries its command identifier in the
// dynamic property "commandId". Option groups are non-exclusive checkable
// items, so a position outside a group leaves it with nothing checked; the
// pane's groups show the pane's options.
class MainWindow : public QMainWindow, public Announcer {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The engine the window speaks through while its "Enable Speech" item
    // is checked; its owner gives it (none: nothing is spoken).
    void setSpeechEngine(SpeechEngine* engine);
    // A first start's speech decided, once the desktop has said whether a
    // screen reader runs: off with one (told when takeNotice() says this
    // window tells it), else on. Nothing when the user chose meanwhile.
    void decideSpeech(bool screenReader, const std::function<bool()>& takeNotice);

    // Announcer
    void say(const QString& text, bool protect) override;
    void sayIn(const QString& language, const QString& text, bool protect) override;
    void sayQueued(const QString& text) override;
    void sayQueuedThen(const QString& text, std::function<void()> finished) override;
    void sayThen(const QString& text, std::function<void()> finished) override;
    void sayThenIn(const QString& language, const QString& text,
                   std::function<void()> finished) override;
    void sayTitle(const QString& title, std::function<void()> finished) override;
    void endProtected() override;
    QStringList recentUtterances() const override;

    BrowserPane* pane() const { return m_pane; }
    // The "Enable Speech" item (the engine disables it during its start-up).
    QAction* enableSpeechItem() const;
    bool speechChecked() const;

    // The menus, as MainMenu describes them.
    QMenu* topMenu(MainMenu::Title title) const;
    // The item of a command, or a submenu's entry.
    QAction* action(MainMenu::Command command) const;
    // A group's items by position, separators included.
    QList<QAction*> groupItems(MainMenu::Group group) const;
    // The checked position of a group, -1 when none is checked.
    int checkedPosition(MainMenu::Group group) const;

    // Runs a command as choosing its item does; the load sequence applies
    // the stored settings through these.
    void run(MainMenu::Command command);
    // Chooses a position of an option group as choosing its item does. A
    // position outside the group is reported and checks nothing.
    void choose(MainMenu::Group group, int position);

    // Every window shows the shared keyboard echo state.
    void showKeyboardEcho(bool enabled);

    // Screen twips per pixel (1440 / logical dots per inch; 15 at 96 dpi).
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

signals:
    // What the window asks of its owner, which acts on it.
    // File > New Window: one more window.
    void newWindowRequested();
    // "Enable Speech" switched (on: with the keyboard echo the window shows).
    void speechSwitched(bool on, bool keyboardEcho);
    void keyboardEchoSwitched(bool on);
    // The speech settings were stored anew; a new voice loads the engine again.
    void speechSettingsChanged(bool newVoice);
    // A first start: asks whether a screen reader runs (answered by decideSpeech).
    void speechDecisionNeeded();
    // Ctrl+Q: every other window closed; this one closes itself last.
    void closeAllRequested();
    void aboutRequested();
    // The window has saved its settings and goes; heldSpeech: it held a
    // speech use.
    void unloaded(bool heldSpeech);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // Shows the pane's choice of a group in the group's items.
    void showPaneOption(PaneOptions::Group group);
    void switchStatusChangeFeedback();
    // One of the pane's aids switched, its item checked as it now is.
    void switchAid(MainMenu::Command command, PaneAid aid);
    void switchToolbar();
    void switchStatusbar();
    // Stored: the check is written to the store, as a user's choice is.
    enum class Record { Stored, NotStored };
    void switchSpeech(Record record = Record::Stored);
    // A start with no speech choice stored: speech goes on unless the
    // desktop says a screen reader runs; what is said meanwhile waits.
    void startSpeechUnlessScreenReader();
    void tellOwnSpeechIsOff();
    // Holds a request while the first start's speech is being decided;
    // false when speech is not being decided.
    bool holdWhileDeciding(std::function<void()> request);
    // Hands a request to the engine while speech is on (held while a first
    // start's speech is being decided).
    void speak(const std::function<void(SpeechEngine&)>& request);
    void switchKeyboardEcho();
    void showHelpContents();
    void showSpeechSettings();
    void buildStatusBar();
    void load();
    void loadStored();
    void applyStoredSettings();
    void unload();
    void openFile();
    void importFavorites();
    // Alt+letter of a menu title opens that menu, ahead of any control of
    // the pane with the same access letter; a letter two titles share moves
    // on to the next of them.
    bool openMenuByAccessKey(int key);
    // Ctrl+L, Alt+D, F6, Shift+F6, Ctrl+W and Ctrl+Q.
    void bindWindowKeys();
    // Ctrl+Q: every window of the program closed, this one last.
    void closeAllWindows();
    bool belongsToThisWindow(QObject* object) const;
    int activeTopMenu() const;

    QPointer<SpeechEngine> m_engine;
    BrowserPane* m_pane = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    bool m_loaded = false;
    // While the stored settings load: the boxes shown, so a fault that many
    // values share raises one box.
    QStringList* m_loadBoxes = nullptr;
    bool m_unloaded = false;
    int m_menuBeforeAlt = -1;
    bool m_decidingSpeech = false;
    std::vector<std::function<void()>> m_heldSpeech;

    QList<QMenu*> m_topMenus;
    // One action for each entry of MainMenu::entries(), in the same order.
    std::vector<QAction*> m_actions;
};
