#include "shell/CommandLine.h"

#include "platform/OpenablePage.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// What the help says beyond the options: the keys to begin with, where
// things live, what the program reads from its environment, how it ends.
const char* const kHelpEnd = R"(
Keys:
  Control                    stops all speech
  Alt+F, Alt+E, Alt+G, Alt+V, Alt+C, F10
                             the File, Edit, Go (twice: Settings), View and
                             Speech menus, the menu bar; every item is spoken
  Tab, Shift+Tab             the toolbar, address box, side bar, page and text
                             pane in turn; each says itself
  arrows in the text pane    read by character, word (Ctrl) and line
  Ctrl+D                     adds the page to Favorites
  Help > Contents lists every key.

Files:
  $XDG_CONFIG_HOME/Orlavo 2000/orlavo.ini     settings (~/.config/...)
  $XDG_CONFIG_HOME/Orlavo 2000/quellon.acf    your own voice file, if any
  $XDG_DATA_HOME/Orlavo 2000/Favorites        Favorites (~/.local/share/...)
  $XDG_DATA_HOME/Orlavo 2000/history.sqlite   history
  $XDG_DATA_HOME/Orlavo 2000/QtWebEngine      cookies and site storage
  $XDG_CACHE_HOME/Orlavo 2000                 the cache

Environment:
  XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME   where the files above live
  DISPLAY, WAYLAND_DISPLAY     the desktop session; without one the program ends
  SPEECHD_ADDRESS              the Speech Dispatcher socket to speak to
  QTWEBENGINE_CHROMIUM_FLAGS   options for the web engine

Exit status:
  0  the last window was closed, or help or the version was printed
  1  no desktop session was found
  2  the command line could not be understood
)";

} // namespace

CommandLine::Request CommandLine::parse(const QStringList& arguments, const QString& workingFolder)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orlavo 2000, a talking web browser: everything is worked from the keyboard "
                       "and everything is heard."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("address"),
        QStringLiteral("A web address or a file to open instead of the home page; each further "
                       "one opens in a window of its own. When the program is already running, "
                       "the pages open in new windows of it."),
        QStringLiteral("[address|file...]"));

    const QString program =
        arguments.isEmpty() ? QStringLiteral("orlavo") : QFileInfo(arguments.first()).fileName();
    Request request;
    const bool understood = parser.parse(arguments);
    if (parser.isSet(help)) {
        request.action = Request::Action::PrintHelp;
        // The parser names the running executable (or none before the
        // application exists); the usage line names the program asked about.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: %1 [options] [address|file...]").arg(program));
        request.text = text + QString::fromUtf8(kHelpEnd);
        return request;
    }
    if (parser.isSet(version)) {
        request.action = Request::Action::PrintVersion;
        request.text = QCoreApplication::applicationName() + QLatin1Char(' ')
            + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return request;
    }
    request.action = Request::Action::Fail;
    if (!understood) {
        request.text = parser.errorText();
        return request;
    }
    // An address that cannot be opened does not stop the start: started
    // from a desktop, nobody would see why. The program starts with the
    // pages it can open (or the home page) and says why it left the others.
    QStringList refused;
    for (const QString& argument : parser.positionalArguments()) {
        QString problem;
        const QUrl page = OpenablePage::fromArgument(argument, workingFolder, &problem);
        if (page.isValid())
            request.pages.append(page);
        else
            refused << QCoreApplication::translate("CommandLine", "Cannot open \"%1\": %2.").arg(argument, problem);
    }
    request.text = refused.join(QLatin1Char(' '));
    request.action = Request::Action::Run;
    return request;
}
