/*
 * Plays the daemon's side of SSIP on a local socket and keeps what clients sent for a test to
 * inspect. Bytes go from read, which cuts them into lines, to handleLine, which either collects
 * message text or runs a command. endOfData turns collected text into an entry of m_messages, and
 * speakNext, finishSpeaking and cancel move the entries through their fates. One message at most
 * is being spoken: m_speaking is its index, or -1 for none, and m_speakTimer ends it. Replies and
 * events alike leave through send.
 */
#include "StandInSpeechd.h"

#include <QLocalSocket>
#include <QRegularExpression>

// The settings are those in force for the connection now. endOfData copies them into each message,
// so a later SET changes only the messages that follow.
struct StandInSpeechd::Client {
    QPointer<QLocalSocket> socket;
    int id = 0;
    QByteArray buffer;
    bool inData = false;
    QList<QByteArray> data;
    QString priority = QStringLiteral("text");
    bool notifyBegin = false;
    bool notifyEnd = false;
    bool notifyCancel = false;
    int rate = 0;
    int pitch = 0;
    QString punctuation = QStringLiteral("none");   // the daemon's default
    int volume = 100;
    QString language;
};

namespace {

// Matches a whole line with the form of a command, in capitals only: "STOP SELF" matches, "STOP"
// alone or "Stop here" does not. It is tried on message text, to notice commands that were sent as
// something to speak.
const QRegularExpression kCommandLine(QStringLiteral(
    "^(SET (SELF|ALL|\\d+) [A-Z_]+ .+|SPEAK|CANCEL (SELF|ALL)|STOP (SELF|ALL)|QUIT|BYE|HISTORY GET .+)$"));

QByteArray lower(const QByteArray& s)
{
    return s.toLower();
}

// The reply to a parameter the daemon takes as on or off.
QByteArray onOff(const QByteArray& value, const QByteArray& ok)
{
    const QByteArray v = lower(value);
    return v == "on" || v == "off" ? ok : QByteArrayLiteral("513 ERR PARAMETER NOT ON OR OFF\r\n");
}

} // namespace

StandInSpeechd::StandInSpeechd(const QString& socketPath, QObject* parent) : QObject(parent)
{
    // A socket file left behind by an earlier run would make listen() fail.
    QLocalServer::removeServer(socketPath);
    m_server.listen(socketPath);
    connect(&m_server, &QLocalServer::newConnection, this, &StandInSpeechd::accept);
    m_speakTimer.setSingleShot(true);
    connect(&m_speakTimer, &QTimer::timeout, this, &StandInSpeechd::finishSpeaking);
}

StandInSpeechd::~StandInSpeechd()
{
    // Disconnected from this object first, because abort() emits disconnected(), and that handler
    // removes entries from the list being walked here.
    for (const auto& c : std::as_const(m_clients)) {
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
        }
    }
}

QString StandInSpeechd::address() const
{
    return QStringLiteral("unix_socket:") + m_server.fullServerName();
}

void StandInSpeechd::setSpeakingTime(std::chrono::milliseconds time)
{
    m_speakingTime = time;
}

// While off, commands are still recorded and carried out; only the replies and events are held
// back, in send.
void StandInSpeechd::setAnswering(bool answering)
{
    m_answering = answering;
}

// Cuts every connection without a farewell. The messages stay in the list, and events for them go
// nowhere, since clientById no longer finds their client.
void StandInSpeechd::dropClients()
{
    for (const auto& c : std::as_const(m_clients)) {
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
        }
    }
    m_clients.clear();
}

// Ends the current message without waiting out its time, and the next queued one begins at once.
// Does nothing when none is being spoken.
void StandInSpeechd::endCurrent()
{
    m_speakTimer.stop();
    finishSpeaking();
}

QStringList StandInSpeechd::texts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

QStringList StandInSpeechd::textsWith(Fate fate) const
{
    QStringList out;
    for (const Message& m : m_messages)
        if (m.fate == fate)
            out << m.text;
    return out;
}

// Compares beginnings without regard to case, so "SET SELF RATE" counts "set self rate 10" too.
// Lines of message text are not among the commands.
int StandInSpeechd::count(const QString& commandStart) const
{
    int n = 0;
    for (const QString& c : m_commands)
        n += c.startsWith(commandStart, Qt::CaseInsensitive);
    return n;
}

// Messages that wait because speaking is switched off count as unfinished too.
bool StandInSpeechd::isQuiet() const
{
    for (const Message& m : m_messages)
        if (m.fate == Fate::Queued || m.fate == Fate::Speaking)
            return false;
    return true;
}

void StandInSpeechd::accept()
{
    // One signal can stand for several waiting connections, so they are taken until none is left.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        auto client = std::make_shared<Client>();
        client->socket = socket;
        client->id = m_nextClient++;
        m_clients << client;
        // The handlers get a plain pointer and use it only after finding it in m_clients, so the
        // list alone decides how long a client lives.
        Client* raw = client.get();
        connect(socket, &QLocalSocket::readyRead, this, [this, raw] { read(raw); });
        connect(socket, &QLocalSocket::disconnected, this, [this, raw] {
            for (qsizetype i = 0; i < m_clients.size(); ++i) {
                if (m_clients[i].get() == raw) {
                    if (raw->socket)
                        raw->socket->deleteLater();
                    m_clients.removeAt(i);
                    return;
                }
            }
        });
    }
}

StandInSpeechd::Client* StandInSpeechd::clientById(int id) const
{
    for (const auto& c : m_clients)
        if (c->id == id)
            return c.get();
    return nullptr;
}

void StandInSpeechd::read(Client* raw)
{
    // Held while its lines are answered: a line can end the connection
    // (QUIT), and the disconnection lets go of the client at once.
    std::shared_ptr<Client> held;
    for (const auto& c : m_clients)
        if (c.get() == raw)
            held = c;
    Client* client = held.get();
    if (!client || !client->socket)
        return;
    // What follows the last CR LF waits for the next call: "SPEAK\r\nHel" gives one line and
    // leaves "Hel" in the buffer.
    client->buffer += client->socket->readAll();
    // The daemon reads exactly one line, ended by CR LF, at a time.
    qsizetype end;
    while ((end = client->buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = client->buffer.left(end);
        client->buffer.remove(0, end + 2);
        const int id = client->id;
        handleLine(client, line);
        // Asked by id, because handling the line may have taken the client off the list.
        if (!clientById(id))
            return;  // gone while answering
    }
}

void StandInSpeechd::handleLine(Client* client, const QByteArray& line)
{
    if (client->inData) {
        if (line == ".") {
            // The growth of the list tells whether the data became a message; empty data does not.
            // The reply goes out before speakNext, so the client learns the message's number
            // before its BEGIN.
            const qsizetype before = m_messages.size();
            send(client, endOfData(client));
            if (m_messages.size() > before)
                emit messageReceived(m_messages.last().text);
            speakNext();
            return;
        }
        // SSIP doubles a leading dot in message text, as a lone dot ends it: ".." stands for "."
        // and "...etc" for "..etc".
        const QByteArray text = line.startsWith("..") ? line.mid(1) : line;
        // The line is noted but still stays part of the message.
        if (kCommandLine.match(QString::fromUtf8(text)).hasMatch())
            m_commandsInData << QString::fromUtf8(text);
        client->data << text;
        return;
    }
    m_commands << QString::fromUtf8(line);
    emit commandReceived(m_commands.last());
    const QList<QByteArray> words = line.split(' ');
    const QByteArray verb = lower(words.first());
    if (verb == "cancel" || verb == "stop") {
        const QByteArray who = lower(words.value(1));
        if (who != "self" && who != "all") {
            send(client, "514 ERR PARAMETER INVALID\r\n");
            return;
        }
        // The reply comes first, so the 703 events follow it. CANCEL takes queued messages as well
        // as the spoken one, STOP only the spoken one: with A spoken and B queued, CANCEL drops
        // both, while STOP drops A and lets B begin.
        send(client, verb == "cancel" ? "213 OK CANCELED\r\n" : "210 OK STOPPED\r\n");
        for (Message& m : m_messages) {
            const bool mine = who == "all" || m.client == client->id;
            if (mine && (verb == "cancel" || m.fate == Fate::Speaking))
                cancel(m);
        }
        speakNext();
        return;
    }
    if (verb == "quit" || verb == "bye") {
        send(client, "231 HAPPY HACKING\r\n");
        if (client->socket)
            client->socket->disconnectFromServer();
        return;
    }
    send(client, command(client, line));
}

// Gives the reply as text and leaves the sending to handleLine. Verbs and parameter names are
// compared in lower case, so their case does not matter.
QByteArray StandInSpeechd::command(Client* client, const QByteArray& line)
{
    const QList<QByteArray> words = line.split(' ');
    const QByteArray verb = lower(words.first());
    if (verb == "speak") {
        // From here on handleLine treats this client's lines as text, until a line with a single
        // dot.
        client->inData = true;
        client->data.clear();
        return "230 OK RECEIVING DATA\r\n";
    }
    if (verb == "history" && lower(words.value(1)) == "get" && lower(words.value(2)) == "client_id")
        return "245-" + QByteArray::number(client->id) + "\r\n245 OK CLIENT ID SENT\r\n";
    if (verb == "list" && lower(words.value(1)) == "synthesis_voices") {
        QByteArray reply;
        for (const auto& [name, language] : std::as_const(m_voices))
            reply += "249-" + name.toUtf8() + '\t' + language.toUtf8() + "\tnone\r\n";
        return reply + "249 OK VOICE LIST SENT\r\n";
    }
    if (verb != "set")
        return "500 ERR INVALID COMMAND\r\n";
    if (words.size() < 4)
        return "510 ERR MISSING PARAMETER\r\n";
    // Only the client name and the priority insist on SELF; the other settings go to the sending
    // client whatever the target word is.
    const bool self = lower(words.at(1)) == "self";
    const QByteArray what = lower(words.at(2));
    const QByteArray value = words.at(3);
    if (what == "client_name") {
        if (!self)
            return "514 ERR PARAMETER INVALID\r\n";
        // The name is one word of exactly three parts.
        if (value.count(':') != 2)
            return "311 ERR COULDNT SET CLIENT_NAME\r\n";
        m_clientNames << QString::fromUtf8(lower(value));
        return "208 OK CLIENT NAME SET\r\n";
    }
    if (what == "priority") {
        if (!self)
            return "301 ERR COULDNT SET PRIORITY\r\n";
        const QByteArray p = lower(value);
        if (p != "important" && p != "message" && p != "text" && p != "notification"
            && p != "progress")
            return "408 ERR UNKNOWN PRIORITY\r\n";
        client->priority = QString::fromUtf8(p);
        return "202 OK PRIORITY SET\r\n";
    }
    if (what == "rate" || what == "pitch") {
        bool ok = false;
        const int n = value.toInt(&ok);
        const bool rate = what == "rate";
        if (!ok)
            return "511 ERR PARAMETER NOT A NUMBER\r\n";
        // Both ends of the range are allowed: -100 and 100 are taken, -101 and 101 refused, each
        // with a code that tells rate from pitch and low from high.
        if (n < -100)
            return rate ? "410 ERR RATE TOO LOW\r\n" : "412 ERR PITCH TOO LOW\r\n";
        if (n > 100)
            return rate ? "409 ERR RATE TOO HIGH\r\n" : "411 ERR PITCH TOO HIGH\r\n";
        (rate ? client->rate : client->pitch) = n;
        return rate ? "203 OK RATE SET\r\n" : "204 OK PITCH SET\r\n";
    }
    if (what == "language") {
        client->language = QString::fromUtf8(value);
        return "201 OK LANGUAGE SET\r\n";
    }
    if (what == "volume") {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok)
            return "511 ERR PARAMETER NOT A NUMBER\r\n";
        if (n < -100 || n > 100)
            return "413 ERR VOLUME OUT OF RANGE\r\n";
        client->volume = n;
        return "218 OK VOLUME SET\r\n";
    }
    if (what == "punctuation") {
        const QByteArray level = lower(value);
        if (level != "none" && level != "some" && level != "most" && level != "all")
            return "513 ERR PARAMETER INVALID\r\n";
        client->punctuation = QString::fromUtf8(level);
        return "205 OK PUNCTUATION SET\r\n";
    }
    if (what == "synthesis_voice")
        return "209 OK VOICE SET\r\n";
    if (what == "ssml_mode")
        return onOff(value, "219 OK SSML MODE SET\r\n");
    if (what == "notification") {
        const QByteArray type = lower(value);
        // The state is the fifth word; when it is missing, value() gives an empty one, which is
        // refused as neither on nor off.
        const QByteArray state = lower(words.value(4));
        if (state != "on" && state != "off")
            return "513 ERR PARAMETER NOT ON OR OFF\r\n";
        const bool on = state == "on";
        // "all" switches the three kinds this class sends. Index marks, pause and resume are
        // accepted but change nothing.
        if (type == "begin" || type == "all")
            client->notifyBegin = on;
        if (type == "end" || type == "all")
            client->notifyEnd = on;
        if (type == "cancel" || type == "all")
            client->notifyCancel = on;
        if (type != "begin" && type != "end" && type != "cancel" && type != "all"
            && type != "index_marks" && type != "pause" && type != "resume")
            return "514 ERR PARAMETER INVALID\r\n";
        return "220 OK NOTIFICATION SET\r\n";
    }
    return "514 ERR PARAMETER INVALID\r\n";
}

QByteArray StandInSpeechd::endOfData(Client* client)
{
    client->inData = false;
    // A dot straight after SPEAK leaves nothing to say: no message is made and no number is used
    // up.
    if (client->data.isEmpty())
        return "227 OK MESSAGE CANCELED\r\n";
    Message m;
    m.id = m_nextMessage++;
    m.client = client->id;
    m.text = QString::fromUtf8(client->data.join('\n'));
    m.priority = client->priority;
    m.rate = client->rate;
    m.pitch = client->pitch;
    m.punctuation = client->punctuation;
    m.volume = client->volume;
    m.language = client->language;
    client->data.clear();
    const QByteArray reply = "225-" + QByteArray::number(m.id) + "\r\n225 OK MESSAGE QUEUED\r\n";
    // A text message cancels every earlier one of its kind; a message queues.
    if (m.priority != QLatin1String("message") && m.priority != QLatin1String("important")) {
        send(client, reply);
        for (Message& old : m_messages)
            if (old.priority == m.priority)
                cancel(old);
        m_messages << m;
        return {};
    }
    m_messages << m;
    return reply;
}

void StandInSpeechd::send(Client* client, const QByteArray& bytes)
{
    if (!m_answering || bytes.isEmpty() || !client->socket)
        return;
    client->socket->write(bytes);
    client->socket->flush();
}

// Sends an event only to a client that is still connected and asked for its kind. It takes three
// lines, the message's number before the client's: for message 7 of client 2, "701-7", "701-2" and
// "701 BEGIN".
void StandInSpeechd::event(int clientId, int code, int messageId, const char* what)
{
    Client* client = clientById(clientId);
    if (!client)
        return;
    const bool wanted = (code == 701 && client->notifyBegin) || (code == 702 && client->notifyEnd)
                        || (code == 703 && client->notifyCancel);
    if (!wanted)
        return;
    const QByteArray c = QByteArray::number(code);
    send(client, c + '-' + QByteArray::number(messageId) + "\r\n" + c + '-'
                     + QByteArray::number(clientId) + "\r\n" + c + ' ' + what + "\r\n");
}

void StandInSpeechd::cancel(Message& message)
{
    // A message that has ended or was cancelled keeps its fate, so callers may pass the whole list
    // through here.
    if (message.fate != Fate::Queued && message.fate != Fate::Speaking)
        return;
    if (message.fate == Fate::Speaking) {
        m_speakTimer.stop();
        // The next message is not started here: callers cancel in a loop, and one begun now might
        // be cancelled a moment later. handleLine calls speakNext once the loop is done.
        m_speaking = -1;
    }
    message.fate = Fate::Cancelled;
    // While speaking is switched off, the fate changes but no event is sent.
    if (m_speakingOn)
        event(message.client, 703, message.id, "CANCELED");
}

// Takes the earliest message still queued; priority plays no part in the order. It returns at once
// while another is being spoken, so it may be called after any change.
void StandInSpeechd::speakNext()
{
    if (m_speaking >= 0 || !m_speakingOn)
        return;
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        Message& m = m_messages[i];
        if (m.fate != Fate::Queued)
            continue;
        m.fate = Fate::Speaking;
        m_speaking = int(i);
        event(m.client, 701, m.id, "BEGIN");
        m_speakTimer.start(m_speakingTime);
        return;
    }
}

void StandInSpeechd::finishSpeaking()
{
    if (m_speaking < 0 || m_speaking >= m_messages.size())
        return;
    Message& m = m_messages[m_speaking];
    // Cleared before speakNext, which would otherwise take this message for one still being spoken
    // and start nothing.
    m_speaking = -1;
    if (m.fate == Fate::Speaking) {
        m.fate = Fate::Ended;
        event(m.client, 702, m.id, "END");
    }
    speakNext();
}
