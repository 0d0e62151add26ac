#pragma once
#include <QDir>
#include <QTemporaryDir>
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

// Settings, data, cache and home folders of the program's own, removed when
// it ends, so a test or benchmark never reads, clears or fills the user's
// settings, browser profile and cache, nor saves into the user's home.
// Construct it before the QApplication.
class PrivateFolders {
public:
    PrivateFolders()
    {
        setenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", m_data.path().toLocal8Bit().constData(), 1);
        setenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit().constData(), 1);
        setenv("HOME", m_home.path().toLocal8Bit().constData(), 1);
    }

private:
    QTemporaryDir m_config{QDir::tempPath() + QStringLiteral("/orlavo-config-XXXXXX")};
    QTemporaryDir m_data{QDir::tempPath() + QStringLiteral("/orlavo-data-XXXXXX")};
    QTemporaryDir m_cache{QDir::tempPath() + QStringLiteral("/orlavo-cache-XXXXXX")};
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/orlavo-home-XXXXXX")};
};
