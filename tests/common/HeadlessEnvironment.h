#pragma once
#include <cstdlib>
#include <unistd.h>

// Environment defaults for test and benchmark programs: headless, the page's
// accessibility tree exposed, no GPU, and the engine's sandbox off only when
// running as root (the engine cannot start as root with it). A value already
// set in the environment wins.
inline void useHeadlessDefaults()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking", 0);
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}
