#pragma once
#include <QString>

// The one route by which the browser pane and everything below it speak.
// The main window implements it and forwards to the speech engine while
// its "Enable Speech" item is checked.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void say(const QString& text, bool protect) = 0;
    // Speaks after whatever is being said, cutting nothing off.
    virtual void sayQueued(const QString& text) { say(text, false); }
};
