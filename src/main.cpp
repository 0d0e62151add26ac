#include "pane/BrowserPane.h"
#include "platform/LaunchChannel.h"
#include "platform/Translations.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "shell/CommandLine.h"
#include "shell/ProcessEnvironment.h"
#include "shell/ProgramIcon.h"
#include "shell/Startup.h"
#include "speech/MenuAccessStyle.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStyle>
#include <chrono>
#include <cstdio>

namespace {

void setIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Orlavo 2000"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(ORLAVO_VERSION_MAJOR)
                                                .arg(ORLAVO_VERSION_MINOR)
                                                .arg(ORLAVO_VERSION_PATCH));
    // The desktop entry this program is started from (its icon and name in
    // the desktop's window list).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.Orlavo2000"));
}

QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    using Action = CommandLine::Request::Action;
    setIdentity();
    // Help and version are answered before any window system is needed, so
    // they work on a text console too.
    const CommandLine::Request early = CommandLine::parse(rawArguments(argc, argv), QDir::currentPath());
    if (early.action == Action::PrintHelp || early.action == Action::PrintVersion) {
        std::fputs(early.text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    // Without a desktop the window system would abort the program with its
    // own words; the user is told what is missing instead.
    if (!ProcessEnvironment::hasDisplay(rawArguments(argc, argv))) {
        std::fputs("orlavo: no desktop session found (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "Orlavo 2000 needs one to show its window.\n", stderr);
        return 1;
    }
    ProcessEnvironment::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    setIdentity();
    QApplication::setWindowIcon(ProgramIcon::icon());
    // The window's texts in the desktop's language, when there is a
    // translation for it.
    Translations::install(&app);
    // Disabled menu items stay reachable by the keyboard, so they can be heard.
    QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name()));

    // Qt's own options (-platform, -style...) are gone from the arguments now.
    const CommandLine::Request request = CommandLine::parse(QCoreApplication::arguments(), QDir::currentPath());
    if (request.action != Action::Run) {
        std::fprintf(stderr, "orlavo: %s\nTry 'orlavo --help' for more information.\n",
                     request.text.toLocal8Bit().constData());
        return 2;
    }
    if (!request.text.isEmpty())
        std::fprintf(stderr, "orlavo: %s\n", request.text.toLocal8Bit().constData());
    // A start goes to the copy already running, if there is one: its pages,
    // or the home page, open in a new window there, sharing its voice.
    if (LaunchChannel::handOver(request.pages, std::chrono::seconds(5)))
        return 0;

    QPointer<MainApp> mainApp = startup({}, request.pages);
    if (!mainApp)
        return 0;
    // Said once the first page has been read, and kept in the text pane.
    if (!request.text.isEmpty() && mainApp->ownerWindow() && mainApp->ownerWindow()->pane())
        mainApp->ownerWindow()->pane()->tell(request.text);
    LaunchChannel channel;
    channel.listen();
    // A later start without an address asks for the home page in a new window.
    QObject::connect(&channel, &LaunchChannel::pagesRequested, mainApp, [mainApp](const QList<QUrl>& pages) {
        mainApp->openPages(pages.isEmpty() ? QList<QUrl>{QUrl()} : pages);
    });
    const int result = app.exec();
    // The last window's deletion is still queued when the loop ends; run it
    // now, so the pane stores its last address and every page is gone before
    // the browser profile they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
