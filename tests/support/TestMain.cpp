// Entry point of every test binary: a real QApplication set up the way the
// program sets itself up, headless unless told otherwise.
#include "HeadlessEnvironment.h"

#include <QApplication>
#include <QStyle>
#include "speech/MenuAccessStyle.h"
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    useHeadlessDefaults();
    // Each test program gets settings and data folders of its own: the
    // programs run in parallel, and one's stored choices must not leak into
    // another's expectations.
    PrivateFolders folders;
    // No test ever starts a real speech-dispatcher daemon.
    setenv("SPEECHD_CMD", "/bin/false", 1);
    // Nor sees the desktop's session bus: a screen reader running there
    // would keep the program's own voice off. A test that needs a bus
    // starts its own before the first use.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orlavo-test-bus", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
