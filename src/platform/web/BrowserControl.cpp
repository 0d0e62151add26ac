#include "platform/web/BrowserControl.h"

#include "platform/web/RendererWatchdog.h"
#include "platform/web/BrowserProfile.h"
#include "platform/web/ElementEventBridge.h"
#include "platform/web/PageScripts.h"
#include "platform/web/ReadingAtLoad.h"
#include "platform/web/SnapshotJson.h"
#include "platform/web/SnapshotRead.h"
#include "platform/web/LoadFailure.h"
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
    // Counts the loads started: a snapshot asked for before the latest
    // one started is of a document that is gone.
    quint64 loadsStarted = 0;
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
    RendererWatchdog* watchdog = nullptr;
    ReadingAtLoad* readingAtLoad = nullptr;
    QPointer<QFileDialog> saveDialog;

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

BrowserControl::BrowserControl(QWidget* parentWidget, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->elementMapScript = PageScripts::elementMap();
    d->snapshotTextScript = PageScripts::snapshotText(SnapshotJson::kMaxPageText, SnapshotJson::kMaxTitle);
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
    connect(d->page, &WebPage::downloadRefused, this, &BrowserControl::downloadRefused);
    connect(d->page, &WebPage::externalOpened, this, &BrowserControl::externalOpened);
    // Keys and clicks into the page tell the user's navigations from the page's own.
    qApp->installEventFilter(this);

    // The element events and the reading sent at a load's end travel over a
    // channel that exists in the isolated world only; the page's own scripts
    // cannot see it.
    auto channel = new QWebChannel(d->page);
    auto* bridge = new ElementEventBridge(channel);
    channel->registerObject(QString::fromLatin1(PageScripts::eventBridgeName()), bridge);
    d->readingAtLoad = new ReadingAtLoad(SnapshotRead::kLinkParts, channel);
    channel->registerObject(QString::fromLatin1(PageScripts::readingBridgeName()), d->readingAtLoad);
    d->page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    connect(bridge, &ElementEventBridge::elementEvent, this, &BrowserControl::elementEvent);
    connect(bridge, &ElementEventBridge::pageChanged, this, [this](bool replaced) {
        // What the old document sent at its load's end is not the new one's.
        if (replaced)
            d->readingAtLoad->expectDocument();
        emit documentChanged(replaced);
    });
    d->insertListener();

    WebPage* page = d->page;
    // What a document sent at its load's end is its own: a new load, or a
    // new address (another document committed), forgets it.
    connect(page, &QWebEnginePage::urlChanged, d->readingAtLoad, &ReadingAtLoad::expectDocument);
    // Why the load failed, said as the page's title when it is read.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            d->loadFailure.clear();
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !d->stopRequested)
            d->loadFailure = LoadFailure::sentence(info);
    });
    connect(page, &WebPage::loadBegan, this, [this] {
        ++d->loadsStarted;
        d->rendererGone = false;
        d->readingAtLoad->expectDocument();
        d->endOfReplacedLoad = false;
        d->watchdog->setLoading(true);
        d->busy = true;
        d->stopRequested = false;
        emit downloadBegan();
        emit statusTextChanged(QStringLiteral("Opening page ") + d->page->requestedUrl().toString()
                               + QStringLiteral("..."));
    });
    // A load ends when the page has finished, or when its process died.
    auto endLoad = [this](const QString& status) {
        // The engine may reset the zoom when a page of another site loads;
        // the default zoom holds for every page.
        if (d->view && !qFuzzyCompare(d->view->zoomFactor(), d->defaultZoom))
            d->view->setZoomFactor(d->defaultZoom);
        if (d->stoppingForNavigation) {
            // The load a navigation stopped has ended: the navigation runs now.
            d->busy = false;
            d->watchdog->setLoading(false);
            stoppedForNavigation();
            return;
        }
        // The end of a load whose renderer is being replaced is nobody's:
        // the navigation runs again on the new one.
        if (!d->busy || d->endOfReplacedLoad || d->watchdog->replacing())
            return;
        d->busy = false;
        d->watchdog->setLoading(false);
        emit downloadCompleted();
        emit statusTextChanged(status);
        emit loadEnded();
    };
    connect(page, &WebPage::loadEnded, this, [this, endLoad](bool ok) {
        endLoad(ok ? QStringLiteral("Done")
                   : d->stopRequested ? QStringLiteral("Stopped")
                                      : QStringLiteral("Page not opened"));
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, endLoad](QWebEnginePage::RenderProcessTerminationStatus status) {
                switch (d->watchdog->rendererEnded()) {
                case RendererWatchdog::End::Replacing:
                    // Ended for a navigation that now runs on a fresh renderer.
                    d->endOfReplacedLoad = true;
                    return;
                case RendererWatchdog::End::EndedLate:
                    return;   // its navigation runs already: that load is the user's
                case RendererWatchdog::End::NotEndedHere:
                    break;
                }
                d->rendererGone = true;
                if (status != QWebEnginePage::NormalTerminationStatus)
                    emit pageCrashed();
                endLoad(QStringLiteral("Page stopped working"));
            });
    connect(page, &QWebEnginePage::linkHovered, this, &BrowserControl::statusTextChanged);
}

BrowserControl::~BrowserControl()
{
    // No more input watching: the view's own end sends events through here.
    qApp->removeEventFilter(this);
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
    QPointer<WebPage> page = d->page;
    auto run = [page, go] {
        if (!page)
            return;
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
    auto* dialog = new QFileDialog(d->view, QStringLiteral("Save as"));
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("Web page, complete (*.html *.htm)"),
                            QStringLiteral("All files (*)")});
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
    return d->busy;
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
    if (!d->page)
        return {};
    // Without a title of its own the engine names a page by its address.
    const QString title = d->page->title().left(SnapshotJson::kMaxTitle);
    return d->page->url().toString().endsWith(title) ? QString() : title;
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

void BrowserControl::readElementMap(const QString& bodyText,
                                    std::function<void(const QVector<PageElement>&)> done)
{
    if (!d->page || !d->elementMapOn)
        return;
    // Parsed and placed on a worker thread, as a snapshot is; dropped when
    // the document it was read from has gone.
    QPointer<BrowserControl> self(this);
    d->page->runJavaScript(
        d->elementMapScript, QWebEngineScript::ApplicationWorld,
        [self, done, bodyText, document = d->loadsStarted](const QVariant& result) {
            if (!self || self->d->loadsStarted != document)
                return;
            if (result.typeId() != QMetaType::QString) {
                done({});
                return;
            }
            SnapshotRead::parseOffThread(result.toString(), bodyText,
                           [self, done, document](const DocumentSnapshot& map) {
                               if (self && self->d->loadsStarted == document)
                                   done(map.elements);
                           });
        });
}

void BrowserControl::runIsolated(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!d->page || d->rendererGone)
        return;
    QPointer<BrowserControl> self(this);
    d->page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                           [self, done = std::move(done), document = d->loadsStarted](const QVariant& answer) {
                               if (self && self->d->loadsStarted == document)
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

void BrowserControl::takeSnapshot(std::function<void(const DocumentSnapshot&)> done,
                                  TextFirst textFirst, bool withElementMap)
{
    if (!d->page) {
        QTimer::singleShot(0, this, [done] { done(DocumentSnapshot{}); });
        return;
    }
    if (d->rendererGone) {
        // Read at once as far as the engine knows the page: a script asked
        // of a renderer that is gone is never answered.
        DocumentSnapshot known;
        known.title = engineTitle();
        QTimer::singleShot(0, this, [done, known] { done(known); });
        return;
    }
    // The first reading of a small page takes what the page sent at its
    // load's end; any later one reads the page as it is then.
    const bool withMap = withElementMap && d->elementMapOn;
    std::optional<SentReading> sent = d->readingAtLoad->take(d->page->url(), withMap);
    // A snapshot of a document replaced meanwhile is dropped: its reading
    // would overwrite the newer page's.
    QPointer<BrowserControl> self(this);
    SnapshotRead::read(*d->page, d->snapshotTextScript, withMap, this,
                       [self, done, document = d->loadsStarted](const DocumentSnapshot& snapshot) {
                           if (!self || self->d->loadsStarted != document)
                               return;
                           if (snapshot.valid || !self->d->page) {
                               done(snapshot);
                               return;
                           }
                           // A page that could not be read (its renderer
                           // gone: one nested too deep brings it down) is
                           // read as far as the engine still knows it.
                           DocumentSnapshot known = snapshot;
                           known.title = self->engineTitle();
                           done(known);
                       },
                       std::move(textFirst), std::move(sent));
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
