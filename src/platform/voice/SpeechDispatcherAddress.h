#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Where a Speech Dispatcher daemon listens, read as its clients read it:
// "unix_socket:<path>" (or "unix_socket" alone for the user's socket) and
// "inet_socket:<host>:<port>". The user's socket is
// $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock.
struct SpeechDispatcherAddress {
    enum class Method { UnixSocket, InetSocket };
    Method method = Method::UnixSocket;
    QString socketPath;            // unix socket
    QString host = QStringLiteral("127.0.0.1");  // inet socket
    quint16 port = 6560;

    // Reads an address; nullopt when it is not understood.
    static std::optional<SpeechDispatcherAddress> parse(const QString& text);
    // The address in SPEECHD_ADDRESS, else the user's socket; nullopt when
    // SPEECHD_ADDRESS is set but not understood.
    static std::optional<SpeechDispatcherAddress> fromEnvironment();
    static QString userSocketPath();

    bool isLocal() const;
    // The command that starts a daemon for this address ("--spawn" leaves a
    // running one alone): SPEECHD_CMD, else speech-dispatcher.
    QString spawnProgram() const;
    QStringList spawnArguments() const;
    QString describe() const;
};
