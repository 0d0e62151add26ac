#pragma once
#include "platform/web/PageElements.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>

class TextPane;

// Puts the text read out of a page's picture into the text pane where the
// picture stands: on a line of its own in front of the text after it, or
// among the words of a line the picture stands inside (always so in a
// table, whose lines are its rows). The caret stays on
// the text it is on. A text that comes while the pane cannot take it (its
// text still going in, the page's map not there yet, the article shown
// instead of the page) waits until it can; each picture's text goes in
// once per reading.
class PictureLines : public QObject {
    Q_OBJECT
public:
    struct Parts {
        TextPane& text;
        // The page's map as the pane shows it, and where its body text begins.
        std::function<const QVector<PageElement>&()> elements;
        std::function<int()> bodyStart;
        // The page's own text is in the pane (not its article).
        std::function<bool()> pageShown;
    };
    explicit PictureLines(Parts parts, QObject* parent = nullptr);

    // A new reading: what was waiting goes.
    void readingBegun();
    // The picture with this element id shows this text.
    void add(const QString& id, const QString& text);
    // Puts in what waits, where it can go now.
    void place();

signals:
    // length characters went in at position of the body text, in front of
    // the element at index first (the picture's own stays where its text
    // now begins; a space put in front of a picture comes first, on its own).
    void inserted(int first, int position, int length);

private:
    struct Waiting {
        QString id;
        QString text;
    };
    Parts m_parts;
    QVector<Waiting> m_waiting;
    QSet<QString> m_placed;
    QTimer m_retry;
};
