#pragma once
#include <QString>
#include <vector>

class QWidget;

// Window search over the program's own widgets: the title of a widget is
// its window title, or its accessible name when it has none; its class is
// the name of its C++ class.
class WidgetSearch {
public:
    // Depth-first from start (all top-level widgets when null): each
    // child's own children are searched before the child itself is tested.
    // titlePattern gets "*" appended; both patterns are case-sensitive "Like"
    // patterns (see like()). With onlyOne, a level stops at its first
    // match. matches receives the matches from element 0; returns the number
    // of matches minus 1, or 0 with element 0 null when nothing matched.
    static int findWidgets(QWidget* start, QString titlePattern, const QString& classPattern,
                           std::vector<QWidget*>& matches, bool onlyOne);

    // Pattern match: "*" any run of characters, "?" one character, "#" one
    // digit, "[list]" one character of the list (ranges like a-z allowed),
    // "[!list]" one character not in it.
    static bool like(const QString& text, const QString& pattern);

    static QString windowText(const QWidget* widget);
    static QString className(const QWidget* widget);
};
