#include "platform/web/PageElements.h"

#include <algorithm>
#include <limits>
#include <utility>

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
// How much of a heading's line names it.
constexpr qsizetype kNameLength = 300;

// Letters of either case match only where the text changed them (a style
// that shows a heading in capitals): a search first looks for the exact text.
bool sameLetter(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return a == b || (cs == Qt::CaseInsensitive && a.toCaseFolded() == b.toCaseFolded());
}

// How many characters of needle (blanks single) stand at hay[at], blanks
// matching any blanks; end is where they end in hay.
qsizetype matchedAt(QStringView hay, qsizetype at, QStringView needle, Qt::CaseSensitivity cs,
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
    return j;
}

bool startsWith(QChar c, QChar first, Qt::CaseSensitivity cs)
{
    return c == first
           || (cs == Qt::CaseInsensitive
               && (c == first.toLower() || c == first.toUpper() || sameLetter(c, first, cs)));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// The next place at or after from, and before limit, that may begin needle:
// its first character, or that letter in the other case.
qsizetype nextStart(QStringView hay, qsizetype from, qsizetype limit, QChar first,
                    Qt::CaseSensitivity cs)
{
    // The exact character is looked for by the library's fast search.
    if (cs == Qt::CaseSensitive || first.toLower() == first.toUpper())
        return hay.first(limit).indexOf(first, from);
    for (qsizetype i = from; i < limit; ++i) {
        if (startsWith(hay[i], first, cs))
            return i;
    }
    return -1;
}

// The first place at or after from (and before from + reach) where needle
// stands, or -1; end is where it ends there.
qsizetype find(QStringView hay, qsizetype from, qsizetype reach, QStringView needle,
               Qt::CaseSensitivity cs, qsizetype& end)
{
    if (needle.isEmpty() || reach <= 0 || from >= hay.size())
        return -1;
    const QChar first = needle[0];
    const qsizetype limit = std::min(hay.size(), from + reach);
    for (qsizetype i = nextStart(hay, from, limit, first, cs); i >= 0;
         i = nextStart(hay, i + 1, limit, first, cs)) {
        const qsizetype matched = matchedAt(hay, i, needle, cs, end);
        if (matched < needle.size() && matched < kEnoughMatched)
            continue;
        // A text is not found inside a word ("Go" in "algorithm").
        if (isWordChar(first) && i > 0 && isWordChar(hay[i - 1]))
            continue;
        if (end - i >= needle.size() && isWordChar(needle.back()) && end < hay.size()
            && isWordChar(hay[end]))
            continue;
        return i;
    }
    return -1;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0xA0);
}

// Whether only blanks stand between at and the end of its line.
bool endsLine(QStringView hay, qsizetype at)
{
    while (at < hay.size() && isBlank(hay[at]))
        ++at;
    return at == hay.size() || hay[at] == QLatin1Char('\n');
}

// The first line beginning at or after from (and before from + reach) that
// is needle, blanks around it aside, or begins with it when needle is cut
// from a longer text; -1 when there is none. end is where needle ends. A
// heading is shown as a line of its own: a paragraph that begins with the
// same words is not it.
qsizetype findLine(QStringView hay, qsizetype from, qsizetype reach, QStringView needle,
                   bool cutShort, Qt::CaseSensitivity cs, qsizetype& end)
{
    if (needle.isEmpty() || reach <= 0)
        return -1;
    const qsizetype limit = std::min(hay.size(), from + reach);
    qsizetype line = from;
    if (line > 0 && hay[line - 1] != QLatin1Char('\n')) {
        line = hay.indexOf(QLatin1Char('\n'), line);
        if (line < 0)
            return -1;
        ++line;
    }
    while (line < limit) {
        qsizetype at = line;
        while (at < hay.size() && isBlank(hay[at]))
            ++at;
        qsizetype stop = at;
        if (at < limit && startsWith(hay[at], needle[0], cs)
            && matchedAt(hay, at, needle, cs, stop) == needle.size()
            && (cutShort ? stop >= hay.size() || !isWordChar(hay[stop]) || !isWordChar(needle.back())
                         : endsLine(hay, stop))) {
            end = stop;
            return at;
        }
        line = hay.indexOf(QLatin1Char('\n'), at);
        if (line < 0)
            return -1;
        ++line;
    }
    return -1;
}

// Whether the text is on one line with single blanks between its words:
// what the script and the snapshot reader send mostly is, and is then taken
// as it is.
bool isSimple(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') ? text[i + 1] == QLatin1Char(' ') : c.isSpace())
            return false;
    }
    return true;
}

QString needleOf(const QString& text)
{
    if (text.size() <= kNeedleLength && isSimple(text))
        return text;
    QString n = text.size() > kNeedleLength * 2 ? text.left(kNeedleLength * 2) : text;
    n = n.simplified();
    if (n.size() > kNeedleLength)
        n.truncate(kNeedleLength);
    return n;
}

bool isContainer(PageElement::Kind kind)
{
    using K = PageElement::Kind;
    return kind == K::Landmark || kind == K::List || kind == K::Table || kind == K::ListItem
           || kind == K::Quote;
}

bool showsNoText(PageElement::Kind kind)
{
    using K = PageElement::Kind;
    return kind == K::Graphic || kind == K::Frame || kind == K::Object;
}

// Places the elements of a page in its text, in document order: one search
// that only moves forward, shared by the links and the outline's entries.
class Placement
{
public:
    Placement(const QString& bodyText, const QVector<PageElements::Link>& links, QVector<PageElement>& out)
        : m_body(bodyText), m_hay(bodyText), m_links(links), m_out(out)
    {
    }

    // Places the links up to index count, each looked for starting before
    // limit; one not found (or not drawn) stays where the search stands.
    void placeLinks(int count, qsizetype limit)
    {
        count = std::min<int>(count, int(m_links.size()));
        for (; m_link < count; ++m_link) {
            const PageElements::Link& link = m_links[m_link];
            PageElement e;
            e.kind = PageElement::Kind::Link;
            e.detail = m_link;
            e.name = link.text;
            e.role = link.address;
            e.position = int(m_cursor);
            qsizetype end = m_cursor;
            const qsizetype at =
                link.shown ? findAhead(needleOf(e.name), std::min(kLinkReach, limit - m_cursor), end) : -1;
            if (at >= 0) {
                e.position = int(at);
                m_cursor = end;
            }
            m_out.append(std::move(e));
        }
    }

    void placeEntry(const OutlineEntry& entry)
    {
        PageElement e;
        e.kind = entry.kind;
        e.detail = entry.detail;
        e.length = entry.length;
        e.columns = entry.columns;
        e.headerRow = entry.headerRow;
        e.headerColumn = entry.headerColumn;
        e.checked = entry.checked;
        e.role = entry.role;
        e.name = entry.name;
        e.id = entry.id;
        if (entry.kind == PageElement::Kind::Heading)
            placeHeading(entry, std::move(e));
        else
            placeLandmark(entry, std::move(e));
    }

    qsizetype textSize() const { return m_hay.size(); }

private:
    // Finds text ahead, exact letters first, and returns its place or -1;
    // end is where it ends there.
    qsizetype findAhead(const QString& needle, qsizetype reach, qsizetype& end) const
    {
        qsizetype at = find(m_hay, m_cursor, reach, needle, Qt::CaseSensitive, end);
        if (at < 0)
            at = find(m_hay, m_cursor, reach, needle, Qt::CaseInsensitive, end);
        return at;
    }

    qsizetype lineAhead(const QString& needle, bool cutShort, qsizetype& end) const
    {
        qsizetype at = findLine(m_hay, m_cursor, kReach, needle, cutShort, Qt::CaseSensitive, end);
        if (at < 0)
            at = findLine(m_hay, m_cursor, kReach, needle, cutShort, Qt::CaseInsensitive, end);
        return at;
    }

    void placeLandmark(const OutlineEntry& entry, PageElement e)
    {
        placeLinks(entry.linksBefore, m_hay.size());
        qsizetype end = m_cursor;
        const qsizetype at = findAhead(needleOf(entry.text), kReach, end);
        e.position = int(at >= 0 ? at : m_cursor);
        // What shows no text (a graphic, a frame) is found by the text
        // that follows it and stands just before that text.
        if (at >= 0 && showsNoText(entry.kind))
            e.position = int(std::max(m_cursor, at - 1));
        // A leaf moves the search past itself, a container only to its
        // beginning (what it holds comes next).
        if (at >= 0)
            m_cursor = isContainer(entry.kind) || showsNoText(entry.kind) ? at : end;
        m_out.append(std::move(e));
    }

    // A heading's line is looked for before the links ahead of it are
    // placed, and they are looked for before it only: a link whose text
    // shows again past the heading does not carry the search past it.
    void placeHeading(const OutlineEntry& entry, PageElement e)
    {
        const QString needle = needleOf(entry.text);
        const bool cutShort = entry.text.size() > kNeedleLength
                              && (isSimple(entry.text) || entry.text.simplified().size() > kNeedleLength);
        qsizetype end = m_cursor;
        bool exactLine = true;
        qsizetype at = lineAhead(needle, cutShort, end);
        while (at >= 0 && m_link < entry.linksBefore) {
            placeLinks(m_link + 1, at + 1);
            if (m_cursor > at)
                at = lineAhead(needle, cutShort, end);
        }
        placeLinks(entry.linksBefore, m_hay.size());
        if (at < 0) {
            at = findAhead(needle, kReach, end);
            exactLine = false;
        }
        // Not in the text: not shown.
        if (at < 0)
            return;
        e.position = int(at);
        nameAsShown(e, needle, at, end, exactLine && !cutShort);
        m_out.append(std::move(e));
        // The links in the heading are in its text.
        m_cursor = at;
        placeLinks(entry.linksBefore + entry.linksInside, end);
        m_cursor = std::max(m_cursor, end);
    }

    // Named as the text shows it: its line there, without what the page
    // hides in it (a sign that shows on hover). A line that is the text
    // is its name already.
    void nameAsShown(PageElement& e, const QString& needle, qsizetype at, qsizetype end,
                     bool wholeLine) const
    {
        if (wholeLine && m_hay.sliced(at, end - at) == QStringView(needle)) {
            e.name = needle;
            return;
        }
        qsizetype lineEnd = m_body.indexOf(QLatin1Char('\n'), at);
        if (lineEnd < 0)
            lineEnd = m_body.size();
        const QString shown = m_body.mid(at, std::min(lineEnd - at, kNameLength)).simplified();
        if (!shown.isEmpty())
            e.name = shown;
    }

    const QString& m_body;
    const QStringView m_hay;
    const QVector<PageElements::Link>& m_links;
    QVector<PageElement>& m_out;
    qsizetype m_cursor = 0;
    int m_link = 0;
};

} // namespace

QVector<PageElement> PageElements::locate(const QString& bodyText, const QVector<Link>& links,
                                          const QVector<OutlineEntry>& outline)
{
    QVector<PageElement> out;
    out.reserve(links.size() + outline.size());
    Placement placement(bodyText, links, out);
    for (const OutlineEntry& entry : outline)
        placement.placeEntry(entry);
    placement.placeLinks(int(links.size()), placement.textSize());
    return out;
}

QString PageElements::languageAt(const QVector<PageElement>& elements, int position)
{
    // In document order a passage inside another comes after it: the last
    // that holds the position is the innermost. Before the body (the title)
    // is the document's own.
    const qint64 at = std::max(position, 0);
    QString language;
    for (const PageElement& e : elements) {
        if (e.position > at)
            break;
        if (e.kind == PageElement::Kind::Language && at < qint64(e.position) + e.detail)
            language = e.name;
    }
    return language;
}

bool PageElements::nameFromImage(QVector<PageElement>& elements, PageElement::Kind kind,
                                 const QString& id, const QString& text)
{
    if (id.isEmpty() || text.isEmpty())
        return false;
    bool named = false;
    // Read without detaching: a big page's map is shared with the pane.
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const PageElement& e = std::as_const(elements).at(i);
        if (e.kind != kind || e.id != id || !e.name.trimmed().isEmpty())
            continue;
        PageElement& changed = elements[i];
        changed.name = text;
        changed.nameFromImage = true;
        named = true;
    }
    return named;
}

void PageElements::textInserted(QVector<PageElement>& elements, int first, int position, int length)
{
    if (length <= 0 || first < 0)
        return;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        PageElement& e = elements[i];
        if (i >= first) {
            if (e.position >= position)
                e.position += length;
            continue;
        }
        // A passage in a language of its own keeps its length in detail.
        int& span = e.kind == PageElement::Kind::Language ? e.detail : e.length;
        if (span > 0 && e.position <= position && qint64(position) < qint64(e.position) + span)
            span = int(std::min<qint64>(qint64(span) + length, std::numeric_limits<int>::max()));
    }
}
