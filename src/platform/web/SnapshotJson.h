#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QByteArray>
#include <optional>

// Turns the JSON texts of the page scripts into our types. The texts come
// from a page we do not trust: every field is checked for its type and
// strings that describe one element are cut to a sane length. A document's
// body text is kept whole: it is the page's content.
namespace SnapshotJson {
// Limits for one element's strings and lists.
constexpr qsizetype kMaxShortText = 4096;      // id, type names, name, href
constexpr qsizetype kMaxLongText = 1 << 20;    // value, innerText, adjacent text
// A page is read up to this much: a title longer than a line is no title,
// and a text longer than this is more than the pane and the voice can take.
constexpr qsizetype kMaxTitle = 1000;
constexpr qsizetype kMaxPageText = 8 << 20;
constexpr qsizetype kMaxOptions = 10000;
// The largest report of one element event that is looked at.
constexpr qsizetype kMaxEventJson = 8 << 20;

// An invalid snapshot when the text is not a JSON object. Safe to call on
// any thread.
DocumentSnapshot parseSnapshot(const QByteArray& json);
// The same for a snapshot read without the top document's body text, which
// was read apart: the page's elements are placed in that text.
DocumentSnapshot parseSnapshot(const QByteArray& json, const QString& topBodyText);
// Nothing when the report is malformed or of an unknown kind.
std::optional<ElementEvent> parseEvent(const QByteArray& json);
}
