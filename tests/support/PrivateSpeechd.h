#pragma once
// Debian's own speech-dispatcher daemon, started privately for a test: its
// own socket, configuration and log folder in a temporary folder, the
// espeak-ng output module, sound into libao's null driver, LogLevel 5 (the
// log tells each command, each text queued and what the module was sent).
// What it was asked to say is read back from its log.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateSpeechd {
public:
    PrivateSpeechd();
    ~PrivateSpeechd();

    // Whether the daemon is installed at all (the test is skipped without).
    static bool installed();
    // Started and listening.
    bool running() const { return m_running; }
    QString failure() const { return m_failure; }
    // "unix_socket:<path>", as SPEECHD_ADDRESS takes it.
    QString address() const;

    // Every text the daemon queued, in order.
    QStringList queuedTexts();
    // The whole log so far.
    QString log();
    // Every command line a client sent ("SET SELF LANGUAGE de").
    QStringList commands();

private:
    void readLog();

    QTemporaryDir m_dir;
    QProcess m_daemon;
    bool m_running = false;
    QString m_failure;
    QString m_log;
    qint64 m_logRead = 0;
};
