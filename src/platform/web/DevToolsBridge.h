#pragma once
#include <QObject>
#include <QString>

class DevToolsChannel;

// The object the devtools page's hook talks to over its web channel: it
// says when it is ready and hands over each answer, a long one in pieces
// (the last one marked). Only our own script runs in that page.
class DevToolsBridge : public QObject {
    Q_OBJECT
public:
    explicit DevToolsBridge(DevToolsChannel& channel);
    Q_INVOKABLE void hello();
    Q_INVOKABLE void answer(int id, const QString& json);
    Q_INVOKABLE void answerPiece(int id, const QString& piece, bool last);

private:
    DevToolsChannel& m_channel;
};
