// End-to-end: the Accessibility Browser on the real main window with its
// default settings (the side bar shows it and takes the focus after each
// reading): the tree of a page's accessible elements walked with real keys,
// elements acted on with Enter, frames as roots of their own, and a page
// replaced under the tree.
#include "PaneParts.h"
#include "ElementsPage.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "TestPrinting.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "shell/MainWindow.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/DevToolsChannel.h"
#include "sidebar/accessibility/AccessibilityBrowser.h"
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/LazyTree.h"
#include "sidebar/SideBar.h"
#include "textpane/TextPane.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

const QByteArray kElements = QByteArray(kElementsPageStart) + R"(<button type="button" onclick="document.title = 'pressed'">Press me</button>
<input type="checkbox" id="agree" name="agree" form="f"><label for="agree">Agree</label>
<input type="text" name="who" aria-label="Your name" value="Ann" form="f">
<form id="f"></form>
</body></html>)";

QString dump(QTreeWidget* tree)
{
    QString out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out += QString(depth * 2, ' ') + (*it)->text(0) + ((*it)->isExpanded() ? " [open]" : "") + "\n";
    }
    return out;
}

class AccessibilityBrowserWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("/elements.html", kElements);
        server.route("/next.html", TestHttpServer::htmlPage("Next", "<p>The next page.</p>"));
        server.route("/picture.html", TestHttpServer::htmlPage("Picture", "<p>A picture.</p>"));
        server.route("/frames.html", TestHttpServer::htmlPage(
            "Framed", "<p>Top text.</p><iframe src='/one.html'></iframe><iframe src='/two.html'></iframe>"));
        server.route("/deep.html", TestHttpServer::htmlPage(
            "Deep", "<a href='/away.html'>Away</a><div role='group' aria-label='Box'>"
                    "<div role='group' aria-label='Inner'><p>Deep words.</p></div></div>"));
        server.route("/away.html", TestHttpServer::htmlPage("Away", "<p>Gone.</p>"));
        server.route("/one.html", TestHttpServer::htmlPage("One", "<p>First frame.</p>"));
        server.route("/two.html", TestHttpServer::htmlPage("Two", "<p>Second frame.</p>"));
        server.route("/debugger.html", TestHttpServer::htmlPage("Stops", R"(
<p>Stopping text.</p><a href="/next.html">Next page</a>
<script>
debugger;
window.ticks = 0;
for (var i = 0; i < 3; ++i) { debugger; }
setInterval(function() { debugger; window.ticks++; }, 5);
</script>)"));
        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    MainWindow* window() const { return harness->window(); }
    BrowserPane* pane() const { return harness->pane(); }
    QTreeWidget* tree() const { return parts(pane()).sideBarTree(); }
    // The focus into the tree. The page may still be taking the focus it was
    // given: asked again until the tree has it.
    bool focusTree()
    {
        return waitFor([&] {
            if (!tree()->hasFocus())
                tree()->setFocus(Qt::OtherFocusReason);
            return tree()->hasFocus();
        }, 5000);
    }
    bool load(const QString& path) { return harness->typeAddressAndRead(server.url(path).toString()); }
    // The reading is done and the tree has been shown for it.
    bool treeShown()
    {
        return waitFor([&] { return !parts(pane()).sideBar().awaitingTree() && tree()->topLevelItemCount() > 0; },
                       15000);
    }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

} // namespace

TEST_F(AccessibilityBrowserWindow, PageIsWalkedAndItsElementsActedOnByKeys)
{
    harness->speech().clear();
    ASSERT_TRUE(load("/elements.html"));
    ASSERT_TRUE(treeShown()) << dump(tree()).toStdString();

    // The reading leaves the focus in the tree, on the first root, named once.
    EXPECT_TRUE(tree()->hasFocus());
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    EXPECT_EQ(tree()->currentItem(), root);
    EXPECT_EQ(harness->spoken().count("Elements document Sidebar Item"), 1)
        << harness->spoken().join(" | ").toStdString();
    EXPECT_FALSE(harness->spoken().contains("Accessibility Browser Sidebar, empty"));
    EXPECT_TRUE(parts(pane()).textPane()->text().contains("Elements document Sidebar Item"));
    // The first two levels are open.
    EXPECT_TRUE(root->isExpanded());
    ASSERT_GE(root->childCount(), 8);
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_EQ(root->child(0)->childCount(), 1);

    harness->speech().clear();
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(tree(), Qt::Key_Down);
    const QString address = server.url("/picture.html").toString();
    EXPECT_EQ(harness->spoken(),
              (QStringList{"Welcome heading Opened\r\n", "Welcome \r\n", "paragraph Opened\r\n",
                           "First paragraph. \r\n", "paragraph Opened\r\n", "Second paragraph. \r\n",
                           "Next page link Opened\r\n", "Next page \r\n",
                           "link, " + address + " Opened\r\n", "graphic \r\n",
                           "Press me push button \r\n", "Agree check box \r\n",
                           "Your name editable text \r\n"}));

    // F1 speaks the value behind the node: the field's content, the link's address.
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_F1);
    EXPECT_EQ(harness->spoken(), QStringList{"Ann"});
    tree()->setCurrentItem(root->child(4));
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_F1);
    EXPECT_EQ(harness->spoken(), QStringList{address});

    // Enter on the check box toggles it, and the form's speakers say so.
    QTreeWidgetItem* box = root->child(6);
    ASSERT_EQ(box->text(0), "Agree check box");
    tree()->setCurrentItem(box);
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return harness->spoken().contains("checked"); }, 10000))
        << harness->spoken().join(" | ").toStdString() << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
        << harness->spoken().join(" | ").toStdString();
    EXPECT_FALSE(harness->spoken().contains("unchecked"));

    // Enter on the text field puts the focus in it.
    ASSERT_TRUE(focusTree());
    tree()->setCurrentItem(root->child(7));
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        return parts(pane()).browser()->view()->hasFocus()
               && harness->spoken().join(" | ").contains("Your name");
    }, 10000)) << harness->spoken().join(" | ").toStdString();

    // Enter on the link follows it; the new page is read and its tree shown.
    ASSERT_TRUE(focusTree());
    tree()->setCurrentItem(root->child(3));
    ASSERT_EQ(root->child(3)->text(0), "Next page link");
    harness->speech().clear();
    QTest::keyClick(tree(), Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_TRUE(harness->spoken().contains("Next")) << harness->spoken().join(" | ").toStdString();
    ASSERT_TRUE(treeShown());
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Next document");
    EXPECT_TRUE(waitFor([&] { return harness->spoken().contains("Next document Sidebar Item"); }, 10000))
        << harness->spoken().join(" | ").toStdString();
}

TEST_F(AccessibilityBrowserWindow, FramesAreRootsOfTheirOwnInOrder)
{
    ASSERT_TRUE(load("/frames.html"));
    ASSERT_TRUE(treeShown());
    // The frames' documents may come a little after the top one's.
    ASSERT_TRUE(waitFor([&] { return tree()->topLevelItemCount() == 3; }, 15000)) << dump(tree()).toStdString();
    // A frame's document may be named a little after its tree came: the
    // tree takes the names as they arrive, with nothing pressed.
    auto named = [&] {
        return tree()->topLevelItemCount() == 3 && tree()->topLevelItem(2)->text(0) == "Two document"
               && tree()->topLevelItem(1)->text(0) == "One document";
    };
    ASSERT_TRUE(waitFor(named, 15000)) << dump(tree()).toStdString();
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Framed document");
    EXPECT_EQ(tree()->topLevelItem(1)->text(0), "One document");
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), "Two document");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tree()->topLevelItem(i)->isExpanded()) << i;
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_TRUE(tree()->hasFocus());
}

TEST_F(AccessibilityBrowserWindow, WalkingTheTreeOfAReplacedPageSaysNothingWrong)
{
    ASSERT_TRUE(load("/deep.html"));
    ASSERT_TRUE(treeShown()) << dump(tree()).toStdString();
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    ASSERT_GE(root->childCount(), 2);
    QTreeWidgetItem* deep = root->child(1)->child(0);
    ASSERT_NE(deep, nullptr) << dump(tree()).toStdString();
    ASSERT_EQ(deep->text(0), "Inner grouping");
    ASSERT_TRUE(LazyTree::isUnexpanded(deep)) << dump(tree()).toStdString();
    const auto link = std::dynamic_pointer_cast<AccessibleItem>(
        parts(pane()).sideBar().lazyTree()->itemObject(root->child(0)));
    ASSERT_TRUE(link);

    // The page's script replaces everything under the tree; no reading follows.
    parts(pane()).browser()->view()->page()->runJavaScript(
        "document.title = 'Other'; document.body.innerHTML = '<p>Other words.</p>';");
    ASSERT_NE(parts(pane()).accessibilityBrowser().channel(), nullptr);
    const AccessibleAccess access(*parts(pane()).accessibilityBrowser().channel(), *parts(pane()).browser()->view());
    const auto alive = [&](const AccessibleElement& element) {
        std::optional<bool> answer;
        access.isAlive(element, nullptr, [&](bool a) { answer = a; });
        waitFor([&] { return answer.has_value(); }, 5000);
        return answer.value_or(true);
    };
    ASSERT_TRUE(waitFor([&] { return !alive(link->element()); }, 15000));
    ASSERT_FALSE(parts(pane()).pageReadTimer()->isActive());

    tree()->setCurrentItem(root);
    harness->speech().clear();
    // Down to the link, Enter on it (nothing pressed), F1; on to the group
    // never opened, whose children are asked of a dead element: they are
    // waited for before going on.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_F1, Qt::Key_Down, Qt::Key_Down,
                        Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(tree(), key);
    ASSERT_TRUE(waitFor([&] { return !LazyTree::isAwaitingChildren(deep); }, 10000));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Home})
        QTest::keyClick(tree(), key);
    EXPECT_EQ(harness->spoken(),
              (QStringList{"Away link Opened\r\n", server.url("/away.html").toString(), "Away \r\n",
                           "Box grouping Opened\r\n", "Inner grouping Closed\r\n",
                           "Inner grouping \r\n", "Deep document Opened\r\n"}));
    EXPECT_EQ(deep->childCount(), 0);
    EXPECT_FALSE(parts(pane()).pageReadTimer()->isActive());
    EXPECT_EQ(parts(pane()).browser()->view()->title(), "Other");
}

// The tree is the engine's own, read through the page's DevTools channel:
// Qt's view of the whole page, which the engine builds on the interface
// thread, is never switched on by the product, and the tree still follows
// each new page.
TEST_F(AccessibilityBrowserWindow, QtsWholeTreeIsNeverSwitchedOn)
{
    // Sees the switch Qt's view follows.
    struct Switch : QAccessible::ActivationObserver {
        std::optional<bool> on;
        void accessibilityActiveChanged(bool active) override { on = active; }
    } engineTree;
    QAccessible::installActivationObserver(&engineTree);
    ASSERT_TRUE(load("/elements.html"));
    ASSERT_TRUE(treeShown());
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Elements document");
    ASSERT_TRUE(load("/deep.html"));
    EXPECT_TRUE(waitFor([&] {
        return tree()->topLevelItemCount() > 0 && tree()->topLevelItem(0)->text(0).startsWith("Deep");
    }, 15000)) << dump(tree()).toStdString();
    EXPECT_FALSE(engineTree.on.has_value());
    EXPECT_FALSE(QAccessible::isActive());
    QAccessible::removeActivationObserver(&engineTree);
}

// A page full of `debugger;` statements (at its load, in a loop, in a
// timer) is read and walked as any other: the tree's channel never starts
// the debugger, so the page never stops.
TEST_F(AccessibilityBrowserWindow, APageThatStopsForADebuggerNeverStops)
{
    ASSERT_TRUE(load("/debugger.html"));
    ASSERT_TRUE(treeShown()) << dump(tree()).toStdString();
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Stops document");
    const auto ticks = [&] {
        std::optional<int> value;
        parts(pane()).browser()->view()->page()->runJavaScript("window.ticks", [&](const QVariant& v) { value = v.toInt(); });
        waitFor([&] { return value.has_value(); }, 5000);
        return value.value_or(-1);
    };
    const int before = ticks();
    EXPECT_TRUE(waitFor([&] { return ticks() > before + 20; }, 10000));
    // Its link is followed from the tree as on any page.
    QTreeWidgetItem* link = nullptr;
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "Next page link")
            link = root->child(i);
    ASSERT_NE(link, nullptr) << dump(tree()).toStdString();
    tree()->setCurrentItem(link);
    QTest::keyClick(tree(), Qt::Key_Return);
    ASSERT_TRUE(harness->waitForPageRead());
    EXPECT_TRUE(waitFor([&] {
        return tree()->topLevelItemCount() > 0 && tree()->topLevelItem(0)->text(0) == "Next document";
    }, 15000)) << dump(tree()).toStdString();
}
