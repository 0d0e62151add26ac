#pragma once
#include <QObject>
#include <QString>

// What the speech engine (SpeechEngine) needs of a voice: load a character by
// identifier from its file, show it, speak tagged utterances as queued
// requests, cancel all current and queued speech, and report each finished
// request. Utterances carry the leading tags "\Pit=90\\Spd=150\" that the
// engine composes; a backend maps them (Spd: words per minute, Pit: base
// pitch in hertz, an empty value: the voice's default) and never treats
// the rest of the text as markup.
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
    virtual Request speak(const QString& characterId, const QString& utterance) = 0;
    // Is a character of that identifier loaded (look-up by identifier)?
    virtual bool isLoaded(const QString& characterId) const = 0;
    // Ends current speech and drops everything queued, at once.
    virtual void stopAll() = 0;
    // Description of the last failure, empty when there was none.
    virtual QString lastError() const = 0;

signals:
    void requestComplete(quint64 request);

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
