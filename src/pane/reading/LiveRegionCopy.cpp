/*
 * Replaces a live region's old text in the pane, or adds the new text at the end when the old one
 * is not found. m_regions remembers a region's last text and position, which the next change uses
 * as the text to look for and the place to look near. Positions are only hints, since edits
 * elsewhere can shift the text.
 */
#include "pane/reading/LiveRegionCopy.h"

#include "textpane/TextPane.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

void LiveRegionCopy::regionChanged(const QString& regionId, const QString& text, const QString& former)
{
    const auto known = m_regions.constFind(regionId);
    const bool isKnown = known != m_regions.cend();
    const QString before = isKnown ? known->text : former;
    if (!before.trimmed().isEmpty()) {
        // An unknown region has no position, so -1 takes the first match from the body start.
        const std::optional<Place> place =
            find(m_text.text(), before, m_bodyStart, isKnown ? known->position : -1);
        if (place && m_text.replaceText(place->position, place->length, text)) {
            m_regions.insert(regionId, Copy{text, place->position});
            return;
        }
    }
    // Not in the pane: on a line of its own at the end, where addLine puts
    // it (after a line break when the last line is not ended).
    const QString all = m_text.text();
    // With "abc" in the pane and an append position of 3, addLine breaks the line first, so the
    // text starts at 4.
    int at = m_text.appendPosition();
    if (!m_text.isAppending() && !all.isEmpty() && !all.endsWith(QLatin1Char('\n'))
        && !all.endsWith(QChar::ParagraphSeparator))
        ++at;
    m_text.addLine(text);
    // A region dropped here is looked for by its former text at its next change.
    if (m_regions.size() >= kMaxRegions && !isKnown)
        m_regions.clear();
    m_regions.insert(regionId, Copy{text, at});
}

void LiveRegionCopy::forget()
{
    m_regions.clear();
    m_bodyStart = 0;
}

std::optional<LiveRegionCopy::Place> LiveRegionCopy::find(const QString& haystack, const QString& text,
                                                         int from, int near)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+"),
                                                            QRegularExpression::UseUnicodePropertiesOption),
                                         Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    QStringList escaped;
    escaped.reserve(words.size());
    // Escaped so that "3.5 (new)" matches as written, not as a pattern.
    for (const QString& word : words)
        escaped << QRegularExpression::escape(word);
    const QRegularExpression pattern(escaped.join(QStringLiteral("\\s+")),
                                     QRegularExpression::UseUnicodePropertiesOption);
    std::optional<Place> best;
    // A text the page repeats many times is looked at so far, no further.
    constexpr int kMaxLooks = 10000;
    int looks = 0;
    auto matches = pattern.globalMatch(haystack, std::max(0, std::min(from, int(haystack.size()))));
    while (matches.hasNext() && looks++ < kMaxLooks) {
        const QRegularExpressionMatch match = matches.next();
        const Place place{int(match.capturedStart()), int(match.capturedLength())};
        if (near < 0)
            return place;
        // With near at 50 and matches at 10, 40 and 70, 40 replaces 10, then 70 is no nearer and
        // lies past 50, so the search ends with 40.
        if (!best || std::abs(place.position - near) < std::abs(best->position - near))
            best = place;
        else if (place.position > near)
            break;   // the places only go further from here
    }
    return best;
}
