#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "platform/web/ReadingAtLoad.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWebEnginePage;

// Reading a page's document through its scripts (see PageScripts): the
// JSON texts are parsed on worker threads, and every answer comes on the
// interface thread.
namespace SnapshotRead {
// Without the element map a snapshot carries this many of the top
// document's links itself; the others come in this many parts.
constexpr int kInlineLinks = 2048;
constexpr int kLinkParts = 6;

using Done = std::function<void(const DocumentSnapshot&)>;
using TextFirst = std::function<void(const QString& title, const QString& bodyText)>;

// Reads the document once: the title and body text with textScript first
// (textFirst, when given, gets them as soon as they are there), then the
// rest, with the page's element map or without. done gets the snapshot
// once, or an invalid one at the time limit; nothing comes after context
// has gone. What the page sent at its load's end (sent) takes the place of
// the reads; all comes a tick later all the same.
void read(QWebEnginePage& page, const QString& textScript, bool withElementMap, QObject* context,
          Done done, TextFirst textFirst, std::optional<SentReading> sent = std::nullopt);
// The script that has a small page send its reading at its load's end (see
// PageScripts::loadReading), with text read up to maxTextChars, with the
// element map or without.
QString atLoadScript(qsizetype maxTextChars, bool withElementMap);
// Turns a snapshot's JSON text into the snapshot on a worker thread (for a
// big page that is tens of milliseconds the window would otherwise stand
// still) and hands it to done on the interface thread. A body text given
// is the one the page's elements are placed in.
void parseOffThread(QString json, std::optional<QString> bodyText, Done done);
}
