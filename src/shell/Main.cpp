#include "shell/Main.h"

#include "platform/MessageBox.h"
#include "shell/frmProcess.h"

#include <QApplication>
#include <QPointer>

namespace {
// The process start marker; lives from the first start until MainApp ends.
QPointer<frmProcess> gProcessMarker;

bool findMarker(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == title)
            return true;
    }
    return false;
}
}

bool Multithread::markerExists()
{
    return findMarker(frmProcess::markerTitle(QCoreApplication::applicationPid()));
}

MainApp* Multithread::Main(MainApp::BackendFactory backendFactory)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const QString title = frmProcess::markerTitle(pid);
    if (findMarker(title))
        return nullptr;   // already started: nothing further happens
    // This platform has no automation starts, so that refusal never applies.

    gProcessMarker = new frmProcess(pid);
    auto* app = new MainApp(std::move(backendFactory));
    // When the last window has detached, MainApp ends and the marker goes.
    QObject::connect(app, &MainApp::lastWindowDetached, app, [app] {
        app->deleteLater();
    });
    QObject::connect(app, &QObject::destroyed, [] {
        delete gProcessMarker.data();
    });
    app->start();
    return app;
}
