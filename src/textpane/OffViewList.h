#pragma once
#include <QListWidget>

// The pane's hidden list of the text as it went in. Its current row follows
// the text being added, and a stock list view tells assistive technology of
// every such move as a focus and selection change, even hidden and without
// the focus: a screen reader then left the control the user was on to read
// this list. This one keeps its moves to itself, and is a window of its own
// that is never shown, so that it is no child of the pane on the bus either
// (the pane still owns it).
class OffViewList : public QListWidget {
    Q_OBJECT
public:
    explicit OffViewList(QWidget* parent = nullptr);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
