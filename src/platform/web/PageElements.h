#pragma once
#include <QString>
#include <QVector>

// Where the page's headings, landmarks, links, form fields, lists, tables,
// graphics, list items, frames, block quotes, embedded objects and passages
// in a language of their own are in its body text: the map the text pane's quick keys move by. Built
// once per snapshot, off the interface thread, from what the snapshot read.
struct PageElement {
    enum class Kind : quint8 {
        Heading, Landmark, Link, Field, List, Table, Language,
        Graphic, ListItem, Frame, Quote, Object,
    };
    Kind kind = Kind::Heading;
    qint8 checked = -1;  // check box, radio button: 1 checked, 0 not; -1 for the others
    // A button or graphic without a name of its own, named by the text read
    // out of its picture (name holds that text).
    bool nameFromImage = false;
    int position = 0;    // in the body text
    int detail = 0;      // heading: its level; list: items; table: rows; link: its index;
                         // language: the length of its text
    int length = 0;      // list, table: the length of its text
    int columns = 0;     // table: its columns
    // Table: where its markup (<th>, scope) puts its headers: the line of
    // the column headers in its text and the column of the row headers,
    // each from 1; 0 where it marks none (the first row or column is taken).
    int headerRow = 0;
    int headerColumn = 0;
    QString role;        // landmark: its role ("main", "navigation", ...); field: its type;
                         // link: its address
    QString name;        // heading, link: its text; landmark, table: its name; field: its label;
                         // language: its tag as the page wrote it
    QString id;          // field: the element's id in the page
};

// What the snapshot script reports of one element, before it is placed.
struct OutlineEntry {
    PageElement::Kind kind = PageElement::Kind::Heading;
    int linksBefore = 0;   // how many of the document's links come before it
    int linksInside = 0;   // heading: how many links its text holds
    int detail = 0;
    int length = 0;        // list, table: the length of its text
    int columns = 0;       // table
    int headerRow = 0;            // table: as PageElement's
    int headerColumn = 0;
    qint8 checked = -1;    // check box, radio button
    QString role;
    QString name;
    QString text;          // what it begins with, to find it in the body text
    QString id;
};

namespace PageElements {
// Places the links (their texts, in document order) and the outline entries
// in bodyText. Each is looked for after the one before it in document
// order, a little way ahead only, blanks matching any blanks and letters
// of either case; one that is not found there (hidden, or without text)
// takes the place where the search stands. A heading is looked for first,
// as a line of its own, and the links before it only before that line; the
// links inside it in its line. A heading not found is not shown and is left
// out. The result is in document order, so its positions never decrease.
struct Link {
    QString text;
    QString address;
    bool shown = true;   // drawn on the page; one that is not is not looked for
};
QVector<PageElement> locate(const QString& bodyText, const QVector<Link>& links,
                            const QVector<OutlineEntry>& outline);
// The language the page gives the body text at a position: the innermost
// passage in a language of its own that holds it, else the document's own;
// empty when the page names none.
QString languageAt(const QVector<PageElement>& elements, int position);
// Text of this length was put into the body text at position, in front of
// the element at index first: that element and those after it at or past
// the position move on by the length, and a list, table or passage before
// it that holds the position grows by it.
void textInserted(QVector<PageElement>& elements, int first, int position, int length);
// Names the elements of this kind with this id that have no name by the
// text read out of their picture; true when one was named.
bool nameFromImage(QVector<PageElement>& elements, PageElement::Kind kind, const QString& id,
                   const QString& text);
}
