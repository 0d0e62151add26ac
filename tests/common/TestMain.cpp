// Entry point of every test binary: a real QApplication set up the way the
// program sets itself up, headless unless told otherwise.
#include <QApplication>
#include <QStyle>
#include "speech/MenuAccessStyle.h"
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking", 0);
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
