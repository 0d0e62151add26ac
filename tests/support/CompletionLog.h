#pragma once
// Helpers shared by the speech tests: waiting for request completions.
#include "WaitFor.h"
#include "platform/voice/SpeechBackend.h"

#include <QList>
#include <QObject>
#include <QTest>
#include <memory>

// Collects the requests a backend completes, in order.
class CompletionLog : public QObject {
public:
    explicit CompletionLog(SpeechBackend& backend)
    {
        connect(&backend, &SpeechBackend::requestComplete, this,
                [this](quint64 r) { completed << r; });
    }
    bool waitFor(quint64 request, int timeoutMs = 5000)
    {
        return ::waitFor([&] { return completed.contains(request); }, timeoutMs);
    }
    bool waitForCount(int count, int timeoutMs = 5000)
    {
        return ::waitFor([&] { return completed.size() >= count; }, timeoutMs);
    }
    QList<quint64> completed;
};
