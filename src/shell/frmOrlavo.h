#pragma once
#include "shell/ISpeechNotify.h"

#include <QMainWindow>
#include <QPointer>

class MainApp;
class QAction;
class QLabel;
class ctlWebBrowser;

// One browser window: the browser pane above a status bar of three panels
// (status text, date, time), and the menu bar. It turns menu commands into
// calls on the pane, on MainApp and on the settings store, and forwards what
// the pane wants spoken while its "Enable Speech" item is checked.
class frmOrlavo : public QMainWindow, public ISpeechNotify {
    Q_OBJECT
public:
    explicit frmOrlavo(QWidget* parent = nullptr);
    ~frmOrlavo() override;

    MainApp* mainApp() const { return m_mainApp; }
    // Set by the creator before the window is shown.
    void setMainApp(MainApp* app);

    // ISpeechNotify
    void Say(const QString& strText, bool blnDontShutup) override;

    ctlWebBrowser* pane() const { return m_pane; }
    // The "Enable Speech" item (the engine disables it during its start-up).
    QAction* enableSpeechItem() const { return m_enableSpeech; }
    bool speechChecked() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void unload();

    QPointer<MainApp> m_mainApp;
    ctlWebBrowser* m_pane = nullptr;
    QAction* m_enableSpeech = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    bool m_loaded = false;
    bool m_unloaded = false;
};
