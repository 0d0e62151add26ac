// Help > Contents on the pane: the shipped outline fills the side-bar tree,
// and F1 reads a topic's help into the text pane and aloud.
#include "PaneParts.h"
#include "PaneTestSupport.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "textpane/TextPane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class GetHelpOnPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettingsStore();
        pane = std::make_unique<BrowserPane>();
        pane->setAnnouncer(&notify);
        pane->resize(800, 600);
        pane->show();
        parts(pane).pageReadTimer()->stop();   // no home page: only the help speaks here
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    }
    void TearDown() override
    {
        pane->setAnnouncer(nullptr);
        pane.reset();
    }
    QTemporaryDir dir;
    RecordingAnnouncer notify;
    std::unique_ptr<BrowserPane> pane;
};

// A missing help file, or a missing folder of it, leaves the tree as it was
// and is said once, in the text pane too.
TEST_F(GetHelpOnPane, AMissingFileOrFolderChangesNothingAndIsSaidOnce)
{
    const struct {
        QString path;
        QString heard;
    } cases[] = {
        {dir.filePath("nothing here.txt"),
         "Help is not available: the help file " + dir.filePath("nothing here.txt") + " is missing"},
        {dir.filePath("gone/orlavohelp.txt"),
         "Help is not available: the help folder " + dir.filePath("gone") + " is missing"},
    };
    QTreeWidget* tree = parts(pane).sideBarTree();
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"kept"}));
    for (const auto& c : cases) {
        notify.said.clear();
        ModalBoxCatcher boxes;
        pane->showHelp(c.path);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), "kept");
        EXPECT_EQ(notify.said, QStringList{c.heard});
        EXPECT_TRUE(parts(pane).textPane()->text().contains(c.heard));
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
}

TEST_F(GetHelpOnPane, LevelJumpFailureIsReported)
{
    const QString path = dir.filePath("bad.txt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Topic\n\t\tToo deep: x\n");
    f.close();
    ModalBoxCatcher boxes;
    pane->showHelp(path);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).startsWith("GetHelp Error: ")) << boxes.texts.at(0).toStdString();
    EXPECT_EQ(parts(pane).sideBarTree()->topLevelItemCount(), 1);
}

TEST_F(GetHelpOnPane, AHugeFileIsReportedAndTheProgramGoesOn)
{
    const QString path = dir.filePath("orlavohelp.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(64 << 20));   // 64 MB of NUL bytes, sparse on disk
    f.close();
    ModalBoxCatcher boxes;
    pane->showHelp(path);
    EXPECT_EQ(boxes.texts, QStringList{"GetHelp Error: The help file orlavohelp.txt is larger than 1 MB"});
    // The shipped outline loads next as usual.
    pane->showHelp(QDir(QCoreApplication::applicationDirPath()).filePath("orlavohelp.txt"));
    EXPECT_GE(parts(pane).sideBarTree()->topLevelItemCount(), 8);
}

TEST_F(GetHelpOnPane, ShippedOutlineFillsTheTreeReadsTheFirstTopicAndF1ReadsAnother)
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("orlavohelp.txt");
    ASSERT_TRUE(QFile::exists(file));
    notify.said.clear();
    pane->showHelp(file);

    QTreeWidget* tree = parts(pane).sideBarTree();
    ASSERT_GE(tree->topLevelItemCount(), 8);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(waitFor([&] { return tree->hasFocus(); }, 2000));
    const QString firstHelp = first->data(0, Qt::UserRole).toString();
    ASSERT_FALSE(notify.said.isEmpty());
    EXPECT_EQ(notify.said.last(), firstHelp);
    EXPECT_TRUE(parts(pane).textPane()->text().endsWith(firstHelp + "\n"));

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
    notify.said.clear();
    QTest::keyClick(tree, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(notify.said.isEmpty());
    QTest::keyClick(tree, Qt::Key_F1);
    ASSERT_EQ(notify.said.size(), 1);
    EXPECT_EQ(notify.said.at(0), topic->data(0, Qt::UserRole).toString());
    EXPECT_TRUE(parts(pane).textPane()->text().endsWith(notify.said.at(0) + "\n"));
}
