#pragma once
// Pages made up for benchmarks and tests: the same bytes every run.
#include <QByteArray>
#include <algorithm>

// A long index page: `headings` sections of equal share, `links` links in
// one-line paragraphs between them, each fifth link to a section of the
// page itself (a fragment link), the others to pages of the same site. With
// the defaults it is about 10 MB.
inline QByteArray indexPage(int links = 100000, int headings = 20000)
{
    QByteArray page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>Index of "
                      "everything</title></head><body>\n";
    page.reserve(qsizetype(links) * 105 + qsizetype(headings) * 40 + 256);
    const int perSection = headings > 0 ? std::max(1, links / headings) : links;
    int section = 0;
    for (int i = 0; i < links; ++i) {
        if (headings > 0 && i % perSection == 0 && section < headings) {
            page += "<h2 id=\"s" + QByteArray::number(section) + "\">Section "
                    + QByteArray::number(section) + "</h2>\n";
            ++section;
        }
        const QByteArray n = QByteArray::number(i);
        const QByteArray href = i % 5 == 4
                                    ? "#s" + QByteArray::number(std::max(0, section - 1))
                                    : "/entries/" + n + ".html";
        page += "<p>Entry " + n + ", with some plain words on it: <a href=\"" + href
                + "\">entry " + n + "</a>.</p>\n";
    }
    page += "</body></html>\n";
    return page;
}
