#pragma once
#include <QElapsedTimer>
#include "platform/web/PageDialogs.h"

class PageDownloads;
class QWebEngineDownloadRequest;

#include <QWebEnginePage>

// The page of the browser control. Page dialogs (alert, confirm, prompt) go
// through the dialogs its owner hands down (the program's spoken message
// boxes). A new window the user asks for (a link with target=_blank) opens
// in this same page; script-made pop-ups are ignored.
//
// A page cannot hold the user in a loop of its own making: loads it starts
// by itself in quick succession, pop-ups it keeps asking for and message
// boxes it keeps raising are stopped after a few rounds, each with a short
// sentence (pageStopped). What the user does (a key or click in the page)
// and what the program asks for (noteProgramNavigation) start afresh.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    void setDialogs(PageDialogs dialogs) { m_dialogs = std::move(dialogs); }
    // Whether a download asks where to save it (through the dialogs'
    // saveFile) or goes straight to the download folder.
    void setDownloadAsking(bool ask);

    // Rounds allowed before a loop is stopped.
    static constexpr int kMaxAutomaticLoads = 3;
    // Navigations a page starts by itself while a load is under way (a
    // script's reload or replace in its load event, a redirect) start no
    // load of their own; more than this many within a round is a loop. A
    // server's redirects stop at 20 in the engine itself.
    static constexpr int kMaxAutomaticRedirects = 20;
    static constexpr int kMaxPopups = 3;
    static constexpr int kMaxUnpromptedDialogs = 3;
    // Frames a page may load in one stream of requests (until a pause of a
    // round's length): every frame's load costs the interface thread a
    // share of the engine's work, and thousands of them hold the window and
    // the next page. The rest stay empty.
    static constexpr int kMaxFrameLoads = 200;
    // A round: what a page does within this time of its last round's start
    // counts together.
    static constexpr qint64 kRoundGapMs = 10000;

    // The program is about to navigate (typed address, links list, Back,
    // Home...): the next main-frame navigation is the user's.
    void noteProgramNavigation();
    // A key or click went into the page.
    void noteUserInput();
    // True while a page dialog is open.
    bool dialogOpen() const { return m_dialogOpen; }
    // A download this page asked for, from the profile: taken when the
    // user asked for it (a key or click in the page a moment ago, or the
    // user's own navigation to its address), refused otherwise.
    void takeDownload(QWebEngineDownloadRequest* request);
    PageDownloads& downloads() const { return *m_downloads; }

signals:
    // A load of the main frame began and ended: the engine's loadStarted
    // and loadFinished, without the pair the engine reports for each
    // navigation refused here (a stopped page that keeps trying would
    // otherwise be read again at every try).
    void loadBegan();
    void loadEnded(bool ok);
    // A loop of the page's was stopped; the sentence says which.
    void pageStopped(const QString& sentence);
    // An address for another program (mailto:, tel:, magnet:...) the user
    // followed, handed to the desktop. (One the page asks for by itself,
    // without the user's gesture, the engine never lets through.)
    void externalOpened(const QUrl& address);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    // True when another page dialog may be shown: a page that keeps raising
    // boxes nobody asked for (no key or click in the page since the last one
    // closed, a moment ago) has the rest of its boxes suppressed.
    bool dialogAllowed();
    void dialogClosed();
    QWidget* dialogParent() const;
    // The user or the program acted: the count of the page's own loads
    // starts afresh.
    void startAfresh();
    bool userActedRecently() const;
    void onLoadStarted();
    // Counts a navigation of the page's own that starts no load; true when
    // it makes a loop, which is then stopped.
    bool automaticRedirectLoops();
    // Refuses a navigation of the main frame; the load the engine reports
    // for it next is nobody's.
    bool refuse();
    void onLoadFinished(bool ok);
    void stopLoop(const QString& sentence);
    // The leave question (the page's beforeunload guard) for the navigation
    // under way: true to leave.
    bool answerLeaveQuestion(const QString& msg);

    PageDialogs m_dialogs;
    PageDownloads* m_downloads;   // a child of the page
    // The addresses of the user's last navigation, its redirects included:
    // a download it turns into is the user's.
    QList<QUrl> m_userNavigation;
    // Dialogs.
    int m_unpromptedDialogs = 0;
    bool m_dialogsBlocked = false;
    bool m_dialogOpen = false;
    QElapsedTimer m_sinceLastDialog;
    // Loads the page starts by itself.
    bool m_programNavigation = false;
    bool m_lastRequestAutomatic = false;
    int m_automaticLoads = 0;
    int m_automaticRedirects = 0;
    QElapsedTimer m_sinceAutomaticRedirect;
    // A loop of this page's was stopped: its leave question no longer holds
    // the user's navigation.
    bool m_stoppedForLoop = false;
    bool m_navigationsBlocked = false;
    QElapsedTimer m_sinceAutomaticLoad;
    // A navigation was refused and no other let through since: the next
    // load the engine reports is the refused one's. And the load under way
    // is such a one.
    bool m_refusalPending = false;
    bool m_inRefusedLoad = false;
    // Frames loaded into the page in the round now.
    int m_frameLoads = 0;
    QElapsedTimer m_sinceFrameRequest;  // since the page's last frame request
    // Pop-ups.
    int m_popups = 0;
    bool m_popupsBlocked = false;
    // Input into the page.
    QElapsedTimer m_sinceUserInput;
};
