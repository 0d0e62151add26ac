/*
 * Turns address text or the environment into a connection method with its path or host and port,
 * and turns that back into daemon arguments or readable text. Parts left out of the text keep the
 * struct's defaults, and a malformed port or unknown method gives nullopt.
 */
#include "platform/voice/SpeechDispatcherAddress.h"

#include <QDir>

std::optional<SpeechDispatcherAddress> SpeechDispatcherAddress::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SpeechDispatcherAddress address;
    if (parts.first() == QLatin1String("unix_socket")) {
        address.method = Method::UnixSocket;
        // A path may itself hold colons.
        const QString path = text.mid(parts.first().size() + 1);
        // For "unix_socket:/a:b" the prefix is 11 characters, so mid(12) yields "/a:b" whole,
        // where the split parts would have cut it.
        address.socketPath = parts.size() > 1 && !path.isEmpty() ? path : userSocketPath();
        return address;
    }
    if (parts.first() == QLatin1String("inet_socket")) {
        address.method = Method::InetSocket;
        if (parts.size() > 1 && !parts.at(1).isEmpty())
            address.host = parts.at(1);
        // Without a third part the port stays 6560, but a trailing colon with nothing after it
        // fails the number check and gives nullopt.
        if (parts.size() > 2) {
            bool ok = false;
            const uint port = parts.at(2).toUInt(&ok);
            if (!ok || port == 0 || port > 65535)
                return std::nullopt;
            address.port = quint16(port);
        }
        return address;
    }
    return std::nullopt;
}

std::optional<SpeechDispatcherAddress> SpeechDispatcherAddress::fromEnvironment()
{
    if (!qEnvironmentVariableIsSet("SPEECHD_ADDRESS")) {
        SpeechDispatcherAddress address;
        address.socketPath = userSocketPath();
        return address;
    }
    return parse(qEnvironmentVariable("SPEECHD_ADDRESS"));
}

QString SpeechDispatcherAddress::userSocketPath()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
    return runtime + QStringLiteral("/speech-dispatcher/speechd.sock");
}

bool SpeechDispatcherAddress::isLocal() const
{
    // The host is compared as text and never resolved, so another name for this machine counts as
    // remote.
    return method == Method::UnixSocket || host == QLatin1String("127.0.0.1")
           || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

QString SpeechDispatcherAddress::spawnProgram() const
{
    const QString command = qEnvironmentVariable("SPEECHD_CMD");
    return command.isEmpty() ? QStringLiteral("speech-dispatcher") : command;
}

QStringList SpeechDispatcherAddress::spawnArguments() const
{
    // Only the port is passed on; the host is not among the arguments.
    if (method == Method::InetSocket)
        return {QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
                QStringLiteral("inet_socket"), QStringLiteral("--port"), QString::number(port)};
    return {QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
            QStringLiteral("unix_socket"), QStringLiteral("--socket-path"), socketPath};
}

QString SpeechDispatcherAddress::describe() const
{
    if (method == Method::InetSocket)
        return QStringLiteral("inet_socket:%1:%2").arg(host).arg(port);
    return QStringLiteral("unix_socket:") + socketPath;
}
