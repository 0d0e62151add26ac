/*
 * Holds one SSIP conversation over a local or TCP socket, with at most one command awaiting its
 * answer. Opening leads through connecting, and if need be through starting the daemon, to the
 * open state in which commands are accepted. Incoming bytes are cut into lines, and lines are
 * gathered into replies, which are emitted as answers or message events. Failures close the
 * connection first and then report it broken, so the receiver may open it again from its slot.
 */
#include "platform/voice/SsipConnection.h"

#include "platform/voice/SpeechTags.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTcpSocket>

#include <type_traits>

namespace {

// A line longer than this without an end is no SSIP.
constexpr qsizetype kMaxLine = 64 * 1024;
// Starting a daemon may take longer than answering a command.
constexpr int kStartFactor = 3;

} // namespace

SsipConnection::SsipConnection(std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent), m_deadline(deadline)
{
    m_timer.setSingleShot(true);
    // One timer serves connecting, starting the daemon and waiting for an answer, since these
    // never overlap.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("no answer within %1 ms").arg(m_deadline.count()));
    });
}

SsipConnection::~SsipConnection()
{
    close();
}

void SsipConnection::open(const SpeechDispatcherAddress& address, bool mayStartDaemon)
{
    close();
    m_address = address;
    m_mayStartDaemon = mayStartDaemon;
    m_state = State::Connecting;
    m_timer.start(m_deadline);
    connectSocket();
}

void SsipConnection::connectSocket()
{
    // Socket reports are taken from the event loop, never from inside the
    // call that caused them, and only from the socket in use.
    auto watch = [this](auto* socket) {
        using Socket = std::remove_pointer_t<decltype(socket)>;
        m_socket = socket;
        // Disconnecting does not recall a queued report already posted, so each handler compares
        // its socket with the current one before acting.
        connect(socket, &Socket::connected, this, [this, socket] {
            if (socket == m_socket)
                onConnected();
        }, Qt::QueuedConnection);
        connect(socket, &Socket::disconnected, this, [this, socket] {
            if (socket == m_socket)
                fail(QStringLiteral("the daemon closed the connection"));
        }, Qt::QueuedConnection);
        connect(socket, &Socket::errorOccurred, this, [this, socket] {
            if (socket == m_socket)
                onSocketFailed(socket->errorString());
        }, Qt::QueuedConnection);
        connect(socket, &Socket::readyRead, this, &SsipConnection::onReadyRead);
    };
    if (m_address.method == SpeechDispatcherAddress::Method::UnixSocket) {
        auto* socket = new QLocalSocket(this);
        watch(socket);
        socket->connectToServer(m_address.socketPath);
    } else {
        auto* socket = new QTcpSocket(this);
        watch(socket);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->connectToHost(m_address.host, m_address.port);
    }
}

void SsipConnection::onConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Open;
    m_timer.stop();
    emit opened();
}

void SsipConnection::onSocketFailed(const QString& reason)
{
    if (m_state == State::Connecting && m_mayStartDaemon && m_address.isLocal()) {
        // Cleared first, so one open() starts the daemon at most once; a second connection failure
        // goes to fail().
        m_mayStartDaemon = false;
        startDaemon();
        return;
    }
    fail(m_address.describe() + QStringLiteral(": ") + reason);
}

void SsipConnection::startDaemon()
{
    // The failed socket goes; a new one connects once the daemon is up.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_state = State::Starting;
    // With a deadline of 3000 ms this allows 9000 ms. The timer is not restarted when the starter
    // finishes, so the limit covers the new connection attempt as well.
    m_timer.start(m_deadline * kStartFactor);
    auto* starter = new QProcess(this);
    m_starter = starter;
    // The daemon it starts lives on: it must hold none of our output
    // channels, or whoever reads them would wait for their end as long.
    starter->setStandardOutputFile(QProcess::nullDevice());
    starter->setStandardErrorFile(QProcess::nullDevice());
    connect(starter, &QProcess::finished, this, [this, starter](int code, QProcess::ExitStatus status) {
        starter->deleteLater();
        if (m_state != State::Starting || starter != m_starter)
            return;
        if (status != QProcess::NormalExit || code != 0) {
            fail(QStringLiteral("%1 could not start the daemon (exit %2)")
                     .arg(m_address.spawnProgram()).arg(code));
            return;
        }
        m_state = State::Connecting;
        connectSocket();
    });
    connect(starter, &QProcess::errorOccurred, this, [this, starter](QProcess::ProcessError error) {
        // Other process errors are left to the finished handler; after a failed start finished
        // never comes, so the starter is released here.
        if (error != QProcess::FailedToStart || starter != m_starter)
            return;
        starter->deleteLater();
        if (m_state == State::Starting)
            fail(QStringLiteral("%1 could not be run").arg(m_address.spawnProgram()));
    });
    starter->start(m_address.spawnProgram(), m_address.spawnArguments());
}

// Emits nothing, and resets the half-read reply too, so that a new connection starts parsing from
// scratch.
void SsipConnection::close()
{
    m_state = State::Closed;
    m_timer.stop();
    m_awaiting = false;
    m_buffer.clear();
    m_partCode = 0;
    m_parts.clear();
    if (m_starter) {
        // The starter may still bring a daemon up; we no longer wait for it.
        m_starter->disconnect(this);
        connect(m_starter, &QProcess::finished, m_starter, &QObject::deleteLater);
        // Without a parent the starter outlives this object, whose destruction would otherwise
        // kill the running process; it deletes itself when finished.
        m_starter->setParent(nullptr);
        m_starter = nullptr;
    }
    if (m_socket) {
        m_socket->disconnect(this);
        if (auto* local = qobject_cast<QLocalSocket*>(m_socket))
            local->abort();
        else if (auto* tcp = qobject_cast<QTcpSocket*>(m_socket))
            tcp->abort();
        // Deletion is deferred because close() can run inside this socket's own readyRead signal.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void SsipConnection::fail(const QString& reason)
{
    // Lets a connection report broken only once, however many failures follow.
    if (m_state == State::Closed)
        return;
    close();
    emit broken(reason);
}

void SsipConnection::write(const QByteArray& bytes)
{
    if (!m_socket)
        return;
    // Set before writing, so that a failed write, which closes the connection, leaves neither the
    // flag nor the timer behind.
    m_awaiting = true;
    m_timer.start(m_deadline);
    if (m_socket->write(bytes) != bytes.size()) {
        fail(QStringLiteral("the socket did not take the command"));
        return;
    }
    if (auto* local = qobject_cast<QLocalSocket*>(m_socket))
        local->flush();
    else if (auto* tcp = qobject_cast<QTcpSocket*>(m_socket))
        tcp->flush();
}

void SsipConnection::send(const QByteArray& command)
{
    // A command sent too early is dropped without a signal; callers must wait for opened or for
    // the previous answer.
    if (m_state != State::Open || m_awaiting)
        return;
    write(command + "\r\n");
}

void SsipConnection::sendText(const QString& text)
{
    if (m_state != State::Open || m_awaiting)
        return;
    write(messageData(text));
}

// Builds the data block that ends with a lone dot. A line beginning with a dot gets a second one,
// or a text line "." would end the message early: ".a\nb" becomes "..a\r\nb\r\n.\r\n".
QByteArray SsipConnection::messageData(const QString& text)
{
    if (text.isEmpty())
        return QByteArrayLiteral(".\r\n");
    QString plain = plainSpeechText(text);
    // Pairs go first; replacing single carriage returns before them would turn each "\r\n" into
    // two line breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QStringList lines = plain.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('.')))
            out += '.';
        out += line.toUtf8();
        out += "\r\n";
    }
    out += ".\r\n";
    return out;
}

void SsipConnection::onReadyRead()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    qsizetype end;
    // The state is tested again for each line, because handling one may close the connection or,
    // through a slot, reopen it.
    while (m_state == State::Open && (end = m_buffer.indexOf('\n')) >= 0) {
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        handleLine(line);
    }
    // Only an unfinished line is left in the buffer here, so the limit stops endless input without
    // a line break.
    if (m_state == State::Open && m_buffer.size() > kMaxLine)
        fail(QStringLiteral("a line of more than %1 bytes").arg(kMaxLine));
}

void SsipConnection::handleLine(const QByteArray& line)
{
    // "NNN-text" continues a reply, "NNN text" ends it.
    bool numeric = line.size() >= 4 && (line[3] == '-' || line[3] == ' ');
    for (int i = 0; numeric && i < 3; ++i)
        numeric = line[i] >= '0' && line[i] <= '9';
    if (!numeric) {
        fail(QStringLiteral("not an SSIP line: ") + QString::fromUtf8(line.left(80)));
        return;
    }
    const int code = line.left(3).toInt();
    // Lines of one reply share their code: "250-a" then "250 b" gives code 250 with "a" and "b".
    if (m_partCode != 0 && code != m_partCode) {
        fail(QStringLiteral("a reply of mixed codes"));
        return;
    }
    m_parts.append(line.mid(4));
    if (line[3] == '-') {
        m_partCode = code;
        return;
    }
    const QList<QByteArray> lines = std::move(m_parts);
    m_parts.clear();
    m_partCode = 0;
    // Events may arrive between a command and its answer, so they leave the awaiting flag and the
    // deadline alone.
    if (code >= 700 && code < 800) {
        handleEvent(code, lines);
        return;
    }
    if (!m_awaiting) {
        fail(QStringLiteral("an answer nobody asked for: ") + QString::fromUtf8(line.left(80)));
        return;
    }
    // Cleared before emitting, so the slot can send the next command at once.
    m_awaiting = false;
    m_timer.stop();
    emit answered(code, lines);
}

void SsipConnection::handleEvent(int code, const QList<QByteArray>& lines)
{
    // Other events, and those whose first line is not a number, are ignored without breaking the
    // connection. An end (702) and a cancellation (703) are reported alike.
    if ((code != 701 && code != 702 && code != 703) || lines.isEmpty())
        return;
    bool ok = false;
    const qint64 id = lines.first().toLongLong(&ok);
    if (!ok)
        return;
    if (code == 701)
        emit messageBegan(id);
    else
        emit messageEnded(id);
}
