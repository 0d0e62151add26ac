#pragma once
#include "platform/web/PageElements.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// Says a line of the page's text with what its elements are, the way the
// quick keys name them: "Deltas, heading level 2", "Ferry times, link",
// "list of 3 items, Apples" on entering a list and "out of list, ..." on
// the first line past it. Off, a line is its text alone. Positions are in
// the page's body text; the lines come from the arrow keys and say all.
class LineMeaning {
    Q_DECLARE_TR_FUNCTIONS(LineMeaning)

public:
    using Visited = std::function<bool(const QString& address)>;
    explicit LineMeaning(Visited visited = {});

    // Stored in the settings; on unless the user turned it off.
    bool isOn() const { return m_on; }
    void setOn(bool on);

    // The line [from, to) as it is to be said; text is what it shows. The
    // lists and tables entered and left are those of the line read before.
    QString describe(const QVector<PageElement>& elements, int from, int to, const QString& text);
    // The caret came to the line by other means (a quick key, a find): the
    // next line read is compared with it.
    void follow(int from, int to) { m_previous = Range{from, to}; }
    // Text went into the page's text at position: the line read before
    // moves on with it when it lay after.
    void textInserted(int position, int length)
    {
        if (m_previous && m_previous->from >= position) {
            m_previous->from += length;
            m_previous->to += length;
        }
    }
    // A new page: no line read before.
    void reset() { m_previous.reset(); }

private:
    struct Range {
        int from;
        int to;
    };
    Visited m_visited;
    bool m_on = true;
    std::optional<Range> m_previous;
};
