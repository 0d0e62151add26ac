#include "shell/CommandLine.h"

#include "platform/OpenablePage.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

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
        request.text = text;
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
            refused << QStringLiteral("Cannot open \"%1\": %2.").arg(argument, problem);
    }
    request.text = refused.join(QLatin1Char(' '));
    request.action = Request::Action::Run;
    return request;
}
