// Reading a bookmarks file, by size, for the shapes that once made the
// reader go back over the rest of the file at each tag: many '<' before
// one '>', many '&' before one ';', quotes that never close, and a real
// export's usual bookmarks. Each runs at 64 KB to 1 MB; the complexity fit
// shows whether the time grows with the size (O(N)) or faster, and the
// 1 MB rows give the time the user waits for the parse.
#include "sidebar/favorites/BookmarksFile.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {
QByteArray repeated(const QByteArray& unit, qsizetype size, const QByteArray& tail = {})
{
    QByteArray out;
    out.reserve(size + tail.size());
    while (out.size() + unit.size() <= size)
        out += unit;
    return out + tail;
}

QByteArray shape(int kind, qsizetype size)
{
    switch (kind) {
    case 0: return repeated("<", size, ">");
    case 1: return repeated("</", size, ">");
    case 2: return "<DT><A HREF=\"x\">" + repeated("&", size, ";</A>");
    case 3: return repeated("<a \">", size);
    case 4: return repeated("<a '\"x>\n", size);
    default:
        return "<DL><p>\n"
               + repeated("<DT><A HREF=\"https://site.test/a/page.html\" ADD_DATE=\"1700000000\">"
                          "A page &amp; its title</A>\n",
                          size, "</DL>\n");
    }
}

void parse(benchmark::State& state, int kind)
{
    const QByteArray content = shape(kind, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BookmarksFile::parse(content));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * content.size());
}
}

#define BOOKMARKS_SHAPE(name, kind)                                                   \
    BENCHMARK_CAPTURE(parse, name, kind)                                              \
        ->RangeMultiplier(2)                                                          \
        ->Range(64 << 10, 1 << 20)                                                    \
        ->Unit(benchmark::kMillisecond)                                               \
        ->Complexity()

BOOKMARKS_SHAPE(lone_lt, 0);
BOOKMARKS_SHAPE(lone_closing, 1);
BOOKMARKS_SHAPE(ampersands, 2);
BOOKMARKS_SHAPE(quote_per_tag, 3);
BOOKMARKS_SHAPE(unclosed_quotes, 4);
BOOKMARKS_SHAPE(export, 5);

BENCHMARK_MAIN();
