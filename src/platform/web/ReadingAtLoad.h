#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

// The answers of the reading's scripts as a small page sent them itself at
// its load's end (see PageScripts::loadReading): the title and text, then
// the snapshot's head and the parts of its links, or the whole snapshot
// with the element map, each a JSON text as the scripts return it.
struct SentReading {
    QString title;
    QString bodyText;
    bool cut = false;
    QString head;
    std::vector<QString> linkParts;
    std::optional<QString> whole;   // with the element map
};

// The channel object the page's load end sends its reading to (in the
// isolated world only). It keeps what one document sent until the reading
// takes it, once: after that, or once a new document is on its way, what
// was sent is forgotten, and nothing more is taken until the next document.
class ReadingAtLoad : public QObject {
    Q_OBJECT
public:
    explicit ReadingAtLoad(int linkParts, QObject* parent = nullptr);

    // Called from the page's load end, in this order.
    Q_INVOKABLE void text(const QString& address, const QString& title, const QString& bodyText,
                          bool cut);
    // index -1 is the head, then the link parts from 0.
    Q_INVOKABLE void part(const QString& address, int index, const QString& json);
    // The rest in one, with the element map.
    Q_INVOKABLE void whole(const QString& address, const QString& json);

    // A new document is on its way: what the last one sent is of no use.
    void expectDocument();
    // What the document at this address sent, when all of it is in, in the
    // form asked for (with the element map or without).
    std::optional<SentReading> take(const QUrl& address, bool withElementMap);

private:
    void forget();

    int m_linkParts;
    bool m_open = false;   // the current document's reading may still come
    QString m_address;
    std::optional<SentReading> m_reading;
    bool m_headIn = false;
    int m_partsIn = 0;
};
