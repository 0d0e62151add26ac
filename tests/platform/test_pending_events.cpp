// Letting pending messages run in the middle of a handler: a window asked to
// go before (with deleteLater, as a closing window asks) is not deleted
// under the handler, and goes once the handler has returned to the event loop.
#include "WaitFor.h"

#include "platform/PendingEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs a function when it receives a user event.
class EventRunner : public QObject {
public:
    explicit EventRunner(std::function<void()> run) : m_run(std::move(run)) {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_run();
        return true;
    }

private:
    std::function<void()> m_run;
};

struct Outcome {
    bool aliveAfterYield = false;
    bool goneAfterwards = false;
};

// A handler one event deep (as the engine's signals arrive) sees a window
// asked to go from an event deeper than its own (as a closing window asks
// from inside its close event), then lets the messages run with yield.
Outcome closeThenYield(const std::function<void(QPointer<QWidget>&)>& yield)
{
    QPointer<QWidget> window = new QWidget;
    Outcome outcome;
    bool handled = false;
    QTimer::singleShot(0, [&] {
        EventRunner closing([&] { window->deleteLater(); });
        QEvent close(QEvent::User);
        QCoreApplication::sendEvent(&closing, &close);
        yield(window);
        outcome.aliveAfterYield = !window.isNull();
        handled = true;
    });
    outcome.goneAfterwards = waitFor([&] { return handled && window.isNull(); }, 5000);
    delete window.data();
    return outcome;
}

} // namespace

TEST(PendingEvents, AWindowAskedToGoGoesOnlyOnceTheHandlerHasReturned)
{
    // The hazard: plain processEvents deletes the window under the handler.
    const Outcome plain = closeThenYield([](QPointer<QWidget>&) { QCoreApplication::processEvents(); });
    ASSERT_FALSE(plain.aliveAfterYield) << "the set-up no longer shows the hazard";

    struct Case {
        const char* name;
        std::function<void(QPointer<QWidget>&)> yield;
        bool aliveAfterYield;
    };
    const Case cases[] = {
        {"one run", [](QPointer<QWidget>&) { PendingEvents::run(); }, true},
        {"runs in a row", [](QPointer<QWidget>&) { for (int i = 0; i < 5; ++i) PendingEvents::run(); },
         true},
        {"a run inside a handler of a run",
         [](QPointer<QWidget>&) {
             QTimer::singleShot(0, [] { PendingEvents::run(); });
             PendingEvents::run();
             PendingEvents::run();
         },
         true},
        // Deleted outright while its deferred deletion is held: nothing is
        // left to delete again.
        {"deleted outright meanwhile",
         [](QPointer<QWidget>& window) {
             QTimer::singleShot(0, [&window] { delete window.data(); });
             PendingEvents::run();
             PendingEvents::run();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = closeThenYield(c.yield);
        EXPECT_EQ(outcome.aliveAfterYield, c.aliveAfterYield);
        EXPECT_TRUE(outcome.goneAfterwards);
    }
}
