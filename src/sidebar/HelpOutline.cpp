/*
 * Turns a tab-indented text file into nested tree nodes and reads the selected one out. parse()
 * touches no widget: it records each topic's parent and preceding sibling as indexes of earlier
 * topics, so load() can make the items in one forward pass. When parse() stops at an error, load()
 * still shows the topics before it and hands the error on. readSelected() relies on the tag and
 * marker role that load() stores on each node.
 */
#include "sidebar/HelpOutline.h"

#include "textpane/TextPane.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTreeWidget>
#include <array>
#include <vector>

namespace {
// Nesting level 0-4 by the tab at the fourth, third, second or first character.
int levelOf(QStringView line)
{
    // The deepest position is tested first, since a level 3 line usually has tabs at the shallower
    // positions too. Five leading tabs still give 4.
    for (int level = 4; level >= 1; --level) {
        if (line.size() >= level && line.at(level - 1) == QLatin1Char('\t'))
            return level;
    }
    return 0;
}
}

HelpOutline::Parsed HelpOutline::parse(const QByteArray& bytes)
{
    Parsed result;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8.decode(bytes);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    // The topic last placed at each level, as an index into the topics.
    std::array<int, 5> lastAtLevel;
    // -1 means that no topic of the level has been seen, so an indented first line fails both
    // placements below and ends in the error.
    lastAtLevel.fill(-1);
    int previousLevel = 0;
    int lineNumber = 0;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        // Blank lines count too, so an error names the line's real position in the file.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (result.topics.size() >= kMaxTopics) {
            result.error = QStringLiteral("The help file has more than %1 topics").arg(kMaxTopics);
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
                // For "\tKeys: Press F1" the level is 1 and the colon is at 5: the text is "Keys"
                // and the tag, from 7 on, "Press F1". The clamp matters when the colon stands
                // before the level's position, because mid() takes a negative length as "to the
                // end".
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
            // After A, \tB, \t\tC, the line \tD is level 1 following level 2: it takes B's parent
            // and goes right after B.
            topic.parent = result.topics.at(sibling).parent;
            topic.after = sibling;
        } else {
            result.error = QStringLiteral("Line %1 is a topic of level %2, but no topic of "
                                          "that level comes before it")
                               .arg(lineNumber)
                               .arg(level);
            return result;
        }
        // Taken before the append, when the size is still this topic's index.
        lastAtLevel[level] = int(result.topics.size());
        previousLevel = level;
        result.topics.append(std::move(topic));
    }
    return result;
}

HelpOutline::LoadResult HelpOutline::load(QTreeWidget& tree, const QString& path)
{
    LoadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return result;
    result.fileFound = true;
    if (file.size() > kMaxFileBytes) {
        result.error = QStringLiteral("The help file %1 is larger than %2 MB")
                           .arg(QFileInfo(path).fileName())
                           .arg(kMaxFileBytes >> 20);
        return result;
    }
    const Parsed parsed = parse(file.read(kMaxFileBytes));

    // Cleared only once the file has been read, so a missing or oversized file leaves the old
    // nodes in place.
    tree.clear();
    tree.setRootIsDecorated(true);
    // Runs parallel to parsed.topics, so a topic's indexes work here unchanged.
    std::vector<QTreeWidgetItem*> items;
    items.reserve(parsed.topics.size());
    for (const Topic& topic : parsed.topics) {
        auto* item = new QTreeWidgetItem(QStringList{topic.text});
        item->setData(0, Qt::UserRole, topic.tag);
        item->setData(0, kHelpNodeRole, true);
        QTreeWidgetItem* parent = topic.parent >= 0 ? items[topic.parent] : nullptr;
        if (topic.after >= 0) {
            QTreeWidgetItem* sibling = items[topic.after];
            if (parent)
                parent->insertChild(parent->indexOfChild(sibling) + 1, item);
            else
                tree.insertTopLevelItem(tree.indexOfTopLevelItem(sibling) + 1, item);
        } else if (parent) {
            parent->addChild(item);
        } else {
            tree.addTopLevelItem(item);
        }
        items.push_back(item);
    }
    result.error = parsed.error;
    return result;
}

HelpOutline* HelpOutline::install(QTreeWidget& tree, TextPane& text,
                                  std::function<void(const QString&)> say)
{
    // On a repeated call the first reader stays, and the new text pane and callback are ignored.
    if (auto* existing = tree.findChild<HelpOutline*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new HelpOutline(tree, text, std::move(say));
}

// Being the tree's child lets install() find the reader again and ties its lifetime to the tree;
// the text pane is held by reference and must outlive its use.
HelpOutline::HelpOutline(QTreeWidget& tree, TextPane& text,
                         std::function<void(const QString&)> say)
    : QObject(&tree), m_tree(tree), m_text(text), m_say(std::move(say))
{
}

void HelpOutline::readSelected()
{
    QTreeWidgetItem* item = m_tree.currentItem();
    if (!item || !item->data(0, kHelpNodeRole).toBool())
        return;
    const QString tag = item->data(0, Qt::UserRole).toString();
    m_text.addText(tag + QLatin1Char('\n'), true);
    m_say(tag);
}
