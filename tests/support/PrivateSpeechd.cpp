/*
 * Starts a daemon in a temporary folder and learns what it was told by parsing its log. The
 * constructor copies the system configuration, rewrites the settings that matter, starts the
 * process and waits for its socket; a step that fails there leaves a reason in m_failure and
 * m_running false. The readers all go through readLog, which appends the new part of the log to
 * m_log, and then search the whole of it, so they return everything since the start and not since
 * the last call.
 */
#include "PrivateSpeechd.h"

#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QString kSystemConfig = QStringLiteral("/etc/speech-dispatcher");

// Recurses into subfolders and gives up at the first failure, leaving what was copied so far.
// QFile::copy does not overwrite, so the target must not hold the files yet.
bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

// The program is searched for in PATH, but the module and the configuration only at these fixed
// places, and all three must be there.
bool PrivateSpeechd::installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty()
           && QFileInfo::exists(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"))
           && QFileInfo(kSystemConfig + QStringLiteral("/speechd.conf")).isFile();
}

PrivateSpeechd::PrivateSpeechd()
{
    const QString root = m_dir.path();
    const QString config = root + QStringLiteral("/config");
    const QString logs = root + QStringLiteral("/log");
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(logs);
    QDir().mkpath(home);
    // The check comes first, so nothing is copied when the daemon is not installed.
    if (!installed() || !copyFolder(kSystemConfig, config)) {
        m_failure = QStringLiteral("speech-dispatcher or its configuration is missing");
        return;
    }
    // The system's configuration, with the log at its fullest, the
    // espeak-ng module only and sound into libao (its null driver, below).
    QFile conf(config + QStringLiteral("/speechd.conf"));
    if (!conf.open(QIODevice::ReadOnly)) {
        m_failure = QStringLiteral("speechd.conf cannot be read");
        return;
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'))) {
        // Matching the start of the trimmed line drops an indented "LogLevel 3" but keeps a
        // commented "# LogLevel 3". What is dropped here is given anew below, so no setting of the
        // system's competes with the test's.
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("LogLevel")) || t.startsWith(QLatin1String("LogDir"))
            || t.startsWith(QLatin1String("AudioOutputMethod")) || t.startsWith(QLatin1String("AddModule"))
            || t.startsWith(QLatin1String("DefaultModule")))
            continue;
        lines << line;
    }
    lines << QStringLiteral("LogLevel 5") << QStringLiteral("LogDir \"%1\"").arg(logs)
          << QStringLiteral("AudioOutputMethod \"libao\"")
          << QStringLiteral("AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"")
          << QStringLiteral("DefaultModule espeak-ng");
    conf.close();
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_failure = QStringLiteral("speechd.conf cannot be written");
        return;
    }
    conf.write(lines.join(QLatin1Char('\n')).toUtf8());
    conf.close();
    // libao reads this file from the home folder, which is why HOME is pointed there below;
    // without both, the sound could reach a real device.
    QFile libao(home + QStringLiteral("/.libao"));
    if (libao.open(QIODevice::WriteOnly))
        libao.write("default_driver=null\n");
    libao.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.remove(QStringLiteral("SPEECHD_ADDRESS"));
    m_daemon.setProcessEnvironment(env);
    // Merged so that the readAll() of the failure message below also holds what the daemon wrote
    // to its error output.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // Run as a single process it stays in the foreground, so m_daemon remains the daemon itself
    // and the destructor can end it. A timeout of 0 keeps it from leaving while no client is
    // connected.
    m_daemon.start(QStringLiteral("speech-dispatcher"),
                   {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                    QStringLiteral("--log-level"), QStringLiteral("5"), QStringLiteral("--log-dir"), logs,
                    QStringLiteral("--config-dir"), config, QStringLiteral("--communication-method"),
                    QStringLiteral("unix_socket"), QStringLiteral("--socket-path"),
                    root + QStringLiteral("/speechd.sock"), QStringLiteral("--pid-file"),
                    root + QStringLiteral("/speechd.pid")});
    if (!m_daemon.waitForStarted(5000)) {
        m_failure = QStringLiteral("speech-dispatcher did not start: ") + m_daemon.errorString();
        return;
    }
    // The socket's file comes before the daemon listens on it: ready when
    // a connection is taken.
    const QString socket = root + QStringLiteral("/speechd.sock");
    m_running = waitFor([&] {
        if (!QFileInfo::exists(socket))
            return false;
        QLocalSocket probe;
        probe.connectToServer(socket);
        const bool taken = probe.waitForConnected(200);
        probe.abort();
        return taken;
    }, 10000);
    if (!m_running)
        m_failure = QStringLiteral("speech-dispatcher opened no socket: ")
                    + QString::fromLocal8Bit(m_daemon.readAll());
}

PrivateSpeechd::~PrivateSpeechd()
{
    // Asks first and kills only after three seconds. The process has to be gone before m_dir,
    // which is destroyed after this body, removes the folder the daemon works in.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

QString PrivateSpeechd::address() const
{
    return QStringLiteral("unix_socket:") + m_dir.path() + QStringLiteral("/speechd.sock");
}

// m_logRead counts bytes, not characters: after 100 bytes read and a log grown to 160, the next
// call takes the last 60. When the log cannot be opened, m_log stays as it was.
void PrivateSpeechd::readLog()
{
    QFile file(m_dir.path() + QStringLiteral("/log/speech-dispatcher.log"));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_logRead))
        return;
    const QByteArray more = file.readAll();
    m_logRead += more.size();
    m_log += QString::fromUtf8(more);
}

QString PrivateSpeechd::log()
{
    readLog();
    return m_log;
}

QStringList PrivateSpeechd::queuedTexts()
{
    readLog();
    // The text may span lines and hold bars of its own: the match ends at the first "| with
    // priority", so "a|b" comes back whole.
    static const QRegularExpression queued(QStringLiteral("Queueing message \\|(.*?)\\| with priority"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    for (auto it = queued.globalMatch(m_log); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

QStringList PrivateSpeechd::commands()
{
    readLog();
    // Takes the rest of the log line after one of the listed verbs; other commands are left out.
    // Trimming removes a carriage return left at the end.
    static const QRegularExpression data(
        QStringLiteral("\\d+:DATA:\\|((SET|LIST|CANCEL|STOP|SPEAK|HISTORY)\\b[^\\n]*)"));
    QStringList lines;
    for (auto it = data.globalMatch(m_log); it.hasNext();)
        lines << it.next().captured(1).trimmed();
    return lines;
}
