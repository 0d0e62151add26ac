#pragma once
#include "platform/web/PageElements.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class Announcer;
class QKeyEvent;
class TextPane;

// Moves the text pane's caret by the page's elements: single-letter keys
// while quick navigation is on (H heading, 1 to 6 heading of that level,
// D landmark, K link, F form field, L list, T table, B button, E edit
// field, X check box, R radio button, C combo box, G graphic, I list item,
// M frame, V visited link, U unvisited link, Q block quote, O embedded
// object, N the text past a block of links; Shift goes back), Enter on a
// link's or a field's line. On, no key types into the pane; off, the pane
// types as any text box.
class QuickNavigator : public QObject {
    Q_OBJECT
public:
    QuickNavigator(TextPane& text, Announcer& announcer, QObject* parent = nullptr);

    // The page's elements, their positions counted from bodyStart in the
    // pane. Not complete: the map is still being read, and a jump asked for
    // meanwhile is made when it comes.
    void setPage(const QVector<PageElement>& elements, int bodyStart, bool complete = true);
    // The page's link at this index is named by the text of its picture.
    void nameLinkFromImage(int link, const QString& text);
    // The button or graphic with this element id is named by its picture's
    // text ("button, SUBSCRIBE, text from image").
    void nameFromImage(PageElement::Kind kind, const QString& id, const QString& text);
    // Text went into the page's body text at position, in front of the
    // element at index first: the elements after it move on.
    void textInserted(int first, int position, int length);
    bool awaitingMap() const { return m_awaitingMap; }
    const QVector<PageElement>& elements() const { return m_elements; }
    int bodyStart() const { return m_bodyStart; }
    // The text the elements were placed in has gone: none is known until
    // the next page's come (a key waiting for them still waits).
    void forgetElements();
    // The pane's text changed in place at a pane position (a live region's
    // new text): the elements after it move with their text, and those
    // around it take its new length.
    void textReplaced(int position, int removed, int added);

    bool isOn() const { return m_on; }
    // Switches quick navigation, says so and stores it.
    void setOn(bool on);
    // The element jumps; each says what it reached, or "no next ..." and
    // leaves the caret. False when nothing moved.
    enum class Target {
        Heading, Landmark, Link, Field, List, Table,
        Button, Edit, CheckBox, RadioButton, ComboBox, Graphic, ListItem, Frame,
        VisitedLink, UnvisitedLink, Quote, Object,
    };
    bool jump(Target target, bool forward, int level = 0);
    // Moves the caret to a pane position and says the element there and
    // its line (the side bar's elements list opens one this way).
    void moveTo(const PageElement& element);
    // Moves to the next (or previous) line with text that is not all links.
    bool pastLinks(bool forward);
    // Whether a link's address has been visited (V and U, "visited link").
    void setVisited(std::function<bool(const QString&)> visited) { m_visited = std::move(visited); }

    // A key pressed in the text pane: true when it was navigation's.
    bool handleKey(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What an element is called when it is reached: "heading level 2, Installing".
    static QString phrase(const PageElement& element);

signals:
    // The caret moved to an element (the caret reading takes the new line).
    void caretMoved();
    void linkChosen(const QString& address);
    void fieldChosen(const QString& id);

private:
    std::optional<int> find(Target target, bool forward, int level) const;
    bool fits(const PageElement& element, Target target, int level) const;
    bool enter();

    TextPane& m_text;
    Announcer& m_announcer;
    std::function<bool(const QString&)> m_visited;
    QVector<PageElement> m_elements;
    int m_bodyStart = 0;
    bool m_on = false;
    bool m_awaitingMap = false;
    struct Jump {
        Target target;
        bool forward;
        int level;
    };
    std::optional<Jump> m_deferred;
};
