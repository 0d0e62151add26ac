#pragma once
#include "platform/documents/PdfText.h"

#include <QString>

// A PDF's text as a plain web page the browser shows and the page reading
// reads like any other: its title, a "Page <n>" line before each page's
// lines, and each page's links after them. Everything the document holds is
// escaped: none of it is markup. A document too long for one page is cut,
// with a last line that says so.
namespace PdfPage {
// The engine takes a page made in memory as an address of at most 2 MB,
// percent-encoded; the page stays under that.
constexpr qsizetype kMaxEncodedSize = 1'900'000;
constexpr qsizetype kMaxTitle = 1000;
QString html(const PdfText& pdf);
}
