#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The one route by which the browser pane and everything below it speak.
// The main window implements it and forwards to the speech engine while
// its "Enable Speech" item is checked.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void say(const QString& text, bool protect) = 0;
    // Says a text of that language (a tag as the page wrote it) with a
    // voice of the language where there is one.
    virtual void sayIn(const QString& language, const QString& text, bool protect)
    {
        (void)language;
        say(text, protect);
    }
    // Speaks after whatever is being said, cutting nothing off.
    virtual void sayQueued(const QString& text) { say(text, false); }
    // sayQueued, and calls finished once the voice has ended the text
    // (heard whole or cut off). Without a voice finished is never called.
    virtual void sayQueuedThen(const QString& text, std::function<void()> finished)
    {
        (void)finished;
        sayQueued(text);
    }
    // Says the text as say does and calls finished once the voice has ended
    // it (heard whole or cut off). Without a voice finished is never called.
    virtual void sayThen(const QString& text, std::function<void()> finished)
    {
        (void)finished;
        say(text, false);
    }
    // Says a page's title as sayThen does; the voice's greeting under way
    // gives way to it.
    virtual void sayTitle(const QString& title, std::function<void()> finished)
    {
        sayThen(title, std::move(finished));
    }
    // The protected text said last ends now if it is still being said: what
    // it belonged to (a box) has gone, and what follows is heard at once.
    virtual void endProtected() {}
    // sayThen for a text of that language.
    virtual void sayThenIn(const QString& language, const QString& text, std::function<void()> finished)
    {
        (void)language;
        sayThen(text, std::move(finished));
    }
    // What was said lately, oldest first (at most the last 100 utterances).
    virtual QStringList recentUtterances() const { return {}; }
};
