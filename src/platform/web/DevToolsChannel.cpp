/*
 * Runs commands and named procedures in a hidden devtools page attached to an inspected page, and
 * hands each answer to a callback. A request gets an id, a timer and a pending entry, then is sent
 * as a script, or queued until the page has both loaded and said hello. Answers come back through
 * the bridge, whole or in pieces, and are matched by id. Answer, timeout, lost context and dead
 * renderer all end in finish, which removes the pending entry before calling back, so a request is
 * settled at most once.
 */
#include "platform/web/DevToolsChannel.h"

#include "platform/web/DevToolsBridge.h"
#include "platform/web/ScriptFiles.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

const char* const kBridgeName = "orlavoDevTools";

// Makes text and objects safe to paste into a script, quotes and line breaks included: the string
// a"b becomes ["a\"b"][0].
QString jsonLiteral(const QJsonValue& value)
{
    // An array of one keeps any value a valid JSON text; the script takes
    // its only element.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
           + QStringLiteral("[0]");
}

DevToolsChannel::Answer answerOf(const QString& json)
{
    DevToolsChannel::Answer answer;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (!document.isObject()) {
        answer.error = QStringLiteral("unreadable answer: ") + error.errorString();
        return answer;
    }
    const QJsonObject message = document.object();
    // An error member wins over any result. {"error":{"message":"No node"}} fails with "No node",
    // while {"error":{}} carries no message and gets the plain word "error".
    if (message.contains(QLatin1String("error"))) {
        answer.error = message.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
        if (answer.error.isEmpty())
            answer.error = QStringLiteral("error");
        return answer;
    }
    answer.ok = true;
    // A missing result reads as an empty object, and the answer still counts as a success.
    answer.result = message.value(QLatin1String("result")).toObject();
    return answer;
}

// Whatever the devtools page asks for beyond its own bundled files.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("devtools") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

} // namespace

// The hidden page the frontend runs in: it stays on the frontend's own
// address, opens no windows and is never shown.
class DevToolsPage : public QWebEnginePage {
public:
    // The interceptor is set on this page and not on the profile, which the inspected page shares:
    // set there, it would block that page's requests too.
    explicit DevToolsPage(QWebEngineProfile* profile) : QWebEnginePage(profile), m_interceptor(this)
    {
        setUrlRequestInterceptor(&m_interceptor);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // Stricter than the interceptor: data addresses may load as resources, but the page cannot
        // navigate to one, and no subframe navigates at all.
        return isMainFrame && url.scheme() == QLatin1String("devtools");
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }

private:
    // It has the page as QObject parent, yet is a member: it is destroyed before the base class
    // deletes its children, so it is not deleted twice.
    LocalOnly m_interceptor;
};

DevToolsBridge::DevToolsBridge(DevToolsChannel& channel) : m_channel(channel) {}

void DevToolsBridge::hello()
{
    m_channel.onBridgeReady();
}

void DevToolsBridge::answer(int id, const QString& json)
{
    m_channel.onAnswer(id, json);
}

void DevToolsBridge::answerPiece(int id, const QString& piece, bool last)
{
    m_channel.onAnswerPiece(id, piece, last);
}

DevToolsChannel::DevToolsChannel(QWebEnginePage& inspected, QObject* parent)
    : QObject(parent), m_inspected(&inspected),
      m_page(std::make_unique<DevToolsPage>(inspected.profile())),
      m_bridge(std::make_unique<DevToolsBridge>(*this)),
      m_webChannel(std::make_unique<QWebChannel>())
{
    // The hook script is given the same name and looks the bridge up by it.
    m_webChannel->registerObject(QString::fromLatin1(kBridgeName), m_bridge.get());
    m_page->setWebChannel(m_webChannel.get(), QWebEngineScript::MainWorld);
    installFrontendScript();
    // The end of the load and the bridge's hello may come in either order; both lead to tryOpen,
    // and the later one opens the channel.
    connect(m_page.get(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loaded = ok;
        tryOpen();
    });
    // A frontend whose renderer died takes its answers with it: what waits
    // fails at once, and the frontend starts again.
    connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, this, [this] {
        // Cleared before the callbacks run, so a request made from one of them is queued for the
        // restarted frontend and not sent to the dead one.
        m_open = m_loaded = m_bridgeReady = false;
        // A copy of the ids, because finish changes m_pending. Requests added by the callbacks are
        // not in it and stay waiting.
        const QList<int> ids = m_pending.keys();
        for (int id : ids)
            finish(id, Answer{false, {}, QStringLiteral("the devtools page stopped")});
        m_pieces.clear();
        m_page->triggerAction(QWebEnginePage::Reload);
    });
    // The frontend's own page would be the one the engine asks to show
    // itself; it never is.
    inspected.setDevToolsPage(m_page.get());
}

DevToolsChannel::~DevToolsChannel()
{
    // Keeps the page's signals from reaching this object while its members are being torn down.
    m_page->disconnect(this);
    if (m_inspected && m_inspected->devToolsPage() == m_page.get())
        m_inspected->setDevToolsPage(nullptr);
    const QList<int> ids = m_pending.keys();
    for (int id : ids) {
        // Requests still waiting are dropped without their callbacks being called.
        Pending pending = m_pending.take(id);
        delete pending.timer;
    }
    m_queue.clear();
    m_pieces.clear();
}

QWebEnginePage* DevToolsChannel::devToolsPage() const
{
    return m_page.get();
}

void DevToolsChannel::installFrontendScript()
{
    QWebEngineScript hook;
    hook.setName(QStringLiteral("orlavo-devtools"));
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::MainWorld);
    hook.setRunsOnSubFrames(false);
    // Runs first in the devtools page's own world, before the bundled
    // frontend: it keeps the frontend's scripts from running and takes the
    // host's channel to the agent for ours.
    hook.setSourceCode(ScriptFiles::webChannelLibrary() + QStringLiteral("\n")
                       + ScriptFiles::call("devtools-frontend-hook.js",
                                           {QString::fromLatin1(kBridgeName), double(kAnswerPieceChars)}));
    // The script stays in the page's collection, so it runs again after a reload and the bridge
    // can report ready anew.
    m_page->scripts().insert(hook);
}

void DevToolsChannel::addShaper(const QString& name, const QString& function)
{
    // Kept even once installed: a restarted frontend has lost it, and tryOpen installs it again
    // from here.
    m_shapers.insert(name, function);
    if (m_open)
        install("shaper", name, function);
}

void DevToolsChannel::addProcedure(const QString& name, const QString& function)
{
    m_procedures.insert(name, function);
    if (m_open)
        install("procedure", name, function);
}

void DevToolsChannel::install(const char* kind, const QString& name, const QString& function)
{
    // The three values go through one arg call, which replaces in a single pass. With chained
    // calls, a "%2" inside the function's text would be taken for a placeholder.
    m_page->runJavaScript(QStringLiteral("window.__orlavoDevTools.%1(%2, %3);")
                              .arg(QLatin1String(kind), jsonLiteral(name), jsonLiteral(function)),
                          QWebEngineScript::MainWorld);
}

void DevToolsChannel::run(const QString& procedure, const QJsonObject& args, Callback done,
                          QObject* context, int timeoutMs)
{
    enqueue(Queued{0, procedure, args, QString(), true}, std::move(done), context, timeoutMs);
}

void DevToolsChannel::onBridgeReady()
{
    m_bridgeReady = true;
    tryOpen();
}

void DevToolsChannel::tryOpen()
{
    if (m_open || !m_loaded || !m_bridgeReady)
        return;
    // Shapers and procedures go in before the queued requests, which may name them.
    m_open = true;
    for (auto it = m_shapers.cbegin(); it != m_shapers.cend(); ++it)
        install("shaper", it.key(), it.value());
    for (auto it = m_procedures.cbegin(); it != m_procedures.cend(); ++it)
        install("procedure", it.key(), it.value());
    std::vector<Queued> queue = std::move(m_queue);
    m_queue.clear();
    for (const Queued& q : queue)
        send(q);
    emit opened();
}

void DevToolsChannel::call(const QString& method, const QJsonObject& params, Callback done,
                           QObject* context, const QString& shaper, int timeoutMs)
{
    enqueue(Queued{0, method, params, shaper, false}, std::move(done), context, timeoutMs);
}

void DevToolsChannel::enqueue(Queued request, Callback done, QObject* context, int timeoutMs)
{
    // Ids count up, so a late answer to a settled request finds no entry and is ignored instead of
    // reaching a newer request.
    const int id = m_nextId++;
    request.id = id;
    Pending pending;
    pending.done = std::move(done);
    pending.context = context;
    // Tells a request made without a context, whose callback still runs, from one whose context
    // has since gone.
    pending.hasContext = context != nullptr;
    pending.timer = new QTimer(this);
    pending.timer->setSingleShot(true);
    connect(pending.timer, &QTimer::timeout, this, [this, id] {
        // Read before finish, which removes the entry.
        const bool procedure = m_pending.value(id).procedure;
        finish(id, Answer{false, {}, QStringLiteral("no answer in time")});
        if (procedure && m_open)
            stopProcedure(id);
    });
    // The time runs from here, so waiting in the queue counts towards the timeout.
    pending.timer->start(timeoutMs);
    pending.procedure = request.procedure;
    if (context)
        pending.contextGone = connect(context, &QObject::destroyed, this, [this, id] { abandon(id); });
    m_pending.insert(id, std::move(pending));
    if (m_open)
        send(request);
    else
        m_queue.push_back(std::move(request));
}

void DevToolsChannel::send(const Queued& request)
{
    const QString script =
        request.procedure
            ? QStringLiteral("window.__orlavoDevTools.run(%1, %2, %3);")
                  .arg(QString::number(request.id), jsonLiteral(request.method), jsonLiteral(request.params))
            : QStringLiteral("window.__orlavoDevTools.send(%1, %2, %3, %4);")
                  .arg(QString::number(request.id), jsonLiteral(request.method),
                       jsonLiteral(request.params), jsonLiteral(request.shaper));
    m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}

void DevToolsChannel::onAnswerPiece(int id, const QString& piece, bool last)
{
    // Pieces for a settled request are dropped, or they would pile up with nobody to take them.
    if (!m_pending.contains(id))
        return;
    if (!last) {
        m_pieces[id] += piece;
        return;
    }
    // Pieces are joined in order of arrival: "{\"result\":" then a last "{}}" gives {"result":{}}.
    // A lone last piece is joined to an empty string.
    QString whole = m_pieces.take(id);
    whole += piece;
    onAnswer(id, whole);
}

void DevToolsChannel::onAnswer(int id, const QString& json)
{
    if (!m_pending.contains(id))
        return;
    // Short answers are finished at once, so one may overtake a longer answer that came earlier
    // and is still being parsed.
    if (json.size() < kParseOnWorkerChars) {
        finish(id, answerOf(json));
        return;
    }
    // Parsed on a worker; the answer's wait goes on until it is read.
    auto* watcher = new QFutureWatcher<Answer>(this);
    // Connected before setFuture so that a quick parse is not missed. If the request times out
    // meanwhile, this finish finds no entry and does nothing.
    connect(watcher, &QFutureWatcher<Answer>::finished, this, [this, watcher, id] {
        finish(id, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([json] { return answerOf(json); }));
}

void DevToolsChannel::stopProcedure(int id)
{
    m_page->runJavaScript(QStringLiteral("window.__orlavoDevTools.cancel(%1);").arg(id),
                          QWebEngineScript::MainWorld);
}

void DevToolsChannel::abandon(int id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // This flag and the queue check below must be read before finish, which erases both the entry
    // and the queued request.
    const bool procedure = it->procedure;
    // A command still queued is never sent.
    const bool sent = std::none_of(m_queue.cbegin(), m_queue.cend(), [id](const Queued& q) { return q.id == id; });
    finish(id, Answer{false, {}, QStringLiteral("given up")});
    if (procedure && sent && m_open)
        stopProcedure(id);
}

void DevToolsChannel::finish(int id, const Answer& answer)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // Moved out and erased first, so the callback may start new requests, and a second finish for
    // this id returns early.
    Pending pending = std::move(*it);
    m_pending.erase(it);
    m_pieces.remove(id);
    // The timer may be the one whose timeout got here.
    pending.timer->stop();
    pending.timer->deleteLater();
    disconnect(pending.contextGone);
    // A request settled while still queued must not be sent when the channel opens.
    std::erase_if(m_queue, [id](const Queued& q) { return q.id == id; });
    if (pending.hasContext && !pending.context)
        return;
    if (pending.done)
        pending.done(answer);
}

