/*
 * Finds widgets by walking the widget tree and matching each one's text and class name against
 * wildcard patterns. findWidgets prepares the title pattern, lets the recursive search collect
 * matches in a local list, and then fits that list into the caller's array. The patterns are read
 * by likeAt, which steps through text and pattern together and leaves bracketed lists to
 * matchList. No state is kept between calls.
 */
#include "sidebar/WidgetSearch.h"

#include <QApplication>
#include <QWidget>

namespace {
constexpr int kMaxText = 255;

// One bracketed list starting at pattern[p] == '['. Returns the index after
// the closing bracket and whether c belongs; -1 when the list is not closed.
int matchList(const QString& pattern, int p, QChar c, bool& matched)
{
    // A "!" negates only right after the bracket, so "[!]" is a negated empty list and accepts any
    // one character.
    int i = p + 1;
    bool negate = false;
    if (i < pattern.size() && pattern.at(i) == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool inList = false;
    while (i < pattern.size() && pattern.at(i) != QLatin1Char(']')) {
        const QChar lo = pattern.at(i);
        // A hyphen makes a range only between two list characters: "[a-c]" accepts b, while in
        // "[a-]" the hyphen stands for itself.
        if (i + 2 < pattern.size() && pattern.at(i + 1) == QLatin1Char('-')
            && pattern.at(i + 2) != QLatin1Char(']')) {
            const QChar hi = pattern.at(i + 2);
            if (c >= lo && c <= hi)
                inList = true;
            i += 3;
        } else {
            if (c == lo)
                inList = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return -1;
    matched = inList != negate;
    return i + 1;
}

bool likeAt(const QString& text, int t, const QString& pattern, int p)
{
    while (p < pattern.size()) {
        const QChar pc = pattern.at(p);
        if (pc == QLatin1Char('*')) {
            while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
                ++p;
            if (p == pattern.size())
                return true;
            // The star is tried against ever longer runs, starting with none; k reaches
            // text.size() so that a rest such as "[]" can still match at the end of the text.
            for (int k = t; k <= text.size(); ++k) {
                if (likeAt(text, k, pattern, p))
                    return true;
            }
            return false;
        }
        if (pattern.mid(p, 2) == QLatin1String("[]")) {
            p += 2;   // an empty list matches no character at all
            continue;
        }
        if (t >= text.size())
            return false;
        const QChar tc = text.at(t);
        if (pc == QLatin1Char('?')) {
            ++p;
        } else if (pc == QLatin1Char('#')) {
            if (tc < QLatin1Char('0') || tc > QLatin1Char('9'))
                return false;
            ++p;
        } else if (pc == QLatin1Char('[')) {
            bool matched = false;
            const int next = matchList(pattern, p, tc, matched);
            if (next < 0) {   // an unclosed bracket stands for itself
                if (tc != pc)
                    return false;
                ++p;
            } else {
                if (!matched)
                    return false;
                p = next;
            }
        } else {
            if (tc != pc)
                return false;
            ++p;
        }
        ++t;
    }
    return t == text.size();
}

QList<QWidget*> childWindows(QWidget* start)
{
    if (!start)
        return QApplication::topLevelWidgets();
    return start->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// Appends matches with descendants ahead of their parent. The break leaves only this level's loop;
// the calling levels still test their own widget, so onlyOne can yield several matches, such as a
// child and then its parent.
void search(QWidget* start, const QString& title, const QString& cls,
            std::vector<QWidget*>& found, bool onlyOne)
{
    for (QWidget* child : childWindows(start)) {
        search(child, title, cls, found, onlyOne);
        if (WidgetSearch::like(WidgetSearch::windowText(child), title)
            && WidgetSearch::like(WidgetSearch::className(child), cls)) {
            found.push_back(child);
            if (onlyOne)
                break;
        }
    }
}
}

bool WidgetSearch::like(const QString& text, const QString& pattern)
{
    return likeAt(text, 0, pattern, 0);
}

QString WidgetSearch::windowText(const QWidget* widget)
{
    QString text = widget->windowTitle();
    if (text.isEmpty())
        text = widget->accessibleName();
    return text.left(kMaxText);
}

QString WidgetSearch::className(const QWidget* widget)
{
    // A class declared without Q_OBJECT reports the name of its nearest base that has it.
    return QString::fromLatin1(widget->metaObject()->className()).left(kMaxText);
}

int WidgetSearch::findWidgets(QWidget* start, QString titlePattern, const QString& classPattern,
                              std::vector<QWidget*>& matches, bool onlyOne)
{
    titlePattern += QLatin1Char('*');
    std::vector<QWidget*> found;
    search(start, titlePattern, classPattern, found, onlyOne);
    if (found.empty()) {
        if (matches.empty())
            matches.resize(1);
        matches[0] = nullptr;
        if (!onlyOne)
            matches.resize(1);
        // A single match also returns 0 (1 - 1), so callers tell the two apart by matches[0].
        return 0;
    }
    // A caller's array too small for the matches is grown rather than overrun.
    if (!onlyOne || matches.size() < found.size())
        matches.resize(found.size());
    // With onlyOne, a larger array keeps its size, and the elements beyond the copied matches keep
    // their old values.
    std::copy(found.begin(), found.end(), matches.begin());
    return static_cast<int>(found.size()) - 1;
}
