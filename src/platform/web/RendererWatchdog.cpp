#include "platform/web/RendererWatchdog.h"

#include "platform/web/NavigationLog.h"
#include "platform/web/WebPage.h"

#include <QWebEngineScript>

#include <utility>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/types.h>
#endif

namespace {
// How long an ended renderer may take to be reported before its navigation
// runs anyway. The navigation waits for that report: run into a renderer
// the engine does not know is gone, the engine drops it with the renderer
// once it learns, and the old page stays. A busy machine tells the end
// seconds late; only an end never told waits this long.
constexpr int kReplaceDeadlineMs = 10000;
// While a load is under way the renderer is asked this often, so a hang
// is known by the time the user goes elsewhere.
constexpr int kWatchMs = 250;

bool endProcess(qint64 pid)
{
#if defined(Q_OS_UNIX)
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
#else
    Q_UNUSED(pid);
    return false;
#endif
}
} // namespace

RendererWatchdog::RendererWatchdog(WebPage* page, QObject* parent) : QObject(parent), m_page(page)
{
    m_replaceDeadline.setSingleShot(true);
    m_replaceDeadline.setInterval(kReplaceDeadlineMs);
    connect(&m_replaceDeadline, &QTimer::timeout, this, &RendererWatchdog::runReplacedNavigation);
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &RendererWatchdog::watchTick);
}

void RendererWatchdog::ask()
{
    if (!m_page || m_asked.isValid())
        return;
    m_asked.start();
    m_askedPid = m_page->renderProcessPid();
    const quint64 question = ++m_question;
    QPointer<RendererWatchdog> self(this);
    // The isolated world: page scripts neither see nor answer the question.
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [self, question](const QVariant&) {
                              if (self && question == self->m_question)
                                  self->m_asked.invalidate();
                          });
}

qint64 RendererWatchdog::unansweredMs() const
{
    // A page's own box holds its renderer by design: that is no hang.
    if (!m_asked.isValid() || (m_page && m_page->dialogOpen()))
        return 0;
    return m_asked.elapsed();
}

void RendererWatchdog::navigate(const std::function<void()>& go)
{
    if (!m_page) {
        go();
        return;
    }
    if (m_afterReplace) {
        // A renderer is being replaced: the newest navigation runs when it is.
        m_afterReplace = go;
        return;
    }
    if (unansweredMs() >= kAnswerMs) {
        replaceRenderer(go);
        return;
    }
    go();
    ask();
    const quint64 question = m_question;
    QPointer<RendererWatchdog> self(this);
    QTimer::singleShot(kAnswerMs, this, [self, question, go] {
        // Still the same question, still unanswered, still the same renderer:
        // it is stuck, and the navigation waits on it.
        if (!self || !self->m_page || question != self->m_question || !self->m_asked.isValid()
            || self->m_page->dialogOpen() || self->m_afterReplace)
            return;
        if (self->m_page->renderProcessPid() != self->m_askedPid)
            return;
        qCDebug(navigationLog) << "watchdog: no answer within" << kAnswerMs << "ms of the navigation";
        self->replaceRenderer(go);
    });
}

void RendererWatchdog::replaceRenderer(const std::function<void()>& go)
{
    qCDebug(navigationLog) << "watchdog: replacing renderer" << (m_page ? m_page->renderProcessPid() : 0);
    m_afterReplace = go;
    m_asked.invalidate();
    ++m_question;
    if (!m_page || !endProcess(m_page->renderProcessPid())) {
        runReplacedNavigation();
        return;
    }
    m_endPending = true;
    m_replaceDeadline.start();
}

RendererWatchdog::End RendererWatchdog::rendererEnded()
{
    m_asked.invalidate();
    ++m_question;
    const bool endedHere = std::exchange(m_endPending, false);
    qCDebug(navigationLog) << "watchdog: renderer ended; here" << endedHere << "navigation waiting"
                           << bool(m_afterReplace);
    if (!m_afterReplace)
        return endedHere ? End::EndedLate : End::NotEndedHere;
    // The navigation runs once the engine has finished with the old renderer.
    m_replaceDeadline.stop();
    QTimer::singleShot(0, this, &RendererWatchdog::runReplacedNavigation);
    return End::Replacing;
}

void RendererWatchdog::runReplacedNavigation()
{
    qCDebug(navigationLog) << "watchdog: runs the replaced navigation" << bool(m_afterReplace)
                           << "deadline" << m_replaceDeadline.isActive();
    m_replaceDeadline.stop();
    const std::function<void()> go = std::move(m_afterReplace);
    m_afterReplace = nullptr;
    if (go)
        go();
}

void RendererWatchdog::setLoading(bool loading)
{
    if (loading) {
        m_told = false;
        if (!m_watch.isActive())
            m_watch.start();
        ask();
    } else {
        m_watch.stop();
    }
}

void RendererWatchdog::watchTick()
{
    if (m_page && m_page->dialogOpen()) {
        // The page's box holds the renderer: the question starts again after it.
        m_asked.invalidate();
        ++m_question;
        return;
    }
    if (unansweredMs() >= kNotAnsweringMs && !m_told) {
        m_told = true;
        emit notAnswering();
    }
    ask();
}
