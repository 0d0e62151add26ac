#pragma once
#include <QList>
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

    // Bounds on what an outline file may hold; past them the file is not a
    // help outline any more, and loading stops with a description.
    static constexpr qint64 kMaxFileBytes = 1 << 20;
    static constexpr int kMaxTopics = 10000;
    static constexpr int kMaxTopicLength = 1000;

    // One topic line, placed: under parent (an index into the topics before
    // it, -1 for a root) right after the sibling after (-1: as the last one).
    struct Topic {
        int level = 0;
        QString text;
        QString tag;
        int parent = -1;
        int after = -1;
    };
    struct Parsed {
        QList<Topic> topics;
        QString error;   // empty when every line was placed
    };
    // Reads the outline from the file's bytes (UTF-8; bad bytes read as
    // replacement characters). On a line that cannot be placed, or past the
    // bounds, it stops there with the topics read so far.
    static Parsed parse(const QByteArray& bytes);

    // Fills tree from the outline file. A missing file leaves the tree as it
    // is. On a line that cannot be placed, loading stops there and the nodes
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
