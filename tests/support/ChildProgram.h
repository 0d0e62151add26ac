#pragma once
// What a benchmark's child process sets up before it starts the program as the
// program starts itself: the application's name and menu style, and the output
// the voice writes to.
#include "HoldingAudioSink.h"
#include "NullAudioSink.h"
#include "TimedAudioSink.h"

#include "speech/MenuAccessStyle.h"

#include <QApplication>
#include <QStyle>
#include <memory>

// Names the running application and gives it the menu style the program uses.
inline void setUpProgramApplication()
{
    QApplication::setApplicationName(QStringLiteral("Orlavo 2000"));
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
}

// An output that plays in real time, as a sound card does, or one that takes
// samples as fast as they come; both note each utterance's first samples.
inline std::shared_ptr<TimedAudioSink> timedAudioSink(bool realTimeOutput)
{
    if (realTimeOutput)
        return std::make_shared<HoldingAudioSink>();
    return std::make_shared<NullAudioSink>();
}
