#pragma once
// Waits, running the event loop, until a condition holds or the time is up.
//
// This runs a real event loop rather than QTest::qWaitFor/qWait (which sleep
// 10 ms between rounds of events): Qt WebEngine's work arrives as a stream of
// small events, and the sleeps stretch a page load from a tenth of a second
// to several seconds. Prefer these helpers to QTRY_* and QTest::qWait in any
// test that loads a page.
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>

inline bool waitFor(std::function<bool()> cond, int timeoutMs = 10000)
{
    if (cond())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cond())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(timeoutMs);
    loop.exec();
    return cond();
}

// Runs the event loop for ms milliseconds.
inline void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
