#include "platform/web/WebPage.h"

#include "platform/web/NavigationLog.h"
#include "platform/web/PageDownloads.h"

#include <QDesktopServices>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

namespace {
// A box, load or pop-up within this time of the previous one counts as
// another round of the same loop.
// A navigation this soon after a key or click in the page is the user's.
constexpr qint64 kUserActionMs = 1500;
// Page texts shown in a box are cut to a sane length.
constexpr qsizetype kMaxDialogText = 4000;

QString clamp(const QString& text)
{
    return text.size() > kMaxDialogText ? text.left(kMaxDialogText) : text;
}
} // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_downloads(new PageDownloads(this))
{
    connect(this, &QWebEnginePage::loadStarted, this, &WebPage::onLoadStarted);
    connect(this, &QWebEnginePage::loadFinished, this, &WebPage::onLoadFinished);
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                if (request.isUserInitiated()) {
                    noteProgramNavigation();
                    load(request.requestedUrl());
                    return;
                }
                // Ignored; a page that keeps asking has the engine refuse the
                // rest at once, before they cost anything.
                if (m_popupsBlocked || ++m_popups < kMaxPopups)
                    return;
                m_popupsBlocked = true;
                settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
                emit pageStopped(tr("Page stopped: it kept opening windows"));
            });
}

void WebPage::onLoadFinished(bool ok)
{
    qCDebug(navigationLog) << "page: load finished" << ok << "refused load" << m_inRefusedLoad << url();
    if (std::exchange(m_inRefusedLoad, false))
        return;
    // A document came in: the navigation did not turn into a download.
    if (ok)
        m_userNavigation.clear();
    // The boxes and pop-ups of a document that has gone stay refused until
    // the next one has come in whole: the old one may run on for a while.
    m_unpromptedDialogs = 0;
    m_dialogsBlocked = false;
    m_popups = 0;
    if (m_popupsBlocked) {
        m_popupsBlocked = false;
        settings()->resetAttribute(QWebEngineSettings::JavascriptCanOpenWindows);
    }
    emit loadEnded(ok);
}

bool WebPage::refuse()
{
    m_refusalPending = true;
    return false;
}

void WebPage::noteProgramNavigation()
{
    m_programNavigation = true;
    startAfresh();
}

void WebPage::noteUserInput()
{
    m_sinceUserInput.start();
}

bool WebPage::userActedRecently() const
{
    return m_sinceUserInput.isValid() && m_sinceUserInput.elapsed() < kUserActionMs;
}

void WebPage::startAfresh()
{
    m_automaticLoads = 0;
    m_automaticRedirects = 0;
    m_navigationsBlocked = false;
}

void WebPage::setDownloadAsking(bool ask)
{
    m_downloads->setAskWhere(ask, [this](const QString& suggestedPath) {
        return m_dialogs.saveFile ? m_dialogs.saveFile(dialogParent(), suggestedPath) : suggestedPath;
    });
}

void WebPage::takeDownload(QWebEngineDownloadRequest* request)
{
    const bool usersNavigation = m_userNavigation.contains(request->url());
    // One download per navigation: the page cannot start it again by itself.
    if (usersNavigation)
        m_userNavigation.clear();
    m_downloads->take(request, usersNavigation || userActedRecently());
}

namespace {
// The schemes the engine shows itself; any other is another program's.
bool shownByTheEngine(const QUrl& url)
{
    static const char* const kSchemes[] = {"http", "https", "file", "about", "data", "blob",
                                           "qrc", "view-source", "javascript", "filesystem",
                                           "chrome", "devtools"};
    const QString scheme = url.scheme().toLower();
    for (const char* shown : kSchemes)
        if (scheme == QLatin1String(shown))
            return true;
    return scheme.isEmpty();
}
} // namespace

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!shownByTheEngine(url)) {
        // Only a user's own click or key hands an address to another
        // program; the page alone never starts one.
        if (m_programNavigation || userActedRecently()) {
            m_programNavigation = false;
            QDesktopServices::openUrl(url);
            emit externalOpened(url);
        }
        return false;
    }
    if (!isMainFrame) {
        // The count starts again only after a pause in the page's frame
        // requests: on a slow machine a stream of thousands would otherwise
        // get a fresh allowance every round, and the more it loaded the
        // slower it came, without end. A refused request is part of the
        // stream too.
        if (!m_sinceFrameRequest.isValid() || m_sinceFrameRequest.elapsed() >= kRoundGapMs)
            m_frameLoads = 0;
        m_sinceFrameRequest.start();
        if (++m_frameLoads > kMaxFrameLoads)
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    qCDebug(navigationLog) << "page: main frame request" << url << type << "program" << m_programNavigation
                           << "blocked" << m_navigationsBlocked;
    if (m_programNavigation || userActedRecently()) {
        m_userNavigation = {url};
        m_refusalPending = false;
        m_programNavigation = false;
        m_lastRequestAutomatic = false;
        if (userActedRecently())
            startAfresh();
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    // The page's own: a refresh, a script's or a form's doing, or a server
    // redirect of a load under way (which starts no new load, so no round).
    if (type == NavigationTypeRedirect && !m_userNavigation.isEmpty())
        m_userNavigation.append(url);
    else
        m_userNavigation.clear();
    if (m_navigationsBlocked)
        return refuse();
    if (type == NavigationTypeRedirect && automaticRedirectLoops())
        return refuse();
    m_refusalPending = false;
    m_lastRequestAutomatic = true;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

bool WebPage::automaticRedirectLoops()
{
    const bool sameRound =
        m_sinceAutomaticRedirect.isValid() && m_sinceAutomaticRedirect.elapsed() < kRoundGapMs;
    m_automaticRedirects = sameRound ? m_automaticRedirects + 1 : 1;
    m_sinceAutomaticRedirect.start();
    if (m_automaticRedirects <= kMaxAutomaticRedirects)
        return false;
    stopLoop(tr("Page stopped: it kept reloading"));
    return true;
}

void WebPage::stopLoop(const QString& sentence)
{
    m_navigationsBlocked = true;
    m_stoppedForLoop = true;
    // Told and stopped once everyone has heard of the start: the stop then
    // ends the load, and the sentence comes while the load is still on.
    QMetaObject::invokeMethod(
        this,
        [this, sentence] {
            emit pageStopped(sentence);
            triggerAction(QWebEnginePage::Stop);
        },
        Qt::QueuedConnection);
}

void WebPage::onLoadStarted()
{
    m_inRefusedLoad = std::exchange(m_refusalPending, false);
    qCDebug(navigationLog) << "page: load started" << requestedUrl() << "refused" << m_inRefusedLoad
                           << "automatic" << m_lastRequestAutomatic;
    if (m_inRefusedLoad)
        return;
    emit loadBegan();
    m_sinceFrameRequest.invalidate();
    if (!m_lastRequestAutomatic) {
        m_stoppedForLoop = false;   // the user's or the program's load: a new page
        m_downloads->startAfresh();
        return;
    }
    m_lastRequestAutomatic = false;
    const bool anotherRound =
        m_sinceAutomaticLoad.isValid() && m_sinceAutomaticLoad.elapsed() < kRoundGapMs;
    m_automaticLoads = anotherRound ? m_automaticLoads + 1 : 1;
    m_sinceAutomaticLoad.start();
    if (m_automaticLoads > kMaxAutomaticLoads)
        stopLoop(tr("Page stopped: it kept reloading"));
}

QWidget* WebPage::dialogParent() const
{
    return QWebEngineView::forPage(this);
}

bool WebPage::dialogAllowed()
{
    if (m_dialogsBlocked)
        return false;
    const bool sameLoop = m_sinceLastDialog.isValid() && m_sinceLastDialog.elapsed() < kRoundGapMs;
    const bool userAsked =
        m_sinceUserInput.isValid() && (!m_sinceLastDialog.isValid()
                                       || m_sinceUserInput.elapsed() < m_sinceLastDialog.elapsed());
    m_unpromptedDialogs = sameLoop && !userAsked ? m_unpromptedDialogs + 1 : 1;
    if (m_unpromptedDialogs > kMaxUnpromptedDialogs) {
        m_dialogsBlocked = true;
        m_stoppedForLoop = true;
        emit pageStopped(tr("Page stopped: it kept showing message boxes"));
        return false;
    }
    m_dialogOpen = true;
    return true;
}

void WebPage::dialogClosed()
{
    m_dialogOpen = false;
    m_sinceLastDialog.start();
}

void WebPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    if (!m_dialogs.alert || !dialogAllowed())
        return;
    m_dialogs.alert(dialogParent(), clamp(msg));
    dialogClosed();
}

bool WebPage::answerLeaveQuestion(const QString& msg)
{
    // The user's own navigation wins over the guard of a page that was
    // stopped for a loop; any other time the question is asked, in a
    // spoken box, and does not count as a box the page raised unasked.
    if (m_stoppedForLoop || !m_dialogs.confirm)
        return true;
    m_dialogOpen = true;
    const bool leave = m_dialogs.confirm(dialogParent(), clamp(msg));
    m_dialogOpen = false;
    return leave;
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The engine asks its leave question (a beforeunload guard) here too,
    // in its own words, and only for a navigation under way.
    static const QString kLeaveQuestion = QStringLiteral(
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
    if (msg == kLeaveQuestion)
        return answerLeaveQuestion(msg);
    if (!m_dialogs.confirm || !dialogAllowed())
        return false;
    const bool ok = m_dialogs.confirm(dialogParent(), clamp(msg));
    dialogClosed();
    return ok;
}

bool WebPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue,
                               QString* result)
{
    if (!m_dialogs.prompt || !dialogAllowed())
        return false;
    QString value = clamp(defaultValue);
    const bool ok = m_dialogs.prompt(dialogParent(), clamp(msg), &value);
    dialogClosed();
    if (ok && result)
        *result = value;
    return ok;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                       const QString&)
{
    // Page console output is the page's own business; it is neither shown nor
    // trusted for anything.
}
