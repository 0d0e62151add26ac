// The help outline: the tree built from the outline file and the failures.
#include "sidebar/structure/HelpOutlineText.h"
#include "sidebar/structure/HelpOutline.h"
#include "textpane/TextPane.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// "Text[tag]{children}" of a subtree, to compare whole structures at once.
QString shape(QTreeWidgetItem* item)
{
    // Column 0 supplies both parts: its text, then the tag kept under Qt::UserRole. An item
    // without such data prints empty brackets, which is why a plain item reads as "kept[]".
    QString s = item->text(0) + "[" + item->data(0, Qt::UserRole).toString() + "]";
    if (item->childCount() > 0) {
        QStringList kids;
        for (int i = 0; i < item->childCount(); ++i)
            kids << shape(item->child(i));
        s += "{" + kids.join(",") + "}";
    }
    return s;
}

// Top-level nodes are joined by a space and siblings below them by commas, so "A[A] D[D]" can't be
// mistaken for two children of one node.
QString shape(QTreeWidget& tree)
{
    QStringList roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots << shape(tree.topLevelItem(i));
    return roots.join(" ");
}

class HelpOutlineTest : public ::testing::Test {
protected:
    // Every call writes the same help.txt, replacing what the previous call wrote, so a path
    // returned earlier reads the newest content. Load one outline before writing the next.
    QString outline(const QByteArray& content)
    {
        const QString path = dir.filePath("help.txt");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        // The local QFile closes as the function returns, so the bytes are on disk before the
        // caller hands the path to HelpOutline::load.
        return path;
    }
    QTemporaryDir dir;
    QTreeWidget tree;
};

}

TEST_F(HelpOutlineTest, StructureTable)
{
    // Tabs give the level, and the first colon splits text from tag. The character after that
    // colon is dropped whatever it is: "Tight:xyz" gives the tag "yz", while "Two: colons: here"
    // keeps its second colon. A line without a colon uses its text as the tag too, and loses just
    // one tab, so at level 2 a tab stays in the text. In the jump back, E at level 2 goes under B,
    // the last node of level 1, and F then follows B under A, not under D.
    const struct {
        const char* name;
        QByteArray content;
        QString expected;
    } cases[] = {
        {"nesting", "Root A\n\tChild 1: help one\n\t\tGrand: help g\n\tChild 2: help two\nRoot B\n",
         "Root A[Root A]{Child 1[help one]{Grand[help g]},Child 2[help two]} Root B[Root B]"},
        {"colon split", "R\n\tTight:xyz\n\tTwo: colons: here\n\tEnd:\n",
         "R[R]{Tight[yz],Two[colons: here],End[]}"},
        {"no colon", "R\n\tPlain topic\n\t\tTwo tabs no colon\n",
         "R[R]{Plain topic[Plain topic]{\tTwo tabs no colon[\tTwo tabs no colon]}}"},
        {"empty lines and CRLF", "R\r\n\r\n\tA: a\r\n\n\tB: b\r\n", "R[R]{A[a],B[b]}"},
        {"jump back to a known level", "A\n\tB: b\n\t\tC: c\nD\n\t\tE: e\n\tF: f\n",
         "A[A]{B[b]{C[c],E[e]},F[f]} D[D]"},
        {"level 4", "R\n\t1: a\n\t\t2: b\n\t\t\t3: c\n\t\t\t\t4: d\n",
         "R[R]{1[a]{2[b]{3[c]{4[d]}}}}"},
    };
    // One tree serves all the cases, so each expected string also shows that load clears away the
    // nodes of the case before.
    for (const auto& c : cases) {
        const HelpOutline::LoadResult r = HelpOutline::load(tree, outline(c.content));
        EXPECT_TRUE(r.fileFound) << c.name;
        EXPECT_TRUE(r.error.isEmpty()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(shape(tree), c.expected) << c.name;
        EXPECT_TRUE(tree.rootIsDecorated());
    }
}

TEST_F(HelpOutlineTest, JumpToALevelWithoutANodeStopsAndKeepsWhatCameBefore)
{
    // Deep sits at level 3 when no level 2 node has been made, and Orphan at level 1 before any
    // root. Reading ends there: neither Later nor the A after Orphan gets a node, though both
    // lines are well formed.
    for (const QByteArray& content : {QByteArray("A\n\tB: b\nC\n\t\t\tDeep: d\n\tLater: l\n"),
                                      QByteArray("\tOrphan: o\nA\n")}) {
        const HelpOutline::LoadResult r = HelpOutline::load(tree, outline(content));
        EXPECT_FALSE(r.error.isEmpty());
        if (content.startsWith('A'))
            EXPECT_EQ(shape(tree), "A[A]{B[b]} C[C]");
        else
            EXPECT_EQ(tree.topLevelItemCount(), 0);
    }
}

TEST_F(HelpOutlineTest, UntrustedContentIsBoundedAndReported)
{
    // Root and the numbered lines together make kMaxTopics + 6 topics, so six must be dropped and
    // the error set.
    QByteArray manyTopics = "Root\n";
    for (int i = 0; i < HelpOutlineText::kMaxTopics + 5; ++i)
        manyTopics += "\tTopic " + QByteArray::number(i) + ": help\n";
    const QByteArray longTopic = "R\n\t" + QByteArray(5000, 'x') + ": its help\n";
    // The NUL case passes its length, 13, because a QByteArray built from a bare literal would end
    // at the first NUL. The line-break case expects 0 topics and no error: blank lines don't count
    // towards the topic limit.
    const struct {
        const char* name;
        QByteArray content;
        int topics;
        bool error;
    } cases[] = {
        {"bad bytes read as replacement characters", "R\n\t\xff\xfe: x\n\t\xc3: y\n", 3, false},
        {"a byte-order mark is not part of the first topic", "\xef\xbb\xbfR\n\tA: a\n", 2, false},
        {"NUL bytes", QByteArray("R\0oot\n\tA\0: a\n", 13), 2, false},
        {"too many topics: the first ones stay", manyTopics, HelpOutlineText::kMaxTopics, true},
        {"a very long topic name is cut", longTopic, 2, false},
        {"only line breaks", QByteArray(100000, '\n'), 0, false},
    };
    for (const auto& c : cases) {
        const HelpOutlineText::Parsed parsed = HelpOutlineText::parse(c.content);
        EXPECT_EQ(parsed.topics.size(), c.topics) << c.name;
        EXPECT_EQ(!parsed.error.isEmpty(), c.error) << c.name << ": " << parsed.error.toStdString();
        for (const HelpOutlineText::Topic& t : parsed.topics)
            EXPECT_LE(t.text.size(), HelpOutlineText::kMaxTopicLength) << c.name;
    }
    // The byte 0xFF can't occur in UTF-8, so it decodes to one U+FFFD and the topic keeps its
    // place in the list.
    EXPECT_EQ(HelpOutlineText::parse("R\n\t\xff: x\n").topics.at(1).text, QString(QChar(0xFFFD)));
    EXPECT_EQ(HelpOutlineText::parse("\xef\xbb\xbfR\n").topics.at(0).text, "R");

    // A file past the size bound is not read, and the tree stays as it was.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"kept"}));
    // One byte over kMaxFileBytes is the smallest size that must be refused. The file exists, so
    // fileFound stays true and the error alone tells of the refusal.
    const HelpOutline::LoadResult r =
        HelpOutline::load(tree, outline(QByteArray(HelpOutlineText::kMaxFileBytes + 1, 'a')));
    EXPECT_TRUE(r.fileFound);
    EXPECT_EQ(r.error, "The help file help.txt is larger than 1 MB");
    EXPECT_EQ(shape(tree), "kept[]");
}
