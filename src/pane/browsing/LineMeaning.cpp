/*
 * Turns one line of page text into the phrase to be spoken, adding words for the elements on it.
 * describe compares the line with the one kept in m_previous, so a list or table is announced when
 * reading crosses its edge, while headings, links and other leaves are named on the line where
 * they begin. The searches are binary, so the elements must come sorted by position.
 */
#include "pane/browsing/LineMeaning.h"

#include "platform/web/RoleWords.h"
#include "platform/SettingsGroup.h"

#include <algorithm>

namespace {

using Kind = PageElement::Kind;

bool isContainer(Kind kind)
{
    return kind == Kind::List || kind == Kind::Table;
}

// Elements that a line names after its text.
bool isLeaf(Kind kind)
{
    return kind == Kind::Heading || kind == Kind::Link || kind == Kind::Field
           || kind == Kind::Graphic || kind == Kind::Frame || kind == Kind::Object;
}

bool overlaps(const PageElement& e, int from, int to)
{
    // An element or line of no length counts as one character, so a list at 10 with length 0 still
    // overlaps the empty line [10, 10). The 64-bit sum cannot overflow.
    const qint64 end = qint64(e.position) + std::max(e.length, 1);
    return e.position < std::max(to, from + 1) && from < end;
}

QString leftWords(Kind kind)
{
    return kind == Kind::List ? LineMeaning::tr("out of list") : LineMeaning::tr("out of table");
}

} // namespace

LineMeaning::LineMeaning(Visited visited) : m_visited(std::move(visited))
{
    m_on = SettingsGroup(Store::kTitle).flag(Store::kRoleWords);
}

void LineMeaning::setOn(bool on)
{
    m_on = on;
    SettingsGroup(Store::kTitle).setFlag(Store::kRoleWords, on);
}

QString LineMeaning::describe(const QVector<PageElement>& elements, int from, int to,
                              const QString& text)
{
    // The line is remembered even while the words are off, so the first line described after
    // turning them on is compared with its true predecessor.
    const std::optional<Range> previous = std::exchange(m_previous, Range{from, to});
    const bool blank = text.trimmed().isEmpty();
    if (!m_on) {
        if (blank)
            return LineMeaning::tr("blank");
        // Text read out of a picture is said to be so.
        const auto from_ = std::lower_bound(elements.cbegin(), elements.cend(), from,
                                            [](const PageElement& e, int at) { return e.position < at; });
        for (auto it = from_; it != elements.cend() && it->position < std::max(to, from + 1); ++it) {
            if (it->kind == Kind::Graphic && it->nameFromImage)
                return RoleWords::fromImage(text);
        }
        return text;
    }

    QStringList before;
    QStringList after;
    const QString shown = text.simplified();
    // Only elements that begin before the later of the two lines can hold
    // either; the elements are in document order.
    const int last = std::max(to, previous ? previous->to : to);
    const auto end = std::lower_bound(elements.cbegin(), elements.cend(), last,
                                      [](const PageElement& e, int at) { return e.position < at; });
    for (auto it = elements.cbegin(); it != end; ++it) {
        const PageElement& e = *it;
        if (isContainer(e.kind)) {
            const bool here = overlaps(e, from, to);
            const bool there = previous && overlaps(e, previous->from, previous->to);
            // With no line read before, a container around this line counts as entered. Leaving
            // words are prepended, so they come ahead of entering ones, and a table inside a list
            // is left first: "out of table, out of list".
            if (here && !there)
                before.append(RoleWords::of(e));
            else if (there && !here)
                before.prepend(leftWords(e.kind));
            continue;
        }
        if (!isLeaf(e.kind) || e.position < from || e.position >= std::max(to, from + 1))
            continue;
        const bool visited = e.kind == Kind::Link && m_visited && m_visited(e.role);
        QString words = RoleWords::of(e, visited);
        // An element that is the whole line is named by it already.
        const QString name = e.name.simplified();
        if (!name.isEmpty() && name != shown)
            words += QLatin1Char(' ') + name;
        if (e.nameFromImage)
            words = RoleWords::fromImage(words);
        after.append(words);
    }
    QStringList parts = before;
    if (!blank)
        parts.append(text);
    parts.append(after);
    if (parts.isEmpty())
        return LineMeaning::tr("blank");
    // An empty line that only crosses an edge still says it is empty: "out of list, blank".
    if (blank && after.isEmpty())
        parts.append(LineMeaning::tr("blank"));
    return parts.join(QStringLiteral(", "));
}
