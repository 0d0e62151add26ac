#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class WebPage;

// Keeps a page's renderer from holding the user: a renderer whose script
// never ends answers nothing, and the next page of the same site would wait
// for it for ever. The watchdog asks the renderer a trivial question; a
// navigation the program starts while the renderer does not answer within
// a second replaces the renderer (its process is ended and the navigation
// runs again on a fresh one). While a load is under way it tells once when
// the renderer has not answered for a few seconds.
class RendererWatchdog : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerMs = 1000;
    static constexpr int kNotAnsweringMs = 3000;

    explicit RendererWatchdog(WebPage* page, QObject* parent = nullptr);

    // Runs go, the program's navigation, making sure a stuck renderer
    // cannot hold it back.
    void navigate(const std::function<void()>& go);
    // Watch while a load is under way: notAnswering() when the renderer has
    // not answered for kNotAnsweringMs.
    void setLoading(bool loading);
    // True from ending a renderer until its navigation has run again: the
    // end of that renderer is no crash, and its load's end is not the user's.
    bool replacing() const { return bool(m_afterReplace); }
    // The renderer's process ended: by the watchdog, its navigation still
    // to run (Replacing) or already run at the deadline (EndedLate); or not
    // by the watchdog (NotEndedHere).
    enum class End { NotEndedHere, Replacing, EndedLate };
    End rendererEnded();
    // Asks the renderer a question unless one is out.
    void ask();
    // How long the question out has gone unanswered (0: none out, or a
    // page box holds the renderer, as it should).
    qint64 unansweredMs() const;
    // Ends the renderer's process and runs go once it is gone.
    void replaceRenderer(const std::function<void()>& go);

signals:
    void notAnswering();

private:
    void runReplacedNavigation();
    void watchTick();

    QPointer<WebPage> m_page;
    QElapsedTimer m_asked;      // valid while a question is out
    quint64 m_question = 0;     // numbers the questions, so a late answer is known
    qint64 m_askedPid = 0;
    std::function<void()> m_afterReplace;
    // A renderer ended here whose end has not been reported yet (on a busy
    // machine the report may come after the navigation has run anyway).
    bool m_endPending = false;
    QTimer m_replaceDeadline;   // runs the navigation even if the end is never reported
    QTimer m_watch;             // while loading
    bool m_told = false;
};
