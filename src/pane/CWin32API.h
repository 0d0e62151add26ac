#pragma once
#include <QString>
#include <vector>

class QWidget;

// Window search over the program's own widgets: the title of a widget is
// its window title, or its accessible name when it has none; its class is
// the name of its C++ class.
class CWin32API {
public:
    // Depth-first from hWndStart (all top-level widgets when null): each
    // child's own children are searched before the child itself is tested.
    // TitleToFind gets "*" appended; both patterns are case-sensitive "Like"
    // patterns (see like()). With blnOnlyOne, a level stops at its first
    // match. lhWnd receives the matches from element 0; returns the number
    // of matches minus 1, or 0 with element 0 null when nothing matched.
    static int FindWindow(QWidget* hWndStart, QString TitleToFind, const QString& ClassToFind,
                          std::vector<QWidget*>& lhWnd, bool blnOnlyOne);

    // Pattern match: "*" any run of characters, "?" one character, "#" one
    // digit, "[list]" one character of the list (ranges like a-z allowed),
    // "[!list]" one character not in it.
    static bool like(const QString& text, const QString& pattern);

    static QString windowText(const QWidget* widget);
    static QString className(const QWidget* widget);
};
