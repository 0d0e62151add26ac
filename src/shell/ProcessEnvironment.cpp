/*
 * Fills in environment variables for the web engine, writing each one only where the environment
 * has not already set it.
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
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArray(value));
}
}

void ProcessEnvironment::prepare()
{
    setUnlessSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#ifdef Q_OS_UNIX
    // The effective user id decides, so a program started with root's rights counts too.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("Running as root: the web engine's sandbox is switched off.\n", stderr);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    }
#endif
}
