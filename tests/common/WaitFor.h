#pragma once
// Waits, running the event loop, until a condition holds or the time is up.
#include <QTest>
#include <functional>

inline bool waitFor(std::function<bool()> cond, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&cond] { return cond(); }, timeoutMs);
}
