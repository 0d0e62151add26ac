// Entry point of every test binary: a real QApplication set up the way the
// program sets itself up, headless unless told otherwise.
#include "HeadlessEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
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
    // another's expectations (nor into the user's own settings).
    QTemporaryDir config(QDir::tempPath() + QStringLiteral("/orlavo-test-config-XXXXXX"));
    QTemporaryDir data(QDir::tempPath() + QStringLiteral("/orlavo-test-data-XXXXXX"));
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
