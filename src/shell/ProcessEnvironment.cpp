/*
 * Fills in web engine variables the caller left unset, and judges from arguments and environment
 * alone, without opening a display, whether windows can be shown.
 */
#include "shell/ProcessEnvironment.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
void setUnlessSet(const char* name, const char* value)
{
    // A variable set to an empty string counts as set and is kept.
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArray(value));
}
}

void ProcessEnvironment::prepare()
{
    setUnlessSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("Running as root: the web engine's sandbox is switched off.\n", stderr);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    }
#endif
}

bool ProcessEnvironment::hasDisplay(const QStringList& arguments)
{
    // The argument outranks the environment, and its value is not checked here.
    if (arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform")))
        return true;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A platform named for a display server needs that display; any other
    // (offscreen, a VNC server, a frame buffer) shows the window itself.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        return x11 || wayland;
    if (platform.startsWith(QLatin1String("xcb")))
        return x11;
    // A prefix test, so "wayland-egl" needs WAYLAND_DISPLAY just as "wayland" does, even when
    // DISPLAY is set.
    if (platform.startsWith(QLatin1String("wayland")))
        return wayland;
    return true;
}
