#include "platform/web/BrowserControl.h"

#include "platform/web/RendererWatchdog.h"
#include "platform/web/BrowserProfile.h"
#include "platform/web/ElementEventBridge.h"
#include "platform/web/EngineTitle.h"
#include "platform/web/PageReading.h"
#include "platform/web/PageScripts.h"
#include "platform/web/ReadingAtLoad.h"
#include "platform/web/SnapshotJson.h"
#include "platform/web/SnapshotRead.h"
#include "platform/web/LoadFailure.h"
#include "platform/web/NavigationLog.h"
#include "platform/web/TabIntoPage.h"
#include "platform/web/UserInputUrl.h"
#include "platform/web/WebPage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QFocusEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <optional>
#include <utility>
#include <vector>

namespace {
// A file name for "Save as" made from the page title.
QString suggestedFileName(const QString& title)
{
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    name = name.simplified().left(100);
    if (name.isEmpty())
        name = QStringLiteral("page");
    return name + QStringLiteral(".html");
}
} // namespace

struct BrowserControl::Impl {
    QPointer<QWebEngineView> view;
    QPointer<WebPage> page;
    QString elementMapScript;
    bool elementMapOn = true;
    QString snapshotTextScript;
    QString titleScript;
    // The readings of the current document: a navigation of the program's
    // or a load that begins cancels them, as their document is gone.
    std::vector<QPointer<PageReading>> readings;
    // Counts the documents whose loads began: a script's answer from an
    // earlier one is of a document that is gone.
    quint64 documents = 0;
    QUrl home = QUrl(QStringLiteral("about:blank"));
    double defaultZoom = 1.0;
    bool busy = false;
    bool stopRequested = false;
    // The load of a renderer the watchdog ended, or one a new navigation
    // stopped, is nobody's: its end is not told.
    bool endOfReplacedLoad = false;
    bool stoppingForNavigation = false;
    // The page's renderer died and no load has begun since: nothing of the
    // document can be read.
    bool rendererGone = false;
    // The program's navigation that waits for a stopped load to end.
    std::function<void()> afterStop;
    QTimer stopDeadline;
    // From the program's navigation until its load begins the browser is
    // busy: the page being left is not read meanwhile. Bounded, for a
    // navigation the engine refuses begins no load.
    QElapsedTimer sinceNavigationAsked;
    RendererWatchdog* watchdog = nullptr;
    ReadingAtLoad* readingAtLoad = nullptr;
    QPointer<QFileDialog> saveDialog;

    // The channel of the isolated world: element events, and the reading
    // a small page sends at its load's end.
    void openChannel(BrowserControl& owner);
    void followLoads(BrowserControl& owner);

    void cancelReadings(QObject* owner)
    {
        ++documents;
        for (const QPointer<PageReading>& reading : std::exchange(readings, {})) {
            if (!reading)
                continue;
            reading->cancel();
            // What takeSnapshot read for its caller is nobody's now.
            if (reading->parent() == owner)
                reading->deleteLater();
        }
    }

    // What the reading a small page sends at its load's end holds.
    qsizetype textBound = SnapshotJson::kMaxPageText;
    QString loadFailure;   // why the current page could not be opened
    bool mapAtLoad = false;

    // The script every top document gets as it is made: the element
    // listener, and the reading a small page sends at its load's end.
    void insertListener()
    {
        static const QString kName = QStringLiteral("orlavo-element-listener");
        const QList<QWebEngineScript> old = page->scripts().find(kName);
        for (const QWebEngineScript& script : old)
            page->scripts().remove(script);
        QWebEngineScript listener;
        listener.setName(kName);
        listener.setSourceCode(PageScripts::elementListener()
                               + SnapshotRead::atLoadScript(textBound, mapAtLoad));
        listener.setInjectionPoint(QWebEngineScript::DocumentCreation);
        listener.setWorldId(QWebEngineScript::ApplicationWorld);
        listener.setRunsOnSubFrames(false);
        page->scripts().insert(listener);
    }
};

void BrowserControl::Impl::openChannel(BrowserControl& owner)
{
    BrowserControl* control = &owner;
    // The element events and the reading sent at a load's end travel over a
    // channel that exists in the isolated world only; the page's own scripts
    // cannot see it.
    auto channel = new QWebChannel(page);
    auto* bridge = new ElementEventBridge(channel);
    channel->registerObject(QString::fromLatin1(PageScripts::eventBridgeName()), bridge);
    readingAtLoad = new ReadingAtLoad(SnapshotRead::kLinkParts, channel);
    channel->registerObject(QString::fromLatin1(PageScripts::readingBridgeName()), readingAtLoad);
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    QObject::connect(bridge, &ElementEventBridge::elementEvent, control, &BrowserControl::elementEvent);
    QObject::connect(bridge, &ElementEventBridge::liveRegionChanged, control,
                     &BrowserControl::liveRegionChanged);
    QObject::connect(page, &QWebEnginePage::loadStarted, bridge, &ElementEventBridge::forgetWaitingLiveText);
    QObject::connect(bridge, &ElementEventBridge::pageChanged, control, [this, control](bool replaced) {
        // What the old document sent at its load's end is not the new one's.
        if (replaced)
            readingAtLoad->expectDocument();
        emit control->documentChanged(replaced);
    });
}

// The page's loads: their begin, their failure, their end, and a renderer
// that died under one.
void BrowserControl::Impl::followLoads(BrowserControl& owner)
{
    BrowserControl* control = &owner;
    // What a document sent at its load's end is its own: a new load, or a
    // new address (another document committed), forgets it.
    QObject::connect(page, &QWebEnginePage::urlChanged, readingAtLoad, &ReadingAtLoad::expectDocument);
    // Why the load failed, said as the page's title when it is read.
    QObject::connect(page, &QWebEnginePage::loadingChanged, control,
                     [this](const QWebEngineLoadingInfo& info) {
        qCDebug(navigationLog) << "loading" << info.status() << info.url() << info.errorCode()
                               << info.errorString();
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            loadFailure.clear();
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !stopRequested)
            loadFailure = LoadFailure::sentence(info);
    });
    QObject::connect(page, &WebPage::loadBegan, control, [this, control] {
        qCDebug(navigationLog) << "load began" << page->requestedUrl();
        cancelReadings(control);
        sinceNavigationAsked.invalidate();
        rendererGone = false;
        readingAtLoad->expectDocument();
        endOfReplacedLoad = false;
        watchdog->setLoading(true);
        busy = true;
        stopRequested = false;
        emit control->downloadBegan();
        emit control->statusTextChanged(
            BrowserControl::tr("Opening page %1...").arg(page->requestedUrl().toString()));
    });
    // A load ends when the page has finished, or when its process died.
    auto endLoad = [this, control](const QString& status) {
        // The engine may reset the zoom when a page of another site loads;
        // the default zoom holds for every page.
        if (view && !qFuzzyCompare(view->zoomFactor(), defaultZoom))
            view->setZoomFactor(defaultZoom);
        qCDebug(navigationLog) << "load ended" << status << "busy" << busy << "stopping"
                               << stoppingForNavigation << "replaced" << endOfReplacedLoad
                               << "replacing" << watchdog->replacing();
        if (stoppingForNavigation) {
            // The load a navigation stopped has ended: the navigation runs now.
            busy = false;
            watchdog->setLoading(false);
            control->stoppedForNavigation();
            return;
        }
        // The end of a load whose renderer is being replaced is nobody's:
        // the navigation runs again on the new one.
        if (!busy || endOfReplacedLoad || watchdog->replacing())
            return;
        busy = false;
        watchdog->setLoading(false);
        emit control->downloadCompleted();
        emit control->statusTextChanged(status);
        emit control->loadEnded();
    };
    QObject::connect(page, &WebPage::loadEnded, control, [this, endLoad](bool ok) {
        endLoad(ok ? BrowserControl::tr("Done")
                   : stopRequested ? BrowserControl::tr("Stopped")
                                   : BrowserControl::tr("Page not opened"));
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, control,
            [this, control, endLoad](QWebEnginePage::RenderProcessTerminationStatus status) {
                qCDebug(navigationLog) << "renderer ended" << status;
                switch (watchdog->rendererEnded()) {
                case RendererWatchdog::End::Replacing:
                    // Ended for a navigation that now runs on a fresh renderer.
                    endOfReplacedLoad = true;
                    return;
                case RendererWatchdog::End::EndedLate:
                    return;   // its navigation runs already: that load is the user's
                case RendererWatchdog::End::NotEndedHere:
                    break;
                }
                rendererGone = true;
                if (status != QWebEnginePage::NormalTerminationStatus)
                    emit control->pageCrashed();
                endLoad(BrowserControl::tr("Page stopped working"));
            });
}

BrowserControl::BrowserControl(QWidget* parentWidget, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->elementMapScript = PageScripts::elementMap();
    d->snapshotTextScript = PageScripts::snapshotText(SnapshotJson::kMaxPageText, SnapshotJson::kMaxTitle);
    d->titleScript = PageScripts::title(SnapshotJson::kMaxTitle);
    d->view = new QWebEngineView(parentWidget);
    d->page = new WebPage(browserProfile(), d->view);
    d->view->setPage(d->page);
    // As in other browsers, a local file's page cannot read other local files.
    d->page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    d->watchdog = new RendererWatchdog(d->page, this);
    d->stopDeadline.setSingleShot(true);
    d->stopDeadline.setInterval(RendererWatchdog::kAnswerMs);
    connect(&d->stopDeadline, &QTimer::timeout, this, &BrowserControl::stopTookTooLong);
    connect(d->watchdog, &RendererWatchdog::notAnswering, this, &BrowserControl::pageNotAnswering);
    connect(d->page, &WebPage::pageStopped, this, &BrowserControl::pageStopped);
    PageDownloads* downloads = &d->page->downloads();
    connect(downloads, &PageDownloads::refused, this, &BrowserControl::downloadRefused);
    connect(downloads, &PageDownloads::began, this, &BrowserControl::fileDownloadBegan);
    connect(downloads, &PageDownloads::progressed, this, &BrowserControl::fileDownloadProgressed);
    connect(downloads, &PageDownloads::completed, this, &BrowserControl::fileDownloadCompleted);
    connect(downloads, &PageDownloads::failed, this, &BrowserControl::fileDownloadFailed);
    connect(downloads, &PageDownloads::cancelled, this, &BrowserControl::fileDownloadCancelled);
    connect(downloads, &PageDownloads::localFileAsked, this, &BrowserControl::localFileAsked);
    connect(d->page, &WebPage::externalOpened, this, &BrowserControl::externalOpened);
    // Keys and clicks into the page tell the user's navigations from the page's own.
    qApp->installEventFilter(this);

    d->openChannel(*this);
    d->insertListener();
    d->followLoads(*this);
    connect(d->page, &QWebEnginePage::linkHovered, this, &BrowserControl::statusTextChanged);
}

BrowserControl::~BrowserControl()
{
    // No more input watching: the view's own end sends events through here.
    qApp->removeEventFilter(this);
    // A reading its reader still holds says nothing once the page has gone.
    d->cancelReadings(this);
    // A view without a parent widget is ours to delete.
    if (d->view && !d->view->parent())
        delete d->view;
}

QWebEngineView* BrowserControl::view() const
{
    return d->view;
}

bool BrowserControl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && d->view && d->page && watched == d->view->focusProxy()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            TabIntoPage::arrived(*d->page, *d->view->focusProxy(), reason == Qt::BacktabFocusReason);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::TouchBegin)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && d->view && d->page && (widget == d->view || d->view->isAncestorOf(widget)))
        d->page->noteUserInput();
    return false;
}

void BrowserControl::navigate(std::function<void(WebPage&)> go)
{
    if (!d->page)
        return;
    // The user asked for another page: what is still being read of this
    // one is out of date now, not only once the new load has begun (which
    // can come after the reading has reached the pane).
    d->cancelReadings(this);
    d->sinceNavigationAsked.start();
    qCDebug(navigationLog) << "navigate: busy" << d->busy << "stopping" << d->stoppingForNavigation
                           << "unanswered" << d->watchdog->unansweredMs();
    QPointer<WebPage> page = d->page;
    QPointer<BrowserControl> self(this);
    auto run = [self, page, go] {
        if (!page)
            return;
        // It may run a while after it was asked for (once a stopped load
        // has ended, or a replaced renderer's end has been told).
        if (self)
            self->d->sinceNavigationAsked.start();
        page->noteProgramNavigation();
        go(*page);
    };
    if (!d->busy && !d->stoppingForNavigation) {
        d->watchdog->navigate(run);
        return;
    }
    if (!d->stoppingForNavigation && d->watchdog->unansweredMs() >= RendererWatchdog::kAnswerMs) {
        // Known stuck already: no stop is waited for.
        d->watchdog->replaceRenderer(run);
        return;
    }
    // A load under way is stopped first, and the navigation waits for its
    // end: started on top of it, the new load would have no end of its own
    // (the engine takes the old document's end for it). The newest
    // navigation is the one that runs.
    d->afterStop = run;
    if (d->stoppingForNavigation)
        return;
    d->stoppingForNavigation = true;
    d->watchdog->ask();
    d->stopDeadline.start();
    d->page->triggerAction(QWebEnginePage::Stop);
}

void BrowserControl::stoppedForNavigation()
{
    qCDebug(navigationLog) << "stopped for navigation";
    d->stopDeadline.stop();
    d->stoppingForNavigation = false;
    std::function<void()> run = std::move(d->afterStop);
    d->afterStop = nullptr;
    if (!run)
        return;
    // From the event loop: this may be inside the engine's own signal.
    QPointer<BrowserControl> self(this);
    QTimer::singleShot(0, this, [self, run] {
        if (self)
            self->d->watchdog->navigate(run);
    });
}

void BrowserControl::stopTookTooLong()
{
    qCDebug(navigationLog) << "stop took too long: unanswered" << d->watchdog->unansweredMs();
    // A renderer that neither stops nor answers holds the navigation: it is
    // replaced. One that answers only kept its load going: the navigation runs.
    if (d->watchdog->unansweredMs() > 0) {
        std::function<void()> run = std::move(d->afterStop);
        d->afterStop = nullptr;
        d->stoppingForNavigation = false;
        d->watchdog->replaceRenderer(run);
        return;
    }
    stoppedForNavigation();
}

bool BrowserControl::navigate(const QString& address)
{
    const QUrl url = urlFromUserInput(address, QDir::currentPath());
    if (!url.isValid() || !d->page)
        return false;
    navigate([url](WebPage& page) { page.load(url); });
    return true;
}

void BrowserControl::goBack()
{
    navigate([](WebPage& page) { page.triggerAction(QWebEnginePage::Back); });
}

void BrowserControl::goForward()
{
    navigate([](WebPage& page) { page.triggerAction(QWebEnginePage::Forward); });
}

void BrowserControl::stop()
{
    if (!d->page)
        return;
    d->stopRequested = true;
    d->page->triggerAction(QWebEnginePage::Stop);
}

void BrowserControl::refresh()
{
    navigate([](WebPage& page) { page.triggerAction(QWebEnginePage::Reload); });
}

void BrowserControl::goHome()
{
    if (!d->home.isValid())
        return;
    const QUrl home = d->home;
    navigate([home](WebPage& page) { page.load(home); });
}

void BrowserControl::saveAs()
{
    if (!d->page || !d->view)
        return;
    // Ask where: the user chose "Save as" and must know where the page went.
    // The dialog runs without a nested loop and belongs to the view, so a
    // window that closes while it is open takes it along.
    auto* dialog = new QFileDialog(d->view, BrowserControl::tr("Save as"));
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({BrowserControl::tr("Web page, complete (*.html *.htm)"),
                            BrowserControl::tr("All files (*)")});
    dialog->selectFile(QDir::home().filePath(suggestedFileName(d->page->title())));
    QPointer<WebPage> page = d->page;
    connect(dialog, &QFileDialog::fileSelected, this, [page](const QString& path) {
        if (!path.isEmpty() && page)
            page->save(path, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    });
    d->saveDialog = dialog;
    dialog->open();
}

QFileDialog* BrowserControl::saveDialog() const
{
    return d->saveDialog;
}

void BrowserControl::print()
{
    if (!d->page || !d->view)
        return;
    // No nested loop, as for Save as.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer.get(), d->view);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    QPointer<QWebEngineView> view = d->view;
    connect(dialog, &QDialog::accepted, this, [this, view, printer] {
        if (!view)
            return;
        // The printer lives until the engine has finished with it.
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = connect(view.data(), &QWebEngineView::printFinished, this,
                        [printer, conn](bool) { QObject::disconnect(*conn); });
        view->print(printer.get());
    });
    dialog->open();
}

void BrowserControl::setFocus()
{
    if (d->view)
        d->view->setFocus(Qt::OtherFocusReason);
}

void BrowserControl::setPageDialogs(PageDialogs dialogs)
{
    d->page->setDialogs(std::move(dialogs));
}

void BrowserControl::setDownloadAsking(bool ask)
{
    d->page->setDownloadAsking(ask);
}

QList<PageDownloads::UnderWay> BrowserControl::downloadsUnderWay() const
{
    return d->page->downloads().underWay();
}

void BrowserControl::showDocument(const QUrl& address, const QString& html)
{
    navigate([address, html](WebPage& page) { page.setHtml(html, address); });
}

void BrowserControl::setDefaultZoom(double factor)
{
    d->defaultZoom = factor;
    if (d->view)
        d->view->setZoomFactor(factor);
}

void BrowserControl::setHomeUrl(const QUrl& url)
{
    d->home = url;
}

QUrl BrowserControl::homeUrl() const
{
    return d->home;
}

bool BrowserControl::isBusy() const
{
    constexpr qint64 kNavigationBeginsWithinMs = 1000;
    // A navigation waiting for a replaced renderer's end counts too.
    return d->busy || d->watchdog->replacing()
           || (d->sinceNavigationAsked.isValid()
               && d->sinceNavigationAsked.elapsed() < kNavigationBeginsWithinMs);
}

QString BrowserControl::locationUrl() const
{
    return d->page ? d->page->url().toString() : QString();
}

QString BrowserControl::locationName() const
{
    if (!d->page)
        return {};
    const QString title = d->page->title().left(SnapshotJson::kMaxTitle);
    return title.isEmpty() ? locationUrl() : title;
}

QString BrowserControl::engineTitle() const
{
    return d->page ? ::engineTitle(*d->page) : QString();
}

void BrowserControl::reportFocusedElement()
{
    if (d->page)
        d->page->runJavaScript(PageScripts::reportFocus(), QWebEngineScript::ApplicationWorld);
}

void BrowserControl::focusElement(const QString& id)
{
    if (!d->page)
        return;
    setFocus();
    d->page->runJavaScript(PageScripts::focusField(id), QWebEngineScript::ApplicationWorld);
}

void BrowserControl::setElementMapOn(bool on)
{
    d->elementMapOn = on;
}

bool BrowserControl::elementMapOn() const
{
    return d->elementMapOn;
}

void BrowserControl::readElementMap(PageReading& reading, const QString& bodyText)
{
    if (d->elementMapOn)
        reading.readElementMap(d->elementMapScript, bodyText);
}

void BrowserControl::runIsolated(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!d->page || d->rendererGone)
        return;
    QPointer<BrowserControl> self(this);
    d->page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                           [self, done = std::move(done), document = d->documents](const QVariant& answer) {
                               if (self && self->d->documents == document)
                                   done(answer);
                           });
}

void BrowserControl::setSnapshotTextBound(qsizetype maxTextChars)
{
    d->snapshotTextScript = PageScripts::snapshotText(maxTextChars, SnapshotJson::kMaxTitle);
    d->textBound = maxTextChars;
    d->insertListener();
}

void BrowserControl::setElementMapAtLoad(bool withElementMap)
{
    if (d->mapAtLoad == withElementMap)
        return;
    d->mapAtLoad = withElementMap;
    d->insertListener();
}

PageReading* BrowserControl::readPage(bool withElementMap, QObject* owner)
{
    const bool withMap = withElementMap && d->elementMapOn;
    auto* reading = new PageReading(d->page, withMap, owner);
    std::erase_if(d->readings, [](const QPointer<PageReading>& old) { return old.isNull(); });
    d->readings.emplace_back(reading);
    if (!d->page) {
        reading->answerLater(DocumentSnapshot{});
    } else if (d->rendererGone) {
        // Read at once as far as the engine knows the page: a script asked
        // of a renderer that is gone is never answered.
        DocumentSnapshot known;
        known.title = engineTitle();
        reading->answerLater(known);
    } else {
        // The first reading of a small page takes what the page sent at its
        // load's end; any later one reads the page as it is then.
        reading->start(d->titleScript, d->snapshotTextScript,
                       d->readingAtLoad->take(d->page->url(), withMap));
    }
    return reading;
}

void BrowserControl::takeSnapshot(std::function<void(const DocumentSnapshot&)> done,
                                  TextFirst textFirst, bool withElementMap)
{
    PageReading* reading = readPage(withElementMap, this);
    if (textFirst)
        connect(reading, &PageReading::textRead, this, std::move(textFirst));
    connect(reading, &PageReading::snapshotRead, this,
            [reading, done = std::move(done)](const DocumentSnapshot& snapshot) {
                reading->deleteLater();
                done(snapshot);
            });
}

QString BrowserControl::engineVersion()
{
    return QString::fromLatin1(qWebEngineVersion());
}

QString BrowserControl::chromiumVersion()
{
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

QString BrowserControl::loadFailure() const
{
    return d->loadFailure;
}
