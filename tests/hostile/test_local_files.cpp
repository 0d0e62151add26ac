// A web page's links to files on this computer, taken by every way the
// program opens a page's link on its behalf: each is refused and said, the
// page stays, and nothing of the file is read. A local page keeps its links
// to files beside it.
#include "PaneParts.h"
#include "FileWriting.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/LocalAddressRule.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests look for this text as a whole entry of spoken(), not as part of one, so it has to
// match the program's message to the letter.
const QString kRefused = QStringLiteral("Link refused: a web page cannot open files on this computer");

// Focus can arrive later than the request, so this waits up to 5000 ms and returns false if it
// never comes. The ways below then give up before sending the key that opens the link.
bool focusOn(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    return waitFor([&] { return widget->hasFocus(); }, 5000);
}

// Each way chooses the page's only link and opens it.
struct Way {
    const char* name;
    int sideBar;   // the side-bar content the way needs
    // True means only that the keys were sent. Whether the link was refused is for the caller to
    // check.
    std::function<bool(MainWindowHarness&)> open;
};

bool openFromLinksList(MainWindowHarness& h)
{
    QComboBox* links = parts(h.pane()).linksBox();
    // The page's one link is expected at index 1, so a filled list counts two entries. Any other
    // count means the wrong entry could be opened.
    if (links->count() != 2 || !focusOn(links))
        return false;
    links->setCurrentIndex(1);
    QTest::keyClick(links, Qt::Key_Return);
    return true;
}

bool openFromPageStructure(MainWindowHarness& h)
{
    QTreeWidget* tree = parts(h.pane()).sideBarTree();
    // The tree may still be filling when the page has been read, so its single root is waited for.
    if (!waitFor([&] { return tree->topLevelItemCount() == 1; }, 5000))
        return false;
    QTreeWidgetItem* linksNode = tree->topLevelItem(0)->child(0);
    if (!linksNode)
        return false;
    linksNode->setExpanded(true);
    if (linksNode->childCount() != 1 || !focusOn(tree))
        return false;
    tree->setCurrentItem(linksNode->child(0));
    QTest::keyClick(tree, Qt::Key_Return);
    return true;
}

bool openWithQuickKeys(MainWindowHarness& h)
{
    QWidget* editor = parts(h.pane()).textPane()->editor();
    if (!focusOn(editor))
        return false;
    parts(h.pane()).textPane()->setSelectionStart(0);
    // Cleared so that the link's text, if already spoken while the page was read, cannot satisfy
    // the wait below.
    h.speech().clear();
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_K);
    // Enter acts on the line the caret is on, so it must not be sent until the quick key is heard
    // to have reached the link.
    if (!waitFor([&] { return h.spoken().join(" ").contains(QStringLiteral("passwd link")); }, 5000))
        return false;
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

} // namespace

TEST(LocalFiles, TheRuleRefusesLocalAddressesToWebPagesOnly)
{
    struct Case {
        const char* page;
        const char* target;
        bool opens;
    };
    // The target's scheme alone does not settle a case: "view-source:" is refused before a file
    // address and allowed before an https one, and the same file address is refused to
    // "about:blank" but open to a local page. QUrl lower-cases schemes, so "FILE:" is judged as
    // "file:".
    const Case cases[] = {
        {"http://127.0.0.1/a.html", "file:///etc/passwd", false},
        {"https://example.org/", "FILE:///etc/passwd", false},
        {"http://127.0.0.1/a.html", "view-source:file:///etc/passwd", false},
        {"http://127.0.0.1/a.html", "qrc:/scripts/reading.js", false},
        {"about:blank", "file:///etc/passwd", false},
        {"http://127.0.0.1/a.html", "https://example.org/", true},
        {"http://127.0.0.1/a.html", "view-source:https://example.org/", true},
        {"file:///home/ann/saved.html", "file:///home/ann/other.html", true},
        {"file:///home/ann/saved.html", "https://example.org/", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalAddressRule::mayOpen(QUrl(c.page), QUrl(c.target)), c.opens)
            << c.page << " -> " << c.target;
}

TEST(LocalFiles, AWebPageNeverLeadsToALocalFileByAnyWayTheProgramOpensItsLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secretPath = dir.filePath("secret.txt");
    ASSERT_TRUE(writeFileAt(secretPath, "TOPSECRET"));
    const QString secretUrl = QUrl::fromLocalFile(secretPath).toString();
    // Both the served page and the local one carry this body, so the page's own address is what
    // makes the difference between refusal and opening.
    const QString body = "<p>Top line</p><p><a href='" + secretUrl + "'>passwd link</a></p>";
    TestHttpServer server;
    server.route("/hostile.html", TestHttpServer::htmlPage("Local link", body));
    {
        // The inner block closes the file, which writes out its buffer before the browser reads
        // it.
        QFile local(dir.filePath("local.html"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write(TestHttpServer::htmlPage("Local page", body));
    }

    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    BrowserPane* pane = harness.pane();
    pane->options().choose(PaneOptions::Group::AutoFocus, 0);

    const Way ways[] = {
        {"links list", 0, openFromLinksList},
        {"page structure", 4, openFromPageStructure},
        {"quick keys' Enter on the link's line", 0, openWithQuickKeys},
    };
    const QString address = server.url("/hostile.html").toString();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        pane->options().choose(PaneOptions::Group::SideBar, way.sideBar);
        ASSERT_TRUE(harness.typeAddressAndRead(address));
        // Without this, the refusal spoken for the previous way would pass for this one.
        harness.speech().clear();
        ASSERT_TRUE(way.open(harness));
        EXPECT_TRUE(waitFor([&] { return harness.spoken().contains(kRefused); }, 5000))
            << harness.spoken().join(" | ").toStdString();
        // That nothing opens cannot be waited for, so a wrongly started navigation gets 500 ms to
        // show itself before the address and text are checked.
        runEventsFor(500);
        EXPECT_EQ(parts(pane).browser()->locationUrl(), address);
        EXPECT_FALSE(parts(pane).textPane()->text().contains(QStringLiteral("TOPSECRET")));
    }

    // A page of this computer opens the file beside it, as it always could.
    pane->options().choose(PaneOptions::Group::SideBar, 0);
    ASSERT_TRUE(harness.typeAddressAndRead(dir.filePath("local.html")));
    harness.speech().clear();
    ASSERT_TRUE(openFromLinksList(harness));
    ASSERT_TRUE(harness.waitForPageRead());
    // This also gives the loop's check its worth: the file's text does reach the text pane when
    // the link is followed.
    EXPECT_TRUE(parts(pane).textPane()->text().contains(QStringLiteral("TOPSECRET")));
    EXPECT_FALSE(harness.spoken().contains(kRefused));
}
