#pragma once
#include <QObject>
#include <QString>

class BrowserControl;

// What the user hears of the page's downloads: "Downloading <name>",
// "Download complete: <name>", "Download failed: <name>: <reason>",
// "Download refused: <name>", each once. The pane's keys switch the
// progress of the downloads on and off (a note at every tenth: "<name>: 40
// percent") and open the last download completed with the desktop's
// program for it.
class DownloadNotes : public QObject {
    Q_OBJECT
public:
    explicit DownloadNotes(BrowserControl& browser, QObject* parent = nullptr);

    // The downloads under way ("Downloading a.zip, 40 percent"), empty when none.
    QString underWay() const;
    bool progressTold() const { return m_progressTold; }
    void setProgressTold(bool told);
    // Opens the last download completed with the desktop's program.
    void openLast();
    QString lastCompleted() const { return m_lastPath; }

signals:
    // A note for the text pane, the status bar and speech.
    void note(const QString& text);
    // Said at once, in answer to a key.
    void answer(const QString& text);
    // A PDF was saved, or a page led to one on this computer: it is read
    // like a page.
    void documentDue(const QString& path);

private:
    BrowserControl& m_browser;
    bool m_progressTold = false;
    QString m_lastPath;
};
