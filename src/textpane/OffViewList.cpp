#include "textpane/OffViewList.h"

OffViewList::OffViewList(QWidget* parent) : QListWidget(parent)
{
    // Assistive technology lists the children of a window that are no
    // windows themselves, and the windows that were shown.
    setWindowFlag(Qt::Window);
}

// The list view's own versions only add the accessibility events to the
// item view's; the item view's still keep the view itself up to date.
void OffViewList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
}

void OffViewList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
}
