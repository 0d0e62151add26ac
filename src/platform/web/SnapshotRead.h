#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QString>
#include <functional>
#include <optional>

// What a page reading (see PageReading) shares: the bounds of its reads,
// the script a small page sends its reading with, and the work it does on
// worker threads, each answer coming on the interface thread.
namespace SnapshotRead {
// Without the element map a snapshot carries this many of the top
// document's links itself; the others come in this many parts.
constexpr int kInlineLinks = 2048;
constexpr int kLinkParts = 6;

using Done = std::function<void(const DocumentSnapshot&)>;

// The script that has a small page send its reading at its load's end (see
// PageScripts::loadReading), with text read up to maxTextChars, with the
// element map or without.
QString atLoadScript(qsizetype maxTextChars, bool withElementMap);
// Turns a snapshot's JSON text into the snapshot on a worker thread (for a
// big page that is tens of milliseconds the window would otherwise stand
// still) and hands it to done on the interface thread. A body text given
// is the one the page's elements are placed in.
void parseOffThread(QString json, std::optional<QString> bodyText, Done done);
// Makes a snapshot with work on a worker thread and hands it to done on
// the interface thread.
void offThread(std::function<DocumentSnapshot()> work, Done done);
}
