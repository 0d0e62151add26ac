#pragma once
#include "platform/voice/Utterance.h"

#include <QObject>
#include <QString>

// What the speech engine (SpeechEngine) needs of a voice: load a character by
// identifier from its file, show it, speak utterances as queued requests,
// cancel all current and queued speech, and report each finished request.
// An utterance carries its rate, pitch and interruption as values; a
// backend maps rate and pitch onto its own scale (SpeechProsody) and never
// treats the text as markup. A cutting utterance ends everything before it
// first; a silent one (no text) is never handed to the synthesiser.
class SpeechBackend : public QObject {
    Q_OBJECT
public:
    using Request = quint64;

    explicit SpeechBackend(QObject* parent = nullptr) : QObject(parent) {}
    ~SpeechBackend() override = default;

    // Each returns a request id at once; requestComplete(id) follows later,
    // from the event loop, whether the request succeeded or not.
    virtual Request load(const QString& characterId, const QString& characterFile) = 0;
    virtual Request show(const QString& characterId) = 0;
    virtual Request speak(const QString& characterId, const Utterance& utterance) = 0;
    // Is a character of that identifier loaded (look-up by identifier)?
    virtual bool isLoaded(const QString& characterId) const = 0;
    // Ends current speech and drops everything queued, at once.
    virtual void stopAll() = 0;
    // Description of the last failure, empty when there was none.
    virtual QString lastError() const = 0;

signals:
    void requestComplete(quint64 request);
    // Something the user should hear about the voice itself (it fell back
    // to another backend, say), for the engine to speak.
    void told(const QString& text);

protected:
    // A fresh request id; ids start at 1.
    Request newRequest() { return m_nextRequest++; }
    // Reports the request complete from the event loop, never from inside
    // the call that made it.
    void postComplete(Request request)
    {
        QMetaObject::invokeMethod(
            this, [this, request] { emit requestComplete(request); }, Qt::QueuedConnection);
    }

private:
    Request m_nextRequest = 1;
};
