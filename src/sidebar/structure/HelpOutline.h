#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class TextPane;

// The help outline in the side-bar tree: one topic per line of a text file,
// nested by leading tabs, the help text after the topic's colon kept as the
// node's tag (Qt::UserRole), which the side bar reads out on F1.
class HelpOutline : public QObject {
    Q_OBJECT
public:
    // Marks the nodes this outline made, so F1 answers only for them.
    static constexpr int kHelpNodeRole = Qt::UserRole + 1;

    // The outcome of loading an outline file into a tree.
    struct LoadResult {
        bool fileFound = false;
        QString error;   // empty when every line was placed
    };

    // Fills tree from the outline file (see HelpOutlineText). A missing file
    // leaves the tree as it is, and so does one too large to be an outline.
    // On a line that cannot be placed, loading stops there and the nodes
    // added so far stay.
    static LoadResult load(QTreeWidget& tree, const QString& path);

    // The reader of help nodes on the tree, installed once per tree.
    static HelpOutline* install(QTreeWidget& tree, TextPane& text,
                                std::function<void(const QString&)> say);
    // Appends the selected help node's tag plus a line break to the text
    // pane and speaks it; nothing when no help node is selected.
    void readSelected();

private:
    HelpOutline(QTreeWidget& tree, TextPane& text, std::function<void(const QString&)> say);

    QTreeWidget& m_tree;
    TextPane& m_text;
    std::function<void(const QString&)> m_say;
};
