/*
 * Turns a parsed help outline into tree nodes and reads the selected one out.
 * HelpOutlineText::parse does the placing and hands over topics that refer to each other by index;
 * load only rebuilds those links as tree items. The tag and the marker role stored on each item
 * are all that readSelected needs later.
 */
#include "sidebar/structure/HelpOutline.h"

#include "sidebar/structure/HelpOutlineText.h"

#include "textpane/TextPane.h"

#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <array>
#include <vector>

HelpOutline::LoadResult HelpOutline::load(QTreeWidget& tree, const QString& path)
{
    LoadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return result;
    result.fileFound = true;
    // Checked before tree.clear(), so a refused file leaves the old nodes standing. Exactly
    // 1048576 bytes still passes; the shift by 20 turns that limit into 1 for the message.
    if (file.size() > HelpOutlineText::kMaxFileBytes) {
        result.error = tr("The help file %1 is larger than %2 MB")
                           .arg(QFileInfo(path).fileName())
                           .arg(HelpOutlineText::kMaxFileBytes >> 20);
        return result;
    }
    const HelpOutlineText::Parsed parsed = HelpOutlineText::parse(file.read(HelpOutlineText::kMaxFileBytes));

    tree.clear();
    tree.setRootIsDecorated(true);
    std::vector<QTreeWidgetItem*> items;
    items.reserve(parsed.topics.size());
    for (const HelpOutlineText::Topic& topic : parsed.topics) {
        auto* item = new QTreeWidgetItem(QStringList{topic.text});
        item->setData(0, Qt::UserRole, topic.tag);
        item->setData(0, kHelpNodeRole, true);
        // items grows in step with parsed.topics, and parent and after always name earlier topics,
        // so these indexes are already filled.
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
    // The constructor makes the tree the QObject parent, which is how a second call finds the
    // first reader. That call's text and say are then ignored.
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
    // Nodes made elsewhere carry no value in this role, which reads as false.
    if (!item || !item->data(0, kHelpNodeRole).toBool())
        return;
    const QString tag = item->data(0, Qt::UserRole).toString();
    m_text.addText(tag + QLatin1Char('\n'), true);
    m_say(tag);
}
