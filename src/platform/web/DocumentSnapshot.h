#pragma once
#include "platform/web/PageElements.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// One read of a page's document, taken by the extraction script in the
// engine's isolated world. Everything the page reading, the links list, the
// page-structure tree and the form collection look at comes from here.
// A member the page does not offer is empty; nothing here throws.

// A form element or a link, with the state it had when it was read or when
// it raised an event. `id` is stable for the element's life in its document.
struct ElementInfo {
    QString id;
    QString typeName;      // run-time type name: "HTMLInputElement", "HTMLSelectElement",
                           // "HTMLTextAreaElement", "HTMLAnchorElement", "HTMLAreaElement", ...
    QString type;          // the type string as the element reports it ("text", "select-one")
    QString name;
    QString value;         // always empty for password fields: their value never leaves the page
    bool checked = false;  // on/off status of a radio button or check box
    QString pressed;       // a toggle button: "true", "false" or "mixed"; empty for others
    // A control the page made from another element with a role alone:
    // "button", "checkbox", "radio", "switch", "link", "tab", "menuitem",
    // "menuitemcheckbox" or "menuitemradio"; empty for native ones.
    QString role;
    // Such a check box, radio, switch or checked menu item: "true", "false" or "mixed".
    QString ariaChecked;
    QString ariaSelected;  // such a tab: "true" or "false"
    int positionInSet = 0; // a tab: its place among its list's tabs, from 1; 0 when not known
    int setSize = 0;       // and how many tabs the list has
    bool outsideForm = false;   // a field that belongs to no form of the page
    QString textBefore;    // adjacent text right before the element ("beforeBegin")
    QString textAfter;     // adjacent text right after the element ("afterEnd")
    // What the page labels a form field with: its <label> elements, else
    // aria-labelledby, aria-label, title, placeholder (the first that gives
    // any text), blanks collapsed.
    QString label;
    int selectedIndex = -1;      // select: selected option, -1 when none
    QStringList options;         // select: option texts
    QString innerText;     // links and anchors
    QString href;          // links and anchors
    // A link without a name of its own is named by the text read out of
    // its picture (innerText then holds that text).
    bool nameFromImage = false;
};

struct FormInfo {
    QString id;
    QString name;
    QVector<ElementInfo> elements;   // the form's elements in index order
};

struct DocumentSnapshot;

struct FrameInfo {
    QString name;
    QString location;
    // The frame's document when it is readable (same origin); null otherwise.
    std::shared_ptr<DocumentSnapshot> document;
};

struct DocumentSnapshot {
    bool valid = false;      // false when no document could be read at all
    QString title;
    QString nameProp;        // the document's name: its title, as the engine reports it
    QString location;        // the document's address
    QString bodyText;        // innerText of the body
    bool readInPart = false; // the title or the text was too long and is cut
    QVector<ElementInfo> links;     // document.links in document order (a and area with href)
    QVector<ElementInfo> anchors;   // document.anchors (a with name)
    QVector<FrameInfo> frames;      // window.frames in order
    QVector<FormInfo> forms;        // document.forms in order
    // The top document's headings, landmarks, links, fields, lists and
    // tables placed in bodyText, in document order (empty for a frame's).
    QVector<PageElement> elements;
};

// The current state of one element at the moment it raised an event.
struct ElementEvent {
    enum class Kind { Focus, KeyUp, Change };
    Kind kind = Kind::Focus;
    ElementInfo element;           // id and current state (value, checked, selection)
    int selectionStart = 0;        // caret / selection in a text field
    int selectionEnd = 0;
    QString selectedText;          // the page's current selection text, empty when none
};
