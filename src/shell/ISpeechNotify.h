#pragma once
#include <QString>

// The one route by which the browser pane and everything below it speak.
// The main window implements it and forwards to the speech engine while
// its "Enable Speech" item is checked.
class ISpeechNotify {
public:
    virtual ~ISpeechNotify() = default;
    virtual void Say(const QString& strText, bool blnDontShutup) = 0;
};
