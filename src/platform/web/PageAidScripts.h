#pragma once
#include <QString>

// The scripts behind the page summary and the article reading, from the
// page scripts' resource. Each runs in the isolated world and answers as its
// file says.
namespace PageAidScripts {
// [headings, links, forms, landmarks] of the top document.
QString summary();
// Readability on a copy of the document, written out as text (one JSON text).
QString article();
}
