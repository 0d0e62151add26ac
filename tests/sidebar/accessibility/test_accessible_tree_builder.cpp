// Building the accessibility tree's roots from real pages: one root per
// document in document order, the retries for a root without children, the
// rebuild while the tree catches up with the page read, the plan of what to
// open and select.
#include "AccessibleFixture.h"
#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/accessibility/AccessibleTreeBuilder.h"

#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineView>

using accessiblefixture::AccessiblePage;
namespace R = AccessibleRoles;

namespace {

// Two frames with text between them, the second with a frame of its own, so that the order of the
// roots can be told from the order in which they load.
const QByteArray kFramesPage = R"html(<!DOCTYPE html>
<html><head><title>Frames</title></head><body>
<h1>Top of the frames</h1>
<iframe src="/one.html" width="300" height="100"></iframe>
<p>Between the frames</p>
<iframe src="/two.html" width="300" height="100"></iframe>
</body></html>)html";

// The frame's body has nothing in it, so its root has no children however often it is read, which
// is the case that uses up the retries.
const QByteArray kEmptyFramePage = R"html(<!DOCTYPE html>
<html><head><title>Empty frame</title></head><body>
<p>Above an empty frame</p>
<iframe src="/empty.html" width="300" height="100"></iframe>
</body></html>)html";

// Collects every plan the builder sends, not just the last, because the tests check how many came
// and which of them were final.
class AccessibleTreeBuilderTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        server.route("/frames.html", kFramesPage);
        server.route("/one.html", TestHttpServer::htmlPage("Frame one", "<p>Inside one</p><a href=\"/a.html\">To a</a>"));
        server.route("/two.html", TestHttpServer::htmlPage("Frame two", "<p>Inside two</p><iframe src=\"/three.html\"></iframe>"));
        server.route("/three.html", TestHttpServer::htmlPage("Frame three", "<p>Nested three</p>"));
        server.route("/empty-frame.html", kEmptyFramePage);
        server.route("/empty.html", "<!DOCTYPE html><html><head><title>Empty</title></head><body></body></html>");
        builder = std::make_unique<AccessibleTreeBuilder>(*access);
        // One build may send several plans, so they are appended in order: the last is the current
        // one and the first shows what the builder saw at the start.
        QObject::connect(builder.get(), &AccessibleTreeBuilder::built,
                         [this](const AccessibleTreePlan& plan) { plans.push_back(plan); });
    }

    // Builds and waits for the final plan.
    bool buildFinal(bool searchPending = false)
    {
        // Emptied first, so that the wait cannot be satisfied by a final plan from an earlier
        // build and the count covers this build alone.
        plans.clear();
        builder->build(snapshot(), searchPending);
        // All three conditions are needed: a plan has come, the latest is final, and the builder
        // has stopped working.
        return waitFor([&] { return !plans.empty() && plans.back().final && !builder->isBuilding(); }, 20000);
    }
    static QStringList rootLabels(const AccessibleTreePlan& plan)
    {
        QStringList out;
        for (const TreeItemPtr& root : plan.roots)
            out << root->label();
        return out;
    }
    // The children as the tree gets them, waited for.
    static TreeItemList childrenOf(const TreeItemPtr& item)
    {
        std::optional<TreeItemList> out;
        item->requestChildren([&](TreeItemList c) { out = std::move(c); });
        waitFor([&] { return out.has_value(); }, 15000);
        return out.value_or(TreeItemList{});
    }
    bool textShown(const QString& text)
    {
        // Every root is searched, since text inside a frame lies below that frame's own root and
        // not below the page's.
        for (const AccessibleNode& root : roots())
            if (!find(root, [&](const AccessibleNode& e) { return e.role == R::kPageText && e.name == text; }).element.isNull())
                return true;
        return false;
    }

    std::unique_ptr<AccessibleTreeBuilder> builder;
    std::vector<AccessibleTreePlan> plans;
};

TEST_F(AccessibleTreeBuilderTest, OnePageGivesOneRootToOpenTwoLevelsAndSelect)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    ASSERT_TRUE(buildFinal());
    const AccessibleTreePlan& plan = plans.back();
    ASSERT_EQ(rootLabels(plan), QStringList{"Elements document"});
    EXPECT_EQ(plan.expandedLevels, 2);
    EXPECT_EQ(plan.selectedRoot, 0);
    EXPECT_FALSE(plan.jumpToFirstResult);

    // The first levels come with the plan, as the tree opens them: no
    // answer is waited for, and the unnamed link carries its address.
    auto root = std::static_pointer_cast<AccessibleItem>(plan.roots[0]);
    EXPECT_TRUE(root->showInvisible());
    bool now = false;
    TreeItemList level1;
    // The flag is checked right after the call, with no events run in between, so it can be true
    // only if the callback ran during the call itself.
    root->requestChildren([&](TreeItemList c) { level1 = std::move(c); now = true; });
    ASSERT_TRUE(now);
    // The list that came with the plan must be complete, so it is counted against a fresh reading
    // of the page's children.
    ASSERT_EQ(level1.size(), kids(top()).size());
    QStringList level2;
    for (const TreeItemPtr& child : level1) {
        // A leaf counts as answered from the start. For any other child the flag turns true only
        // if the callback runs before the call returns.
        bool at = !child->hasChildren();
        child->requestChildren([&](TreeItemList c) {
            at = true;
            for (const TreeItemPtr& grandchild : c)
                level2 << grandchild->label();
        });
        EXPECT_TRUE(at) << child->label().toStdString();
    }
    EXPECT_TRUE(level2.contains("First paragraph."));
    EXPECT_TRUE(level2.contains("Next page"));
    EXPECT_TRUE(level2.contains("graphic"));
    QStringList labels1;
    for (const TreeItemPtr& child : level1)
        labels1 << child->label();
    // An unnamed link is labelled by its address, so the address must already be there when the
    // plan arrives.
    EXPECT_TRUE(labels1.contains("link, " + server.url("/picture.html").toString()));
}

TEST_F(AccessibleTreeBuilderTest, FramesGiveARootEachInDocumentOrder)
{
    ASSERT_TRUE(load("/frames.html", "Frames"));
    // The nested frame's text is the last to load. Building before it is in the tree could give a
    // plan without the fourth root.
    ASSERT_TRUE(waitFor([&] { return textShown("Nested three"); }, 20000));
    ASSERT_TRUE(buildFinal());
    // The nested third frame comes after the second, which contains it.
    ASSERT_EQ(rootLabels(plans.back()),
              (QStringList{"Frames document", "Frame one document", "Frame two document",
                           "Frame three document"}));
    // A frame's links carry their addresses too.
    QStringList values;
    // Index 1 is the first frame; index 0 is the page around it.
    for (const TreeItemPtr& child : childrenOf(plans.back().roots[1]))
        values << child->itemData();
    EXPECT_TRUE(values.contains(server.url("/a.html").toString()));
}

TEST_F(AccessibleTreeBuilderTest, AFrameNamedAfterItsTreeCameIsBuiltAgainWithItsName)
{
    ASSERT_TRUE(load("/frames.html", "Frames"));
    ASSERT_TRUE(waitFor([&] { return textShown("Nested three"); }, 20000));
    // The reading saw titles the tree has not been given yet: the first
    // frame's new one, and the nested frame's.
    DocumentSnapshot read = snapshot();
    // The assertions guard the indexing below and confirm that the reading went into the nested
    // frame.
    ASSERT_EQ(read.frames.size(), 2);
    ASSERT_TRUE(read.frames[0].document && read.frames[1].document);
    ASSERT_EQ(read.frames[1].document->frames.size(), 1);
    // Only the reading is changed. The page keeps its old titles, so the tree and the reading
    // disagree until the script below runs.
    read.frames[0].document->title = "Renamed one";
    read.frames[1].document->frames[0].document->title = "Renamed three";
    plans.clear();
    builder->build(read, false);
    ASSERT_TRUE(waitFor([&] { return !plans.empty(); }, 20000));
    // A plan is sent at once with the old names, but it is not final, since two titles from the
    // reading are still missing in the tree.
    EXPECT_FALSE(plans.back().final);
    EXPECT_EQ(rootLabels(plans.back())[1], "Frame one document");
    runEventsFor(100);
    EXPECT_TRUE(builder->isBuilding()) << "the frames' names are awaited";

    // Gives the page the titles that the reading already claims. The script can reach into the
    // frames because they come from the same server as the page.
    view()->page()->runJavaScript(
        "document.querySelectorAll('iframe')[0].contentDocument.title = 'Renamed one';"
        "document.querySelectorAll('iframe')[1].contentDocument.querySelector('iframe')"
        ".contentDocument.title = 'Renamed three';");
    // No second build is started: the one under way has to notice the new names by itself and send
    // a final plan.
    ASSERT_TRUE(waitFor([&] { return !plans.empty() && plans.back().final && !builder->isBuilding(); }, 20000));
    EXPECT_EQ(rootLabels(plans.back()),
              (QStringList{"Frames document", "Renamed one document", "Frame two document",
                           "Renamed three document"}));
}

TEST_F(AccessibleTreeBuilderTest, AFrameStillToComeIsWaitedForOnlyWhenTheReadingFoundItsTitle)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    const DocumentSnapshot page = snapshot();
    // A frame of another site, which the reading cannot read (often a hidden one).
    DocumentSnapshot withForeignFrame = page;
    // A frame without a document is one whose content could not be read. It gives no title to wait
    // for, so the plan becomes final without it.
    withForeignFrame.frames.push_back(FrameInfo{QString(), "http://other.invalid/", nullptr});
    plans.clear();
    builder->build(withForeignFrame, false);
    // The limit is much shorter than elsewhere, so waiting long for a frame that never comes would
    // fail the test.
    ASSERT_TRUE(waitFor([&] { return !plans.empty() && plans.back().final && !builder->isBuilding(); }, 3000));
    EXPECT_EQ(rootLabels(plans.back()), QStringList{"Elements document"});

    // A frame the reading read, not yet in the tree: waited for.
    DocumentSnapshot withFrame = page;
    // This frame has a document with a title, so the builder knows what it is missing and keeps
    // the build open.
    auto frame = std::make_shared<DocumentSnapshot>();
    frame->valid = true;
    frame->title = "Coming";
    withFrame.frames.push_back(FrameInfo{QString(), server.url("/coming.html").toString(), frame});
    plans.clear();
    builder->build(withFrame, false);
    ASSERT_TRUE(waitFor([&] { return !plans.empty(); }, 3000));
    runEventsFor(200);
    EXPECT_TRUE(builder->isBuilding());
    // The page's own tree is delivered already; only the final plan is held back.
    EXPECT_FALSE(plans.back().final);
    // The awaited frame does not exist, so the build is ended here rather than left waiting.
    builder->cancel();
}

TEST_F(AccessibleTreeBuilderTest, ARootWithoutChildrenIsRetriedTwiceThenStays)
{
    ASSERT_TRUE(load("/empty-frame.html", "Empty frame"));
    ASSERT_TRUE(buildFinal());
    // The first build and two retries; the third short tree stays.
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_FALSE(plans[0].final);
    EXPECT_FALSE(plans[1].final);
    EXPECT_TRUE(plans[2].final);
    // The count is back at zero once the short tree has been accepted, so the next build has its
    // full number of retries.
    EXPECT_EQ(builder->retriesInARow(), 0);
    for (const AccessibleTreePlan& plan : plans) {
        // All three plans show the same picture: the page's root with children and the empty
        // frame's root without.
        ASSERT_EQ(plan.roots.size(), 2u);
        EXPECT_TRUE(plan.roots[0]->hasChildren());
        EXPECT_FALSE(plan.roots[1]->hasChildren());
    }
    // A full tree afterwards: built once.
    ASSERT_TRUE(load("/elements.html", "Elements"));
    ASSERT_TRUE(buildFinal());
    // When every root has children the first plan is already final, so the retries before leave no
    // trace on this build.
    EXPECT_EQ(plans.size(), 1u);
}

TEST_F(AccessibleTreeBuilderTest, SearchFlagAsksForTheFirstResultUntilTheFinalPlan)
{
    server.route("/results.html", TestHttpServer::htmlPage("Results", "<p>1. <a href=\"/r1.html\">First result</a></p>"));
    ASSERT_TRUE(load("/results.html", "Results"));
    ASSERT_TRUE(buildFinal(true));
    ASSERT_EQ(plans.back().roots.size(), 1u);
    // Every plan of the build carries the flag, the early ones included, not just the final one.
    for (const AccessibleTreePlan& plan : plans)
        EXPECT_TRUE(plan.jumpToFirstResult);
    // The result's number is a node of its own, labelled exactly "1. ".
    QStringList level2;
    // Two levels down, because the number lies inside the paragraph, which is itself a child of
    // the root.
    for (const TreeItemPtr& child : childrenOf(plans.back().roots[0]))
        for (const TreeItemPtr& grandchild : childrenOf(child))
            level2 << grandchild->label();
    EXPECT_TRUE(level2.contains("1. ")) << level2.join("|").toStdString();
    // The same page built without the flag: the request belongs to one build and is not carried
    // over to the next.
    ASSERT_TRUE(buildFinal(false));
    EXPECT_FALSE(plans.back().jumpToFirstResult);
}

TEST_F(AccessibleTreeBuilderTest, ATreeStillShowingThePageBeforeIsBuiltAgainForTheNewOne)
{
    ASSERT_TRUE(load("/elements.html", "Elements"));
    // The page read is "Next", while the engine still shows the page before.
    DocumentSnapshot read;
    // Filled by hand instead of taken from the view, so that the reading is ahead of the tree,
    // which still shows the elements page.
    read.valid = true;
    read.title = "Next";
    read.bodyText = "The next page.";
    plans.clear();
    builder->build(read, false);
    ASSERT_TRUE(waitFor([&] { return !plans.empty(); }, 20000));
    // Started only after the first plan has come, so that plan is certain to show the page before.
    browser->navigate(server.url("/next.html").toString());
    ASSERT_TRUE(waitFor([&] { return !plans.empty() && plans.back().final && !builder->isBuilding(); }, 20000));
    EXPECT_EQ(rootLabels(plans.front()), QStringList{"Elements document"});
    EXPECT_FALSE(plans.front().final);
    // The same build replaces the old root by the new page's and ends with it, without another
    // call to build().
    ASSERT_EQ(rootLabels(plans.back()), QStringList{"Next document"});
    EXPECT_TRUE(plans.back().roots[0]->hasChildren());
}

TEST_F(AccessibleTreeBuilderTest, ANewBuildDropsTheOneUnderWay)
{
    ASSERT_TRUE(load("/empty-frame.html", "Empty frame"));
    plans.clear();
    builder->build(snapshot(), false);
    // Cancelled with no events run since the build began, so not even its first plan may arrive.
    builder->cancel();
    EXPECT_FALSE(builder->isBuilding());
    runEventsFor(200);
    EXPECT_TRUE(plans.empty());
    // And one started over another replaces it: its plans alone come.
    builder->build(snapshot(), false);
    // Started at once over the build before it, without a cancel in between.
    builder->build(snapshot(), false);
    ASSERT_TRUE(waitFor([&] { return !plans.empty() && plans.back().final && !builder->isBuilding(); }, 20000));
    // Three is what a single build of this page sends: the first plan and two retries. Plans from
    // the replaced build would raise the count.
    EXPECT_EQ(plans.size(), 3u);
}

TEST_F(AccessibleTreeBuilderTest, ItemsOfAReplacedPageReadEmpty)
{
    ASSERT_TRUE(load("/frames.html", "Frames"));
    ASSERT_TRUE(buildFinal());
    // A copy, not a reference: it keeps the old items alive, and buildFinal() below empties the
    // list of plans.
    const AccessibleTreePlan old = plans.back();
    ASSERT_TRUE(load("/next.html", "Next"));
    for (const TreeItemPtr& root : old.roots) {
        auto item = std::static_pointer_cast<AccessibleItem>(root);
        EXPECT_FALSE(alive(item->element()));
        EXPECT_FALSE(root->label().isEmpty());   // read before, kept
    }
    // The same builder goes on to the new page, though items of the old one are still held.
    ASSERT_TRUE(buildFinal());
    EXPECT_EQ(rootLabels(plans.back()), QStringList{"Next document"});
}

} // namespace
