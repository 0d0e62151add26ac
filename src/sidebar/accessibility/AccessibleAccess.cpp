/*
 * Asks the page's engine about its accessibility tree by running named procedures over the
 * DevTools channel, and turns the JSON answers into AccessibleNode values. The constructor teaches
 * the channel the procedures, which has to come before any call that runs one. Readings go through
 * readNodes(), which parses long lists on a worker thread and delivers the result back on the
 * interface thread; select() and doDefaultAction() share act(). A failed or timed-out call still
 * reaches its callback as an ordinary value: an empty list, no value, false or "gone".
 */
#include "sidebar/accessibility/AccessibleAccess.h"

#include "platform/web/DevToolsChannel.h"
#include "sidebar/accessibility/AccessibleRoles.h"
#include "sidebar/accessibility/AccessibleTreeScript.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QPointer>
#include <QVariant>
#include <QWebEngineView>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// A masked field value: the engine sends bullets in place of a password.
bool masked(const QString& value)
{
    // all_of is true for an empty range, so the empty text is ruled out first. "***" counts as
    // masked; "a**" does not.
    return !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
        return c == QChar(0x2022) || c == QChar(0x25CF) || c == QLatin1Char('*');
    });
}

void teach(DevToolsChannel& channel)
{
    // The names registered here are the ones the calls below pass to run(), so the two must stay
    // the same.
    channel.addProcedure(QString::fromLatin1(AccessibleTreeScript::kDocuments), AccessibleTreeScript::documents());
    channel.addProcedure(QString::fromLatin1(AccessibleTreeScript::kChildren), AccessibleTreeScript::children());
    channel.addProcedure(QString::fromLatin1(AccessibleTreeScript::kAlive), AccessibleTreeScript::alive());
    channel.addProcedure(QString::fromLatin1(AccessibleTreeScript::kAct), AccessibleTreeScript::act());
}

// Entries without a node id are dropped, so the result can be shorter than the array. It calls
// AccessibleNode::fromJson(), which calls back here for nested children, so one call reads a whole
// subtree.
std::vector<AccessibleNode> nodesOf(const QJsonArray& array)
{
    std::vector<AccessibleNode> out;
    out.reserve(size_t(array.size()));
    for (const QJsonValue& v : array) {
        AccessibleNode node = AccessibleNode::fromJson(v.toObject());
        if (!node.element.isNull())
            out.push_back(std::move(node));
    }
    return out;
}

// A list of this many nodes or more (a big page's document holds a hundred
// thousand) is read into nodes on a worker thread: that takes the window
// a hundred milliseconds and more.
constexpr qsizetype kNodesReadOnWorker = 2000;

// Turns an answer into nodes with read, on a worker when it holds many
// (count), and hands them to done on the interface thread; not at all
// once context has gone.
template <typename Nodes>
void readNodes(qsizetype count, QObject* context, std::function<Nodes()> read,
               std::function<void(Nodes)> done)
{
    // A short list is delivered before this function returns; a long one arrives later from the
    // event loop. Callers must cope with both.
    if (count < kNodesReadOnWorker) {
        done(read());
        return;
    }
    // The context can be destroyed while the worker runs. The raw pointer is only tested for null,
    // to tell "no context was given" (always deliver) from "the context has gone" (drop the
    // result).
    QPointer<QObject> alive(context);
    // The watcher has no parent and deletes itself once its result has been taken.
    auto* watcher = new QFutureWatcher<Nodes>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, alive, context, done] {
        Nodes nodes = watcher->result();
        watcher->deleteLater();
        if (!context || alive)
            done(std::move(nodes));
    });
    // Set only after the finished signal is connected, so that a quick worker cannot finish
    // unheard.
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

} // namespace

AccessibleNode AccessibleNode::fromJson(const QJsonObject& json)
{
    AccessibleNode out;
    out.element.node = json.value(QLatin1String("i")).toString();
    // A node without an id cannot be asked about again, so nothing else of it is read and the null
    // element tells callers to skip it.
    if (out.element.node.isEmpty())
        return {};
    out.element.frame = json.value(QLatin1String("f")).toString();
    out.element.pageNode = json.value(QLatin1String("b")).toInt();
    const QString engineRole = json.value(QLatin1String("r")).toString();
    out.role = AccessibleRoles::fromEngine(engineRole);
    out.engineRole = engineRole;
    out.name = json.value(QLatin1String("n")).toString();
    const QJsonObject properties = json.value(QLatin1String("s")).toObject();
    quint32 state = AccessibleRoles::stateFromEngine(properties);
    out.value = json.value(QLatin1String("v")).toString();
    // Done before the value is used for anything else, so the bullets never reach a label. The
    // state bit is the only trace that the field held something.
    if (out.role == AccessibleRoles::kEditField && masked(out.value)) {
        state |= AccessibleRoles::State::kProtected;
        out.value.clear();
    }
    if (out.value.isEmpty() && out.role == AccessibleRoles::kPageText)
        out.value = out.name;
    // A link that has a value of its own keeps it; the address only fills the gap.
    if (out.value.isEmpty() && out.role == AccessibleRoles::kLink)
        out.value = json.value(QLatin1String("a")).toString();
    if (out.role == AccessibleRoles::kButton && out.name.isEmpty())
        out.picture = json.value(QLatin1String("p")).toString();
    // Set for every node parsed here, even with no bit on, so a state without a value belongs to a
    // node that was not read from the engine.
    out.state = state;
    out.hasChildren = json.value(QLatin1String("c")).toBool();
    const QJsonValue kids = json.value(QLatin1String("k"));
    // A missing list leaves children without a value, meaning "not read yet", and AccessibleItem
    // asks for them later. An empty array means "read, and there are none".
    if (kids.isArray()) {
        // Read children say for sure whether there are any.
        out.children = nodesOf(kids.toArray());
        // Overrules the engine's flag above: with "c" true and an empty "k", the node ends up
        // without children.
        out.hasChildren = !out.children->empty();
    }
    return out;
}

AccessibleAccess::AccessibleAccess(DevToolsChannel& channel, QWebEngineView& view)
    : m_channel(channel), m_view(&view)
{
    // Copies of this object, such as the one AccessibleItemContext holds, use the same channel and
    // so need no teaching of their own.
    teach(m_channel);
}

void AccessibleAccess::documents(int opened, QObject* context, Documents done) const
{
    m_channel.run(QString::fromLatin1(AccessibleTreeScript::kDocuments), {{QStringLiteral("opened"), opened}},
                  [context, done = std::move(done)](const DevToolsChannel::Answer& answer) {
                      // A failed call is treated as an answer without documents, so done hears an
                      // empty list.
                      const QJsonArray documents =
                          answer.ok ? answer.result.value(QLatin1String("documents")).toArray() : QJsonArray();
                      // Only the direct children of each root are counted, as a cheap measure of
                      // size. Two documents with 1500 and 600 children make 2100, which reaches
                      // the limit of 2000 and goes to the worker.
                      qsizetype count = 0;
                      for (const QJsonValue& v : documents)
                          count += v.toObject().value(QLatin1String("root")).toObject()
                                       .value(QLatin1String("k")).toArray().size();
                      readNodes<std::vector<AccessibleNode>>(
                          count, context,
                          [documents] {
                              std::vector<AccessibleNode> out;
                              for (const QJsonValue& v : documents) {
                                  AccessibleNode root = AccessibleNode::fromJson(
                                      v.toObject().value(QLatin1String("root")).toObject());
                                  // A document whose root has no id is left out, along with its
                                  // children.
                                  if (!root.element.isNull())
                                      out.push_back(std::move(root));
                              }
                              return out;
                          },
                          done);
                  },
                  context, kReadTimeoutMs);
}

void AccessibleAccess::children(const AccessibleNode& node, QObject* context, Children done) const
{
    // Answered at once, without asking the engine.
    if (node.element.isNull()) {
        done(std::nullopt);
        return;
    }
    // The engine's role name goes along: the procedure decides leaves by it.
    const QJsonObject args{{QStringLiteral("f"), node.element.frame},
                           {QStringLiteral("i"), node.element.node},
                           {QStringLiteral("b"), node.element.pageNode},
                           {QStringLiteral("r"), node.engineRole},
                           {QStringLiteral("e"), hasState(node.state, AccessibleRoles::State::kExpanded)}};
    m_channel.run(QString::fromLatin1(AccessibleTreeScript::kChildren), args,
                  [context, done = std::move(done)](const DevToolsChannel::Answer& answer) {
                      // No value means the reading failed, while an empty list means the element
                      // has no children; the two must not be merged here.
                      if (!answer.ok) {
                          done(std::nullopt);
                          return;
                      }
                      const QJsonArray children = answer.result.value(QLatin1String("children")).toArray();
                      readNodes<std::optional<std::vector<AccessibleNode>>>(
                          children.size(), context,
                          [children]() -> std::optional<std::vector<AccessibleNode>> { return nodesOf(children); },
                          done);
                  },
                  context, kReadTimeoutMs);
}

void AccessibleAccess::isAlive(const AccessibleElement& element, QObject* context,
                               std::function<void(bool)> done) const
{
    if (element.isNull()) {
        done(false);
        return;
    }
    // The answer's content is not looked at: the element counts as alive when the procedure
    // succeeds, so a timeout also reads as not alive.
    m_channel.run(QString::fromLatin1(AccessibleTreeScript::kAlive),
                  {{QStringLiteral("f"), element.frame}, {QStringLiteral("i"), element.node}},
                  [done = std::move(done)](const DevToolsChannel::Answer& answer) { done(answer.ok); },
                  context, kReadTimeoutMs);
}

void AccessibleAccess::select(const AccessibleElement& element, SelectFlags flags) const
{
    // Without TakeFocus among the flags nothing is sent. An element with page node 0 has nothing
    // in the page that could take the focus.
    if (!flags.testFlag(SelectFlag::TakeFocus) || element.isNull() || element.pageNode == 0 || !m_view)
        return;
    // The element takes the focus in the page, and the view takes the
    // keyboard focus while the element is there.
    QPointer<QWebEngineView> view = m_view;
    // The callback holds a guarded pointer to the view instead of this object, since the answer
    // may come after either has gone.
    act(element, true, [view](const QString& done) {
        if (view && done != QLatin1String("gone"))
            view->setFocus(Qt::OtherFocusReason);
    });
}

void AccessibleAccess::doDefaultAction(const AccessibleElement& element,
                                       std::function<void(const QString&)> done) const
{
    act(element, false, std::move(done));
}

void AccessibleAccess::act(const AccessibleElement& element, bool focusOnly,
                           std::function<void(const QString&)> done) const
{
    // Tested here for both callers; done is optional and, when given, is called before the
    // function returns.
    if (element.isNull() || element.pageNode == 0) {
        if (done)
            done(QStringLiteral("gone"));
        return;
    }
    // The view serves as the context, so an answer that arrives after the view has gone is
    // dropped.
    m_channel.run(QString::fromLatin1(AccessibleTreeScript::kAct),
                  {{QStringLiteral("f"), element.frame}, {QStringLiteral("b"), element.pageNode},
                   {QStringLiteral("focusOnly"), focusOnly}},
                  [done = std::move(done)](const DevToolsChannel::Answer& answer) {
                      if (done)
                          done(answer.ok ? answer.result.value(QLatin1String("done")).toString()
                                         : QStringLiteral("gone"));
                  },
                  m_view, kReadTimeoutMs);
}

QString AccessibleAccess::roleText(int role)
{
    return AccessibleRoles::displayName(role);
}
