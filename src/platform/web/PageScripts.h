#pragma once
#include <QString>

// The scripts the browser control runs in the engine's isolated world. They
// share one helper (window.__orlavo in that world, one per document) that
// gives every element a stable id and reads an element's state with the
// page's own scripts unable to interfere. Each is a file of scripts/ (see
// ScriptFiles.h); the numbers and names they take go in as JSON.
namespace PageScripts {
// Reads the document into one JSON text (see SnapshotJson.h), all but the
// top document's body text, with the page's outline for its element map;
// links and anchors are [id, kind, name, text, address] tuples.
QString snapshot();
// The snapshot without the element map, with only the first inlineLinks of
// the top document's links; linkPart then reads the others, each part its equal share in order, as a snapshot's
// JSON text with only "location", "origin" and "links". The parts are of
// the links the last snapshotHead took.
QString snapshotHead(int inlineLinks);
QString linkPart(int part, int parts);
// Reads the top document's links and outline alone, as a snapshot's JSON
// text with only "location", "origin", "links" and "outline".
QString elementMap();
// Reads the top document's title and body text, as [title, text, cut]: at
// most this many characters of each, cut true when either was longer.
QString snapshotText(qsizetype maxTextChars, qsizetype maxTitleChars);
// Reads the top document's title alone, as [title, cut, links, address]: at
// most this many characters, cut true when it was longer; the number of its
// links and its address. It needs no layout of the page, so it answers at
// once even on a page whose text takes long to read.
QString title(qsizetype maxTitleChars);
// Listens for focus, key-up and change of form fields and links and reports
// them through the web channel object named by eventBridgeName().
QString elementListener();
// Goes after the listener: reads a page of at most maxElements elements
// and maxLinks links as its load ends, and sends the reading's answers
// (the text as snapshotText, the head as snapshotHead(inlineLinks), then
// each of the parts as linkPart) to the channel object named by
// readingBridgeName(), each with the document's address; it stops at a
// text longer than maxSentChars. withElementMap: the text, then the whole
// snapshot as snapshot() reads it, in place of the head and parts.
QString loadReading(qsizetype maxTextChars, qsizetype maxTitleChars, int inlineLinks, int parts,
                    int maxElements, int maxLinks, qsizetype maxSentChars, bool withElementMap);
const char* readingBridgeName();
// Has the listener report the focused field as if it had just taken the focus.
QString reportFocus();
// Focuses the form field with this id (any text: it goes in as a JSON string).
QString focusField(const QString& id);
const char* eventBridgeName();
}
