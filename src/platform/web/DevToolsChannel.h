#pragma once
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DevToolsPage;
class DevToolsBridge;
class QTimer;
class QWebChannel;
class QWebEnginePage;

// Our line to the engine's DevTools protocol for one page, opened in
// process: a hidden devtools page is attached to the page and its bundled
// frontend is kept from starting, so nothing but our own commands ever
// reaches the page's agent. No port is opened, the devtools page loads
// nothing from outside and is never shown, and the inspected page has no way
// to it. No protocol domain is switched on unless a caller asks for it; in
// particular the debugger stays off, so a page's `debugger;` statements
// never pause it.
//
// Commands are sent with call(); each one's answer, or its failure (an
// error answer, no answer within the timeout, the channel closed), comes
// back once to its callback on this thread. Calls made before the channel
// is open wait for it. Large answers are parsed off the interface thread.
// An answer can be shaped in the devtools page before it crosses over: a
// shaper is a script function there, given the command's result and
// returning what is sent instead (it trims what the caller never reads).
class DevToolsChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 10000;
    // Answers longer than this are parsed on a worker thread.
    static constexpr qsizetype kParseOnWorkerChars = 64 * 1024;
    // Answers longer than this cross from the devtools page in pieces of at
    // most this many characters, one message each: the engine reads each
    // message whole on the interface thread, and the 6 MB tree of a page of
    // 100,000 links sent at once held the window there for 170 ms.
    static constexpr qsizetype kAnswerPieceChars = 128 * 1024;

    struct Answer {
        bool ok = false;
        QJsonObject result;
        QString error;
    };
    using Callback = std::function<void(const Answer&)>;

    explicit DevToolsChannel(QWebEnginePage& inspected, QObject* parent = nullptr);
    ~DevToolsChannel() override;

    bool isOpen() const { return m_open; }
    // Commands sent and not answered yet.
    int pendingCount() const { return int(m_pending.size()); }
    // The page the channel's frontend runs in (hidden; for tests).
    QWebEnginePage* devToolsPage() const;

    // A shaper for answers: `function` is the source of a script function
    // taking the result and returning what to send instead. Add shapers
    // before the first call that names them.
    void addShaper(const QString& name, const QString& function);

    // Sends one protocol command. `context`, when given, ties the callback to
    // that object: once it is gone the callback is dropped (and a procedure
    // run for it stops, as one does at its timeout).
    void call(const QString& method, const QJsonObject& params, Callback done,
              QObject* context = nullptr, const QString& shaper = QString(),
              int timeoutMs = kDefaultTimeoutMs);

    // A procedure: `function` is the source of a script function run in the
    // devtools page, taking the arguments and a function that sends one
    // protocol command and gives a promise of its result; what it returns
    // (or the promise it returns gives) is the answer. It carries out many
    // commands with one crossing to this thread. Add procedures before the
    // first run that names them.
    void addProcedure(const QString& name, const QString& function);
    void run(const QString& procedure, const QJsonObject& args, Callback done,
             QObject* context = nullptr, int timeoutMs = kDefaultTimeoutMs);

signals:
    void opened();

private:
    friend class DevToolsBridge;
    struct Pending {
        Callback done;
        QPointer<QObject> context;
        bool hasContext = false;
        QTimer* timer = nullptr;
        QMetaObject::Connection contextGone;
        bool procedure = false;
    };
    void onBridgeReady();
    void onAnswer(int id, const QString& json);
    void onAnswerPiece(int id, const QString& piece, bool last);
    void tryOpen();
    // Hands a shaper or procedure to the devtools page: kind is the name of
    // the devtools page's function that takes it ("shaper", "procedure").
    void install(const char* kind, const QString& name, const QString& function);
    struct Queued {
        int id = 0;
        QString method;   // or the procedure's name
        QJsonObject params;
        QString shaper;
        bool procedure = false;
    };
    void enqueue(Queued request, Callback done, QObject* context, int timeoutMs);
    void send(const Queued& request);
    void finish(int id, const Answer& answer);
    // A command whose caller went: forgotten, and a procedure stopped.
    void abandon(int id);
    // Tells the devtools page to give up a procedure's run.
    void stopProcedure(int id);
    void installFrontendScript();

    QPointer<QWebEnginePage> m_inspected;
    std::unique_ptr<DevToolsPage> m_page;
    std::unique_ptr<DevToolsBridge> m_bridge;
    std::unique_ptr<QWebChannel> m_webChannel;
    QHash<QString, QString> m_shapers;
    QHash<QString, QString> m_procedures;
    QHash<int, Pending> m_pending;
    // The pieces of long answers received so far, by command.
    QHash<int, QString> m_pieces;
    std::vector<Queued> m_queue;
    int m_nextId = 1;
    bool m_loaded = false;
    bool m_bridgeReady = false;
    bool m_open = false;
};
