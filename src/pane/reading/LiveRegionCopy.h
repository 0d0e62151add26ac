#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class TextPane;

// Keeps the text pane's copy of the page's live regions: a region's new
// text takes the place of what it showed before, found where the region
// was last seen in the pane (blanks matching any blanks); a region the
// pane does not show has its text added on a line of its own, and is
// changed there afterwards. The caret stays on the text it was on.
class LiveRegionCopy {
public:
    explicit LiveRegionCopy(TextPane& text) : m_text(text) {}

    // The region regionId shows text now; former is what it showed before
    // as the page last told it (used until the pane has the region's own).
    void regionChanged(const QString& regionId, const QString& text, const QString& former);
    // The pane's page text starts at bodyStart: a region is looked for
    // there, not in what came before it.
    void setBodyStart(int bodyStart) { m_bodyStart = bodyStart; }
    // Another page, or the pane emptied: no region is known in it.
    void forget();

    struct Place {
        int position = 0;
        int length = 0;
    };
    // Where text is in haystack, from `from` on, blanks matching any blanks:
    // the place nearest `near` (the first when near is negative).
    static std::optional<Place> find(const QString& haystack, const QString& text, int from, int near);

private:
    struct Copy {
        QString text;
        int position = -1;   // in the pane, where it was put last
    };
    static constexpr int kMaxRegions = 256;

    TextPane& m_text;
    QHash<QString, Copy> m_regions;
    int m_bodyStart = 0;
};
