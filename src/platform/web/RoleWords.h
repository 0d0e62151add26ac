#pragma once
#include "platform/web/PageElements.h"

#include <QString>

// What screen readers call a page's elements, in the user's language: "heading level 2", "link",
// "visited link", "list of 3 items", "table with 4 rows and 3 columns",
// "edit", "button", "check box, not checked".
namespace RoleWords {
// A form field of that type (the input's type, "select", "textarea",
// "button"), with its state where it has one.
QString field(const QString& type, qint8 checked = -1);
// "list of 3 items", "table with 4 rows and 3 columns".
QString list(int items);
QString table(int rows, int columns);
// "navigation landmark": a landmark of that ARIA role.
QString landmark(const QString& role);
// A link or picture named by the text read from its picture:
// "SUBSCRIBE, text from image".
QString fromImage(const QString& text);
// The role of an element, without its name; empty for a passage in a
// language of its own, which has none.
QString of(const PageElement& element, bool visited = false);
}
