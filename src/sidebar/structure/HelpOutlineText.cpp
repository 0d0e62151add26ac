/*
 * Reads the outline text in one pass, line by line, and gives each topic its place as indexes into
 * the list built so far. Two things carry over between lines: the level of the previous topic and
 * the latest topic at each level. An error ends the pass but keeps the topics already placed.
 */
#include "sidebar/structure/HelpOutlineText.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <array>

namespace HelpOutlineText {
namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HelpOutlineText)
};

// Nesting level 0-4 by the tab at the fourth, third, second or first character.
int levelOf(QStringView line)
{
    // Deepest first, because a line with three leading tabs also has one at the first and second
    // character.
    for (int level = 4; level >= 1; --level) {
        if (line.size() >= level && line.at(level - 1) == QLatin1Char('\t'))
            return level;
    }
    return 0;
}
}

Parsed parse(const QByteArray& bytes)
{
    Parsed result;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8.decode(bytes);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    // The topic last placed at each level, as an index into the topics.
    std::array<int, 5> lastAtLevel;
    lastAtLevel.fill(-1);
    int previousLevel = 0;
    int lineNumber = 0;
    // The lines are views into content, which must stay unchanged during the loop.
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        // Blank lines count too, so an error names the line as an editor shows it.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (result.topics.size() >= kMaxTopics) {
            result.error = Texts::tr("The help file has more than %1 topics").arg(kMaxTopics);
            return result;
        }

        Topic topic;
        topic.level = levelOf(line);
        const int level = topic.level;
        if (level == 0) {
            topic.text = topic.tag = line.toString();
        } else {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon >= 0) {
                // With a tab and then "Open: Opens a file", level is 1 and colon 5: the text is
                // the 4 characters "Open", the tag starts at 7. A colon before the level would
                // give a negative length, which mid takes as the whole rest; qMax makes it 0.
                topic.text = line.mid(level, qMax<qsizetype>(0, colon - level)).toString();
                topic.tag = line.mid(colon + 2).toString();
            } else {
                topic.text = topic.tag = line.mid(1).toString();
            }
        }
        if (topic.text.size() > kMaxTopicLength)
            topic.text.truncate(kMaxTopicLength);

        if (level == 0) {
            // a root, after the others
        } else if (previousLevel == level - 1 && lastAtLevel[previousLevel] >= 0) {
            topic.parent = lastAtLevel[previousLevel];
        } else if (const int sibling = lastAtLevel[level]; sibling >= 0) {
            // Reached on the same level, a shallower one or a jump deeper: levels 0, 1, 1 give the
            // third topic parent 0 and after 1.
            topic.parent = result.topics.at(sibling).parent;
            topic.after = sibling;
        } else {
            result.error = Texts::tr("Line %1 is a topic of level %2, but no topic of "
                                     "that level comes before it")
                               .arg(lineNumber)
                               .arg(level);
            return result;
        }
        // The size before the append is the new topic's own index.
        lastAtLevel[level] = int(result.topics.size());
        previousLevel = level;
        result.topics.append(std::move(topic));
    }
    return result;
}

}
