#include "shell/Startup.h"
#include "speech/MenuAccessStyle.h"

#include <QApplication>
#include <QStyle>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The engine exposes the page's accessibility tree only when asked
    // before it starts.
    setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlavo 2000"));
    // Disabled menu items stay reachable by the keyboard, so they can be heard.
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));
    // The program takes no command-line options; its configuration is the store.
    if (!startup())
        return 0;
    const int result = app.exec();
    // The last window's deletion is still queued when the loop ends; run it
    // now, so the pane stores its last address and every page is gone before
    // the browser profile they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
