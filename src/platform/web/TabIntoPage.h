#pragma once
#include <QPointer>
#include <QWidget>

class QWebEnginePage;

// Tab from the window's own controls into the page lands on the page's
// first element in its Tab order (Shift+Tab on its last), as in a
// browser's own window, and the element is said as it takes the focus. The
// engine takes a focus that arrives by Tab as the document's only, and the
// user would hear nothing until a second Tab. When an element of the page
// has the focus already, it keeps it.
namespace TabIntoPage {
// keys: the widget that takes the page's keys (the view's focus proxy).
void arrived(QWebEnginePage& page, QWidget& keys, bool backwards);
}
