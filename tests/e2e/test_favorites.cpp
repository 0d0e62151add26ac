// End-to-end: Favorites in the side bar of the real main window, on the
// real Favorites folder, with pages served locally: the starter shortcuts
// and the test's own entries walked and opened with real keys, Ctrl+D
// adding the page read, and a bookmarks file imported through the menu.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "TreeLabels.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "shell/MainWindow.h"
#include "sidebar/favorites/Favorites.h"
#include "sidebar/LazyTree.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <ostream>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray shortcut(const QUrl& address)
{
    return "[InternetShortcut]\r\nURL=" + address.toEncoded() + "\r\n";
}

class FavoritesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/local.html", TestHttpServer::htmlPage("Local Page", "<p>local text</p>"));
        server.route("/inner.html", TestHttpServer::htmlPage("Inner Page", "<p>inner</p>"));
        server.route("/added.html", TestHttpServer::htmlPage("Added Page", "<p>to keep</p>"));
        // A first start: no Favorites folder yet.
        ASSERT_TRUE(QDir(Favorites::defaultFolder()).removeRecursively());
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    void TearDown() override
    {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        harness.reset();
    }

    MainWindow* window() const { return harness->window(); }
    BrowserPane* pane() const { return harness->pane(); }
    QTreeWidget* tree() const { return parts(pane()).sideBarTree(); }
    QDir favorites() const { return QDir(Favorites::defaultFolder()); }
    bool tabIntoTree() { return harness->tabIntoSideBarTree(); }
    QStringList saidFor(std::initializer_list<Qt::Key> keys) { return harness->spokenForTreeKeys(keys); }
    QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& label)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == label)
                return parent->child(i);
        return nullptr;
    }
    // Walks the tree down from its current node to the node labelled so,
    // as a user does with the arrow keys.
    bool walkTo(const QString& label)
    {
        for (int i = 0; i < 20 && tree()->currentItem() && tree()->currentItem()->text(0) != label; ++i)
            QTest::keyClick(tree(), Qt::Key_Down);
        return tree()->currentItem() && tree()->currentItem()->text(0) == label;
    }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST_F(FavoritesWindow, StartersAndOwnEntriesAreWalkedOpenedAndAdded)
{
    // The first start made the folder with its starters; the test adds a
    // shortcut, a saved page, a subfolder with a shortcut, and files that
    // open nothing.
    const QStringList starters = favorites().entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(starters, (QStringList{"Debian.url", "Orlavo 2000 Start Page.url",
                                     "Web Accessibility Initiative.url"}));
    ASSERT_TRUE(writeFile(favorites().filePath("Local Page.url"), shortcut(server.url("/local.html"))));
    ASSERT_TRUE(writeFile(favorites().filePath("saved.html"),
                          "<html><head><title>Saved Page</title></head><body><p>kept</p></body></html>"));
    ASSERT_TRUE(writeFile(favorites().filePath("notes.txt"), "not a page"));
    ASSERT_TRUE(favorites().mkpath("Folder"));
    ASSERT_TRUE(writeFile(favorites().filePath("Folder/Inner.url"), shortcut(server.url("/inner.html"))));

    window()->choose(MainMenu::Group::SideBar, 2);
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Favorites");
    EXPECT_TRUE(root->isExpanded());
    // Folders first, then files, by name without regard to case; shortcuts
    // without their extension.
    EXPECT_EQ(childLabels(root), (QStringList{"Folder", "Debian", "Local Page", "notes.txt",
                                              "Orlavo 2000 Start Page", "saved.html",
                                              "Web Accessibility Initiative"}));
    EXPECT_TRUE(LazyTree::isUnexpanded(root->child(0)));

    // Walking speaks each label with its state.
    ASSERT_TRUE(tabIntoTree());
    EXPECT_EQ(saidFor({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}),
              (QStringList{"Folder Closed\r\n", "Debian \r\n", "Local Page \r\n"}));
    EXPECT_EQ(saidFor({Qt::Key_F1}), QStringList{favorites().filePath("Local Page.url")});

    // Enter on the shortcut loads its page, which is read.
    ASSERT_TRUE(harness->pressAndRead(tree(), Qt::Key_Return));
    EXPECT_EQ(pane()->startingAddress(), server.url("/local.html").toString());
    EXPECT_TRUE(harness->spoken().contains("Local Page")) << harness->spoken().join(" | ").toStdString();
    // The tree stays as it was: reading a page does not rebuild Favorites.
    ASSERT_TRUE(tabIntoTree());
    EXPECT_EQ(tree()->currentItem()->text(0), "Local Page");

    // A file that is neither page nor shortcut opens nothing.
    ASSERT_TRUE(walkTo("notes.txt"));
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_FALSE(parts(pane()).pageReadTimer()->isActive());

    // The saved .html page opens its file.
    ASSERT_TRUE(walkTo("saved.html"));
    ASSERT_TRUE(harness->pressAndRead(tree(), Qt::Key_Return));
    EXPECT_EQ(QUrl(pane()->startingAddress()).toLocalFile(), favorites().filePath("saved.html"));
    EXPECT_TRUE(harness->spoken().contains("Saved Page")) << harness->spoken().join(" | ").toStdString();

    // The folder opens nothing and expands onto its content.
    ASSERT_TRUE(tabIntoTree());
    tree()->setCurrentItem(root);
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_Down);
    ASSERT_EQ(tree()->currentItem()->text(0), "Folder");
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_FALSE(parts(pane()).pageReadTimer()->isActive());
    ASSERT_TRUE(waitFor([&] { return root->child(0)->isExpanded(); }, 3000));
    EXPECT_EQ(childLabels(root->child(0)), QStringList{"Inner"});
    EXPECT_EQ(harness->spoken(), (QStringList{"Folder Closed\r\n", "Folder Opened\r\n"}));
    EXPECT_EQ(saidFor({Qt::Key_Down}), QStringList{"Inner \r\n"});
    ASSERT_TRUE(harness->pressAndRead(tree(), Qt::Key_Return));
    EXPECT_TRUE(harness->spoken().contains("Inner Page"));

    // Ctrl+D on a page adds it, and Escape shows it, the tree collapsed.
    ASSERT_TRUE(harness->typeAddressAndRead(server.url("/added.html").toString()));
    ASSERT_TRUE(tabIntoTree());
    harness->speech().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(harness->spoken().contains("Added to Favorites: Added Page"))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(pane()).textPane()->text().contains("Added to Favorites: Added Page"));
    EXPECT_EQ(childNamed(tree()->topLevelItem(0), "Added Page"), nullptr) << "shown only when rebuilt";
    QTest::keyClick(tree(), Qt::Key_Escape);
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    root = tree()->topLevelItem(0);
    QTreeWidgetItem* added = childNamed(root, "Added Page");
    ASSERT_NE(added, nullptr) << childLabels(root).join(", ").toStdString();
    EXPECT_FALSE(root->child(0)->isExpanded()) << "the folder is collapsed again";
    EXPECT_EQ(added->data(0, LazyTree::kTagRole).toString(), favorites().filePath("Added Page.url"));

    // The same page again, from the page itself, gets a name of its own;
    // the first stays.
    parts(pane()).browser()->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget()
                                     && parts(pane()).browser()->view()->isAncestorOf(QApplication::focusWidget()); },
                        3000));
    harness->speech().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    waitFor([&] { return harness->spoken().contains("Added to Favorites: Added Page (2)"); }, 3000);
    EXPECT_TRUE(harness->spoken().contains("Added to Favorites: Added Page (2)"))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(favorites().filePath("Added Page.url")));
    EXPECT_TRUE(QFile::exists(favorites().filePath("Added Page (2).url")));
}

// Enter on an entry that opens nothing says why, and loads nothing.
TEST_F(FavoritesWindow, AnEntryThatOpensNothingSaysWhy)
{
    {
        QFile big(favorites().filePath("Huge.url"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(shortcut(server.url("/local.html")));
        ASSERT_TRUE(big.resize(qint64(100) << 20));   // 100 MB, mostly a hole
    }
    ASSERT_TRUE(writeFile(favorites().filePath("Script.url"), "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n"));
    ASSERT_TRUE(writeFile(favorites().filePath("Empty.url"), "[InternetShortcut]\r\n"));
    ASSERT_TRUE(writeFile(favorites().filePath("notes.txt"), "not a page"));
    const struct {
        const char* label;
        const char* heard;
    } cases[] = {
        {"Huge", "Cannot open Huge: the file is too large to be a shortcut"},
        {"Script", "Cannot open Script: it holds no web address"},
        {"Empty", "Cannot open Empty: it holds no web address"},
        {"notes.txt", "Cannot open notes.txt: only web pages and shortcuts to them open from here"},
    };
    window()->choose(MainMenu::Group::SideBar, 2);
    ASSERT_TRUE(tabIntoTree());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tree()->setCurrentItem(tree()->topLevelItem(0));
        ASSERT_TRUE(walkTo(QLatin1String(c.label)));
        harness->speech().clear();
        QTest::keyClick(tree(), Qt::Key_Return);
        EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(QLatin1String(c.heard)); }, 3000))
            << harness->spoken().join(" | ").toStdString();
        EXPECT_EQ(harness->spoken().count(QLatin1String(c.heard)), 1);
        EXPECT_FALSE(parts(pane()).pageReadTimer()->isActive());
    }
}

TEST_F(FavoritesWindow, ABookmarksFileIsImportedThroughTheFileMenu)
{
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const QString file = exports.filePath("bookmarks.html");
    const QByteArray page = server.url("/local.html").toEncoded();
    ASSERT_TRUE(writeFile(file,
                          "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<DL><p>\n"
                          "<DT><H3>Reading</H3>\n<DL><p>\n"
                          "<DT><A HREF=\"" + page + "\">Local \xc3\xa9t\xc3\xa9</A>\n"
                          "</DL><p>\n"
                          "<DT><A HREF=\"javascript:alert(1)\">Script</A>\n"
                          "<HR>\n"
                          "<DT><A>No address</A>\n"
                          "</DL><p>\n"));

    // File > Import Favorites... by keys: the menu, its last item, the
    // dialog's file name typed and Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == window()->topMenu(MainMenu::Title::File); }, 3000));
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        waitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        // Typed once the dialog has the focus and has shown its folder.
        dialog->activateWindow();
        waitFor([&] { return QApplication::activeWindow() == dialog; }, 5000);
        name->setFocus(Qt::OtherFocusReason);
        waitFor([&] { return name->hasFocus(); }, 5000);
        QTest::keyClicks(name, file);
        // The name's completion list, when it shows, takes the first Enter.
        if (QWidget* completions = QApplication::activePopupWidget())
            QTest::keyClick(completions, Qt::Key_Escape);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Never left waiting on a dialog that did not close.
    QTimer::singleShot(15000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
    ASSERT_TRUE(dialogSeen);

    const QString summary = QStringLiteral(
        "Imported 1 favorite into Imported; skipped 1 without an address, 1 not a web address");
    EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(summary); }, 3000))
        << harness->spoken().join(" | ").toStdString();
    EXPECT_TRUE(parts(pane()).textPane()->text().contains(summary));
    EXPECT_TRUE(QFile::exists(favorites().filePath(QString::fromUtf8("Imported/Reading/Local \xc3\xa9t\xc3\xa9.url"))));

    // The import is in the tree once Favorites is chosen.
    window()->choose(MainMenu::Group::SideBar, 2);
    QTreeWidgetItem* imported = childNamed(tree()->topLevelItem(0), "Imported");
    ASSERT_NE(imported, nullptr);
    imported->setExpanded(true);
    ASSERT_EQ(childLabels(imported), QStringList{"Reading"});
    imported->child(0)->setExpanded(true);
    EXPECT_EQ(childLabels(imported->child(0)), QStringList{QString::fromUtf8("Local \xc3\xa9t\xc3\xa9")});
}
