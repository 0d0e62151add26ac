#pragma once
// The labels of a tree node's children, in order.
#include <QStringList>
#include <QTreeWidgetItem>

inline QStringList childLabels(const QTreeWidgetItem* node)
{
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}
