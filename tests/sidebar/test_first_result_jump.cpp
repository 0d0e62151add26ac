// After a web search: the jump to the first result in the side-bar tree.
#include "sidebar/FirstResultJump.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(FirstResultJump, SelectsTheFirstNodeNamedOneFromTheThirdOn)
{
    const struct {
        QStringList texts;   // nodes in tree order; "  x" is a child of the node before
        int expected;        // index of the selected node, -1 for none
    } cases[] = {
        {{"page", "form", "1. ", "a", "1. ", "b"}, 2},
        {{"1. ", "1. ", "x", "y"}, -1},          // the first two nodes never count
        {{"page", "x", "1.", "1.  ", " 1. ", "y"}, -1},  // the text must be exactly "1. "
        {{"page", "list", "  a", "  1. ", "z"}, 3},  // found inside a collapsed node
        {{}, -1},
    };
    for (const auto& c : cases) {
        QTreeWidget tree;
        QList<QTreeWidgetItem*> flat;
        for (const QString& text : c.texts) {
            QTreeWidgetItem* item;
            if (text.startsWith("  ") && !flat.isEmpty() && text.trimmed() != "")
                item = new QTreeWidgetItem(flat.last()->parent() ? flat.last()->parent() : flat.last(),
                                           QStringList{text.mid(2)});
            else
                item = new QTreeWidgetItem(&tree, QStringList{text});
            flat << item;
        }
        const bool jumped = FirstResultJump::jump(tree);
        EXPECT_EQ(jumped, c.expected >= 0) << c.texts.join("|").toStdString();
        if (c.expected >= 0)
            EXPECT_EQ(tree.currentItem(), flat.at(c.expected)) << c.texts.join("|").toStdString();
        else
            EXPECT_EQ(tree.currentItem(), nullptr) << c.texts.join("|").toStdString();
    }
}
