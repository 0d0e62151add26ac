// The help outline: the tree built from the outline file, the failures, and
// F1 reading a topic's help into the text pane and aloud.
#include "WaitFor.h"
#include "test_layout_support.h"

#include "pane/HelpOutline.h"
#include "pane/ctlWebBrowser.h"
#include "textpane/ctlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// "Text[tag]{children}" of a subtree, to compare whole structures at once.
QString shape(QTreeWidgetItem* item)
{
    // The tag is the help text kept under Qt::UserRole. Braces appear only for items with
    // children, so a leaf B with help b reads B[b].
    QString s = item->text(0) + "[" + item->data(0, Qt::UserRole).toString() + "]";
    if (item->childCount() > 0) {
        QStringList kids;
        for (int i = 0; i < item->childCount(); ++i)
            kids << shape(item->child(i));
        s += "{" + kids.join(",") + "}";
    }
    return s;
}

QString shape(QTreeWidget& tree)
{
    QStringList roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots << shape(tree.topLevelItem(i));
    return roots.join(" ");
}

class HelpOutlineTest : public ::testing::Test {
protected:
    // Writes the content over the same help.txt each time and returns its path. The file closes
    // when f goes out of scope, so the text is written out before the caller loads it.
    QString outline(const QByteArray& content)
    {
        const QString path = dir.filePath("help.txt");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
    QTreeWidget tree;
};
}

TEST_F(HelpOutlineTest, StructureTable)
{
    // Leading tabs give the level. The first colon ends the title and the help starts two
    // characters after it: "Two: colons: here" keeps its later colon, and "Tight:xyz" yields "yz".
    // Without a colon the same text serves as title and help. A new root does not reset the deeper
    // levels: in the jump case, E after root D joins C under B, and F joins B under A.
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
    for (const auto& c : cases) {
        // All cases load into the same tree, so an exact match also shows that load drops what the
        // previous case put there.
        const HelpOutline::LoadResult r = HelpOutline::load(tree, outline(c.content));
        EXPECT_TRUE(r.fileFound) << c.name;
        EXPECT_TRUE(r.error.isEmpty()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(shape(tree), c.expected) << c.name;
        EXPECT_TRUE(tree.rootIsDecorated());
    }
}

TEST_F(HelpOutlineTest, JumpToALevelWithoutANodeStopsAndKeepsWhatCameBefore)
{
    // In the first outline Deep is at level 3 with no level 2 node to hang from. Loading stops
    // there, so Later is absent although its own level is known. The second outline starts at
    // level 1 without a root and leaves the tree empty, A included.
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

class GetHelpOnPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettingsStore();
        pane = std::make_unique<ctlWebBrowser>();
        pane->setSpeechNotify(&notify);
        pane->resize(800, 600);
        pane->show();
        pane->timTimer()->stop();   // no home page: only the help speaks here
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    }
    void TearDown() override
    {
        // The recorder is detached first, so nothing said while the pane is being destroyed is
        // sent to it.
        pane->setSpeechNotify(nullptr);
        pane.reset();
    }
    QTemporaryDir dir;
    RecordingNotify notify;
    std::unique_ptr<ctlWebBrowser> pane;
};

TEST_F(GetHelpOnPane, MissingFileChangesNothingAndSaysNothing)
{
    QTreeWidget* tree = pane->TreeView1();
    // This item makes a change visible: a tree cleared before the file is found missing would lose
    // it.
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"kept"}));
    const QString before = pane->ctlText1()->Text();
    notify.said.clear();
    pane->GetHelp(dir.filePath("nothing here.txt"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "kept");
    EXPECT_EQ(pane->ctlText1()->Text(), before);
    EXPECT_TRUE(notify.said.isEmpty());
}

TEST_F(GetHelpOnPane, LevelJumpFailureIsReported)
{
    const QString path = dir.filePath("bad.txt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Topic\n\t\tToo deep: x\n");
    // Here f stays in scope while GetHelp reads the file, so closing it is what flushes the
    // buffered text in time.
    f.close();
    // Must exist before GetHelp is called, since the failure is reported in a modal box that would
    // otherwise wait for a user.
    ModalBoxCatcher boxes;
    pane->GetHelp(path);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).startsWith("GetHelp Error: ")) << boxes.texts.at(0).toStdString();
    // Topic was added before the bad line and stays in the tree.
    EXPECT_EQ(pane->TreeView1()->topLevelItemCount(), 1);
}

TEST_F(GetHelpOnPane, ShippedOutlineFillsTheTreeReadsTheFirstTopicAndF1ReadsAnother)
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("orlavohelp.txt");
    ASSERT_TRUE(QFile::exists(file));
    notify.said.clear();
    pane->GetHelp(file);

    QTreeWidget* tree = pane->TreeView1();
    // An assertion, not an expectation, because the roots at index 0 and 2 are used below.
    ASSERT_GE(tree->topLevelItemCount(), 8);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(waitFor([&] { return tree->hasFocus(); }, 2000));
    const QString firstHelp = first->data(0, Qt::UserRole).toString();
    ASSERT_FALSE(notify.said.isEmpty());
    EXPECT_EQ(notify.said.last(), firstHelp);
    EXPECT_TRUE(pane->ctlText1()->Text().endsWith(firstHelp + "\n"));

    // Every subtopic carries a help text; the settings file's place is told.
    int topics = 0;
    bool toldSettings = false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k) {
            const QString help = tree->topLevelItem(i)->child(k)->data(0, Qt::UserRole).toString();
            EXPECT_GT(help.size(), 20) << tree->topLevelItem(i)->child(k)->text(0).toStdString();
            toldSettings |= help.contains("~/.config/Orlavo 2000/orlavo.ini");
            ++topics;
        }
    }
    EXPECT_GE(topics, 30);
    EXPECT_TRUE(toldSettings);

    // F1 on another topic reads its help; F1 with a modifier does not.
    QTreeWidgetItem* topic = tree->topLevelItem(2)->child(0);
    tree->setCurrentItem(topic);
    // Cleared after the topic is selected, so that only the two key presses count. Shift+F1 must
    // leave the list empty, so the one entry found later belongs to plain F1.
    notify.said.clear();
    QTest::keyClick(tree, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(notify.said.isEmpty());
    QTest::keyClick(tree, Qt::Key_F1);
    ASSERT_EQ(notify.said.size(), 1);
    EXPECT_EQ(notify.said.at(0), topic->data(0, Qt::UserRole).toString());
    EXPECT_TRUE(pane->ctlText1()->Text().endsWith(notify.said.at(0) + "\n"));
}
