#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class MainApp;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The about box: title, series line, platform and version line, rights
// notice and contact line, read aloud through the MainApp handed to it.
// One object lives for the whole process and is reused; each opening makes
// a fresh modeless window owned by the main window that opened it, so the
// first-announcement flag outlives the window.
class AboutBox : public QObject {
    Q_OBJECT
public:
    explicit AboutBox(QObject* parent = nullptr);
    ~AboutBox() override;

    // The process's one about box, created on first use.
    static AboutBox* instance();

    // The application object to speak through; set just before showing.
    void setMainApp(MainApp* mainApp);
    // Shows the box modeless, owned by and centred on owner.
    void show(QWidget* owner);

    // The open window, null while closed.
    QDialog* window() const { return m_window; }
    QPushButton* okButton() const;
    MainApp* mainApp() const { return m_mainApp; }
    bool firstAnnouncementDone() const { return m_announced; }

    // "For Linux, " + major + "." + minor immediately followed by revision.
    static QString platformLine(int major, int minor, int revision);
    static QString platformLine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* owner);
    // Lines as wide as their text, the box as wide as its widest line.
    void fitToText(QDialog* box);
    void okGotFocus();
    void closed();

    QPointer<MainApp> m_mainApp;
    QPointer<QDialog> m_window;
    QPointer<QPushButton> m_ok;
    QPointer<QLineEdit> m_titleLine, m_seriesLine, m_platformLine, m_rightsLine, m_contactLine;
    bool m_announced = false;
};
