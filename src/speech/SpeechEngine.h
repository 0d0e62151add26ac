#pragma once
#include "platform/voice/SpeechBackend.h"
#include "platform/voice/Utterance.h"
#include "speech/KeyNames.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;

// The speech engine: one per MainApp, created by the first acquireSpeech and
// unloaded by the last releaseSpeech. Start-up runs load, show, greeting,
// then ready; requests made before ready are kept in order and said once
// the greeting has been heard, or once a page's title cuts it (sayTitle).
// say applies the interruption rule and hands
// the voice the text with the rate and pitch set at that moment; a request
// with nothing to say is a stop under the same rule. While the engine exists
// its keyboard watch and menu watch are on.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    // voice: the voice to speak through; null takes the one the
    // character file "quellon.acf" names: the user's own in
    // $XDG_CONFIG_HOME/Orlavo 2000 when there is one, else the shipped one.
    explicit SpeechEngine(std::unique_ptr<SpeechBackend> voice = {}, QObject* parent = nullptr);
    ~SpeechEngine() override;

    // Starts the start-up sequence; speechSwitchUsable(false) reports it.
    void start();
    void say(const QString& phrase, bool protect);
    // Says a text of that language (a tag as pages write it, "de", "fr-CA")
    // as say does, with a voice of the language where the backend has one;
    // an empty or unusable tag, or a language without a voice, keeps the
    // voice's own.
    void sayIn(const QString& language, const QString& phrase, bool protect);
    // Speaks after whatever is being said: cuts nothing off and leaves the
    // protection of an earlier protected request as it is.
    void sayQueued(const QString& text);
    // sayQueued, and calls finished when the voice reports the text ended,
    // heard whole or cut off (kept before the engine is ready, as sayThen).
    void sayQueuedThen(const QString& text, std::function<void()> finished);
    // The protected request said last ends here if it is still being said
    // (the box it belonged to has closed): it is cut off with what queued
    // behind it, and the next request is heard at once.
    void endProtected();
    // Says the text as say does and calls finished when the voice reports
    // it ended, heard whole or cut off. Before the engine is ready the text
    // is kept as any request, and finished waits for its end as well.
    void sayThen(const QString& text, std::function<void()> finished);
    // sayThen for a text of that language (as sayIn takes it).
    void sayThenIn(const QString& language, const QString& text, std::function<void()> finished);
    // Says a page's title as sayThen does. A title asked for during the
    // greeting does not wait for its end: it cuts the rest of it, the
    // requests kept before it are said, then the title. Before the greeting
    // has begun it is kept as any request; an empty title cuts nothing.
    void sayTitle(const QString& title, std::function<void()> finished);
    // The last 100 texts asked to be said (key echo aside), oldest first.
    QStringList recentUtterances() const;
    void setRate(int index);
    void setPitch(int index);
    int rate() const;
    int pitch() const;
    // Which punctuation marks the voice says by name, from the next request
    // on ("some" until set).
    void setPunctuation(Punctuation level);
    Punctuation punctuation() const;
    // The volume in percent from the next request on; none: the voice's own.
    void setVolume(std::optional<int> percent);
    std::optional<int> volume() const;
    // The rate and pitch values themselves, as rate() and pitch() give them
    // (a voice loaded again keeps what the menus set).
    void setRateValue(int wordsPerMinute);
    void setPitchValue(int hertz);
    // Cancels current and queued speech (the stop-all for "Speak"), and
    // during start-up the requests kept for after the greeting.
    void stopAll();
    // Ends the engine: watches off, requests forgotten, speech stopped.
    void unload();
    bool isReady() const;

    // How long start-up may take before it is given up (60 s unless set
    // before start). A load that fails with a reason is given up at once.
    void setStartupLimit(std::chrono::milliseconds limit);
    // The folder the character file is read from (the user's folder when it
    // holds one, else the shipped files' folder, unless set before start).
    void setCharacterFolder(const QString& folder);

    bool keyboardEcho = false;
    // What an echoed key says: the character it types (the default) or its name.
    KeyEchoMode keyEchoMode = KeyEchoMode::Characters;

signals:
    // Whether the switch that turns speech on and off may be used: not
    // during start-up, again once ready (a start-up given up leaves it not).
    void speechSwitchUsable(bool usable);
    void ready();
    // Start-up was given up; the owner tells the user why.
    void startupFailed(const QString& description);

private slots:
    void startLoading();
    void onRequestComplete(quint64 request);
    void checkStartupLimit();
    void onKeyDown(int virtualKey, const QString& typed);
    void onMenuHighlight(QAction* action, bool menuJustOpened);

private:
    // The interruption rule applied to a request, with the rate and pitch it
    // was made with.
    void sayNow(const QString& phrase, bool protect, int rate, int pitch,
                const QString& language = QString());
    SpeechBackend::Request speak(const QString& text, Interruption interruption, int rate,
                                 int pitch, const QString& language = QString());
    void remember(const QString& text);
    // The start-up's end: ready, and the kept requests said in order.
    void becomeReady();
    // The greeting under way ends here, and the engine is ready.
    void cutGreeting();
    // sayThen for a ready engine, with the rate and pitch the text was asked with.
    void sayThenNow(const QString& text, std::function<void()> finished, bool queued, int rate, int pitch,
                    const QString& language = QString());
    // Ends a start-up that cannot succeed and reports why.
    void failStartup();

    struct Impl;
    std::unique_ptr<Impl> d;
};
