#include "platform/web/PageElements.h"

namespace {

// How far ahead of the last placed element one is looked for. Links follow
// each other closely, and a short link text found far ahead would most
// likely be another one (a hidden link's text shown elsewhere): a link not
// found near stays where the search stands. A heading may come after a long
// stretch of text.
constexpr qsizetype kLinkReach = 400;
constexpr qsizetype kReach = 65536;
// Of a long text, its beginning is enough to find it; past this many
// matched characters a text that goes on differently (a hidden sign at its
// end) still counts as found.
constexpr qsizetype kNeedleLength = 64;
constexpr qsizetype kEnoughMatched = 16;

// Letters of either case match only where the text changed them (a style
// that shows a heading in capitals): a search first looks for the exact text.
bool sameLetter(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return a == b || (cs == Qt::CaseInsensitive && a.toCaseFolded() == b.toCaseFolded());
}

// Whether needle (blanks single) stands at hay[at]; end is where it ends.
bool matchesAt(QStringView hay, qsizetype at, QStringView needle, Qt::CaseSensitivity cs,
               qsizetype& end)
{
    qsizetype i = at;
    qsizetype j = 0;
    while (j < needle.size()) {
        if (needle[j] == QLatin1Char(' ')) {
            if (i >= hay.size() || !hay[i].isSpace())
                break;
            while (i < hay.size() && hay[i].isSpace())
                ++i;
            ++j;
            continue;
        }
        if (i >= hay.size() || !sameLetter(hay[i], needle[j], cs))
            break;
        ++i;
        ++j;
    }
    end = i;
    return j == needle.size() || j >= kEnoughMatched;
}

// The first place at or after from (and before from + reach) where needle
// stands, or -1; end is where it ends there.
qsizetype find(QStringView hay, qsizetype from, qsizetype reach, QStringView needle,
               Qt::CaseSensitivity cs, qsizetype& end)
{
    if (needle.isEmpty())
        return -1;
    const QChar first = needle[0];
    const QChar firstLower = first.toLower();
    const QChar firstUpper = first.toUpper();
    const qsizetype limit = std::min(hay.size(), from + reach);
    for (qsizetype i = from; i < limit; ++i) {
        const QChar c = hay[i];
        const bool starts = c == first
                            || (cs == Qt::CaseInsensitive
                                && (c == firstLower || c == firstUpper || sameLetter(c, first, cs)));
        if (!starts || !matchesAt(hay, i, needle, cs, end))
            continue;
        // A text is not found inside a word ("Go" in "algorithm").
        auto wordChar = [](QChar ch) { return ch.isLetterOrNumber(); };
        if (wordChar(first) && i > 0 && wordChar(hay[i - 1]))
            continue;
        if (end - i >= needle.size() && wordChar(needle.back()) && end < hay.size()
            && wordChar(hay[end]))
            continue;
        return i;
    }
    return -1;
}

QString needleOf(const QString& text)
{
    QString n = text.size() > kNeedleLength * 2 ? text.left(kNeedleLength * 2) : text;
    n = n.simplified();
    if (n.size() > kNeedleLength)
        n.truncate(kNeedleLength);
    return n;
}

bool isContainer(PageElement::Kind kind)
{
    using K = PageElement::Kind;
    return kind == K::Landmark || kind == K::List || kind == K::Table;
}

} // namespace

QVector<PageElement> PageElements::locate(const QString& bodyText, const QVector<Link>& links,
                                          const QVector<OutlineEntry>& outline)
{
    QVector<PageElement> out;
    out.reserve(links.size() + outline.size());
    const QStringView hay(bodyText);
    qsizetype cursor = 0;

    // Finds text ahead and returns its place; a leaf moves the search past
    // itself, a container only to its beginning (what it holds comes next).
    auto place = [&](const QString& text, qsizetype reach, bool container) -> int {
        const QString needle = needleOf(text);
        qsizetype end = cursor;
        qsizetype at = find(hay, cursor, reach, needle, Qt::CaseSensitive, end);
        if (at < 0)
            at = find(hay, cursor, reach, needle, Qt::CaseInsensitive, end);
        if (at < 0)
            return int(cursor);
        cursor = container ? at : end;
        return int(at);
    };

    int link = 0;
    auto placeLinksBefore = [&](int count) {
        count = std::min<int>(count, int(links.size()));
        for (; link < count; ++link) {
            PageElement e;
            e.kind = PageElement::Kind::Link;
            e.detail = link;
            e.name = links[link].text;
            e.role = links[link].address;
            e.position = links[link].shown ? place(e.name, kLinkReach, false) : int(cursor);
            out.append(std::move(e));
        }
    };

    for (const OutlineEntry& entry : outline) {
        placeLinksBefore(entry.linksBefore);
        PageElement e;
        e.kind = entry.kind;
        e.detail = entry.detail;
        e.role = entry.role;
        e.name = entry.name;
        e.id = entry.id;
        const qsizetype before = cursor;
        e.position = place(entry.text, kReach, isContainer(entry.kind));
        // A heading is named as the text shows it: its line there, without
        // what the page hides in it (a sign that shows on hover).
        if (entry.kind == PageElement::Kind::Heading && cursor != before) {
            qsizetype lineEnd = bodyText.indexOf(QLatin1Char('\n'), e.position);
            if (lineEnd < 0)
                lineEnd = bodyText.size();
            const QString shown = bodyText.mid(e.position, std::min<qsizetype>(lineEnd - e.position, 300)).simplified();
            if (!shown.isEmpty())
                e.name = shown;
        }
        out.append(std::move(e));
    }
    placeLinksBefore(int(links.size()));
    return out;
}
