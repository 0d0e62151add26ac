#include "shell/Startup.h"

#include "platform/MessageBox.h"
#include "shell/ProcessMarker.h"

#include <QApplication>
#include <QPointer>

namespace {
// The process start marker; lives from the first start until MainApp ends.
QPointer<ProcessMarker> processMarker;

bool findMarker(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == title)
            return true;
    }
    return false;
}
}

bool processMarkerExists()
{
    return findMarker(ProcessMarker::markerTitle(QCoreApplication::applicationPid()));
}

MainApp* startup(MainApp::VoiceFactory voiceFactory, const QList<QUrl>& pages)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const QString title = ProcessMarker::markerTitle(pid);
    if (findMarker(title))
        return nullptr;   // already started: nothing further happens
    // This platform has no automation starts, so that refusal never applies.

    processMarker = new ProcessMarker(pid);
    auto* app = new MainApp(std::move(voiceFactory));
    // When the last window has detached, MainApp ends and the marker goes.
    QObject::connect(app, &MainApp::lastWindowDetached, app, [app] {
        app->deleteLater();
    });
    QObject::connect(app, &QObject::destroyed, [] {
        delete processMarker.data();
    });
    app->start(pages.value(0));
    app->openPages(pages.mid(1));
    return app;
}
