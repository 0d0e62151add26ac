#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "platform/web/PageDialogs.h"
#include "platform/web/PageDownloads.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class PageReading;
class QFileDialog;
class QWebEngineView;
class QWebEngineProfile;
class QWidget;
class WebPage;

// The browser control over Qt WebEngine: asynchronous navigation, the busy
// state, the current location, the download and status events, the one-shot
// document snapshot and the element events of the page's form fields and
// links. Page scripts never reach any of this: the extraction and listener
// scripts run in the isolated application world, and the event channel is
// registered for that world only.
//
// A page never holds the user: every navigation the program starts wins
// over whatever the current page does (a renderer that does not answer is
// replaced), a page's own endless loops are stopped (pageStopped), and a
// renderer that dies is told (pageCrashed).
class BrowserControl : public QObject {
    Q_OBJECT
public:
    explicit BrowserControl(QWidget* parentWidget, QObject* parent = nullptr);
    ~BrowserControl() override;

    // The view to place in the layout.
    QWebEngineView* view() const;

    // Operations: all return at once; events follow.
    // Takes what a person types: "example.com" is a web address, a file path
    // opens the file, "about:blank" works. Returns false when nothing could be
    // made of the text (empty).
    bool navigate(const QString& address);
    void goBack();
    void goForward();
    void stop();
    void refresh();
    void goHome();
    // Saves the page to a file the user picks. The dialog opens over the
    // view and the call returns at once.
    void saveAs();
    // Prints the page on a printer the user picks, the same way.
    void print();
    // The open "Save as" dialog, null when none is open.
    QFileDialog* saveDialog() const;
    void setFocus();
    // Has the page report its focused field or link again (an elementEvent
    // of kind Focus follows when there is one), as when it took the focus.
    void reportFocusedElement();
    // Gives the keyboard focus to the page and there to the form field of
    // this id (from a snapshot); the field then reports its focus.
    void focusElement(const QString& id);

    // How the page's alerts and questions are shown (by default they are not).
    void setPageDialogs(PageDialogs dialogs);
    // Whether a download asks where to save it (the dialogs' saveFile).
    void setDownloadAsking(bool ask);
    // The page's downloads under way, with how far each has come.
    QList<PageDownloads::UnderWay> downloadsUnderWay() const;
    // Shows a document made into a page (html) at its own address, as a
    // navigation of the program's; the reading follows as for any page.
    void showDocument(const QUrl& address, const QString& html);

    // The zoom every page is shown at (1 = 100 %).
    void setDefaultZoom(double factor);

    // The engine's home page (the shipped start page unless set otherwise).
    void setHomeUrl(const QUrl& url);
    QUrl homeUrl() const;

    // Properties.
    bool isBusy() const;
    QString locationUrl() const;
    QString locationName() const;   // title, or the address when there is none
    // Why the current page could not be opened ("Cannot open ...: file not
    // found"); empty when it was, or when its load was stopped.
    QString loadFailure() const;
    // The title the engine knows of the page, which outlives its renderer;
    // empty when the page has none.
    QString engineTitle() const;

    // Begins one reading of the top document (and readable frames), a child
    // of owner, who deletes it when done with it. withElementMap: the page's
    // elements are mapped in it too (as long as maps are on at all). A load
    // that begins cancels it: its document is gone.
    PageReading* readPage(bool withElementMap, QObject* owner);
    // Reads the top document once; the callback runs on the UI thread with
    // the snapshot (invalid when nothing could be read), and not at all when
    // another document has been loaded meanwhile. The title and body text
    // are read first: textFirst, when given, gets them as soon as they are
    // there, while the rest is still being read.
    using TextFirst = std::function<void(const QString& title, const QString& bodyText)>;
    void takeSnapshot(std::function<void(const DocumentSnapshot&)> done, TextFirst textFirst = {},
                      bool withElementMap = true);
    // Runs a script in the isolated world of the top document; done gets its
    // answer on the UI thread, and is not called at all when another
    // document has been loaded meanwhile or the page has gone.
    void runIsolated(const QString& script, std::function<void(const QVariant&)> done);
    // Reads the element map of the reading's document alone, placed in its
    // body text (as a snapshot has it), when maps are on.
    void readElementMap(PageReading& reading, const QString& bodyText);
    // Whether the page's elements are mapped at all (on unless switched off,
    // which only a comparison of the reading's cost does).
    void setElementMapOn(bool on);
    bool elementMapOn() const;
    // The most text of a page a snapshot reads (a test makes it small).
    void setSnapshotTextBound(qsizetype maxTextChars);
    // Whether the first reading of the pages loaded from now on is taken
    // with the element map (a small page reads itself at its load's end, in
    // the form this says).
    void setElementMapAtLoad(bool withElementMap);

    // Engine version, e.g. Qt WebEngine "6.4.2" and Chromium "102.0.5005.177".
    static QString engineVersion();
    static QString chromiumVersion();

signals:
    void downloadBegan();
    void downloadCompleted();
    void statusTextChanged(const QString& text);
    // The end of a top-level load (success or not); the reading runs a tick at once.
    void loadEnded();
    // A focus, key-up or change of a form element or link of the current page.
    void elementEvent(const ElementEvent& event);
    // The page's document changed after its load: rewritten whole by
    // document.open (replaced), else its content by a script.
    void documentChanged(bool replaced);
    // A live region of the page showed new text; assertive ones (and
    // alerts) are to be heard at once, the others after what is being said.
    // regionId and former: the region, and the text it showed before.
    void liveRegionChanged(const QString& text, bool assertive, const QString& regionId,
                           const QString& former);
    // A loop of the page's was stopped: "Page stopped: it kept reloading"...
    void pageStopped(const QString& sentence);
    // The page's renderer died (the next navigation starts a new one).
    void pageCrashed();
    // A load under way whose renderer has not answered for a few seconds.
    void pageNotAnswering();
    // A download the page asked for was not taken: reason is empty when the
    // user did not ask for it.
    void downloadRefused(const QString& fileName, const QString& reason);
    // A download of a file the user asked for, saved under fileName.
    void fileDownloadBegan(const QString& fileName);
    // It has come another tenth of the way: 10, 20 ... 90.
    void fileDownloadProgressed(const QString& fileName, int percent);
    void fileDownloadCompleted(const QString& fileName, const QString& path, const QString& mimeType);
    void fileDownloadFailed(const QString& fileName, const QString& reason);
    void fileDownloadCancelled(const QString& fileName);
    // The page led to a file on this computer the engine does not show.
    void localFileAsked(const QString& path);
    // An address for another program the user followed, handed to the desktop.
    void externalOpened(const QUrl& address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a navigation of the program's through the renderer watchdog,
    // once a load under way has been stopped.
    void navigate(std::function<void(WebPage&)> go);
    void stoppedForNavigation();
    void stopTookTooLong();

    struct Impl;
    std::unique_ptr<Impl> d;
};
