#include "sidebar/HelpOutline.h"

#include "textpane/TextPane.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTreeWidget>
#include <array>

namespace {
// Nesting level 0-4 by the tab at the fourth, third, second or first character.
int levelOf(const QString& line)
{
    for (int level = 4; level >= 1; --level) {
        if (line.size() >= level && line.at(level - 1) == QLatin1Char('\t'))
            return level;
    }
    return 0;
}
}

HelpOutline::LoadResult HelpOutline::load(QTreeWidget& tree, const QString& path)
{
    LoadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    result.fileFound = true;

    tree.clear();
    tree.setRootIsDecorated(true);

    std::array<QTreeWidgetItem*, 5> lastAtLevel{};
    int previousLevel = 0;
    int lineNumber = 0;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;

        const int level = levelOf(line);
        QString text;
        QString tag;
        if (level == 0) {
            text = tag = line;
        } else {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon >= 0) {
                text = line.mid(level, qMax(0, colon - level));
                tag = line.mid(colon + 2);
            } else {
                text = tag = line.mid(1);
            }
        }

        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, Qt::UserRole, tag);
        item->setData(0, kHelpNodeRole, true);
        if (level == 0) {
            tree.addTopLevelItem(item);
        } else if (previousLevel == level - 1 && lastAtLevel[previousLevel]) {
            lastAtLevel[previousLevel]->addChild(item);
        } else if (QTreeWidgetItem* sibling = lastAtLevel[level]) {
            if (QTreeWidgetItem* parent = sibling->parent())
                parent->insertChild(parent->indexOfChild(sibling) + 1, item);
            else
                tree.insertTopLevelItem(tree.indexOfTopLevelItem(sibling) + 1, item);
        } else {
            delete item;
            result.error = QStringLiteral("Line %1 is a topic of level %2, but no topic of "
                                          "that level comes before it")
                               .arg(lineNumber)
                               .arg(level);
            return result;
        }
        lastAtLevel[level] = item;
        previousLevel = level;
    }
    return result;
}

HelpOutline* HelpOutline::install(QTreeWidget& tree, TextPane& text,
                                  std::function<void(const QString&)> say)
{
    if (auto* existing = tree.findChild<HelpOutline*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new HelpOutline(tree, text, std::move(say));
}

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
