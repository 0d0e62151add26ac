// Web search: the form-value encoding of the query, the stored search
// address, and a search typed into the real window's address box reaching a
// local stand-in for the search service.
#include "MainWindowHarness.h"
#include "WaitFor.h"
#include "TestHttpServer.h"
#include "test_layout_support.h"

#include "pane/FirstResultJump.h"
#include "pane/GoSearch.h"
#include "pane/ctlWebBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// How a search service reads a form value: "+" is a blank, then %XX.
QString formDecode(QString value)
{
    // Blanks must be restored before the percent codes. "c%2B%2B" then gives "c++"; the other way
    // round, the decoded plus signs would turn into blanks.
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}
}

// Each query is checked twice: against the exact encoded text, and by decoding it again, which
// shows that nothing is lost. Letters outside ASCII are encoded byte by byte from UTF-8, so "ü"
// becomes %C3%BC.
TEST(SearchEncoding, FormValueTable)
{
    const struct {
        QString query;
        QString encoded;
    } cases[] = {
        {"fish & chips", "fish+%26+chips"},
        {" leading blank", "+leading+blank"},
        {"\"exact words\"", "%22exact+words%22"},
        {"c++", "c%2B%2B"},
        {"#1 hit", "%231+hit"},
        {"100% sure?", "100%25+sure%3F"},
        {"a/b=c;d", "a%2Fb%3Dc%3Bd"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"plain-text_1.2~x", "plain-text_1.2~x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebSearch::encodeQuery(c.query), c.encoded) << c.query.toStdString();
        EXPECT_EQ(formDecode(WebSearch::encodeQuery(c.query)), c.query) << c.query.toStdString();
    }
}

TEST(SearchEncoding, SearchAddressIsAStoredSettingWithAWorkingDefault)
{
    clearSettingsStore();
    EXPECT_EQ(WebSearch::searchAddress(), WebSearch::kDefaultSearchAddress);
    EXPECT_TRUE(QUrl(WebSearch::kDefaultSearchAddress).isValid());
    // This address is only stored and read back; nothing connects to it. It ends in "q=" so that
    // the encoded query can follow directly.
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress", "http://127.0.0.1:1/s?q=");
    EXPECT_EQ(WebSearch::searchAddress(), "http://127.0.0.1:1/s?q=");
    clearSettingsStore();
}

TEST(SearchEndToEnd, TypedSearchReachesTheServiceWithTheExactQuery)
{
    // Declared before the harness and so destroyed after it: the service is still there while the
    // window shuts down.
    TestHttpServer service;
    service.route("/search", "<html><head><title>Results</title></head><body>"
                             "<p>Results for fish</p><a href='/r1'>1. </a></body></html>");
    MainWindowHarness harness;
    // Written when the window already exists, so the search has to read the address at the time it
    // runs.
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress",
                         service.url("/search").toString() + "?q=");
    ctlWebBrowser* pane = harness.pane();
    QComboBox* box = pane->cboAddress();
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->clear();
    // The leading word "Search" makes the typed text a search and is not part of the query; the
    // service should see only "fish & chips".
    QTest::keyClicks(box->lineEdit(), "Search fish & chips");
    QTest::keyClick(box, Qt::Key_Return);

    ASSERT_TRUE(waitFor([&] { return service.requestCount("/search") > 0; }));
    // Looked at as soon as the request has arrived, before waiting for the result page to be read.
    EXPECT_TRUE(pane->searchPending());
    const QString target = service.requests().last();
    // Fatal on failure, because the next line cuts off exactly this prefix.
    ASSERT_TRUE(target.startsWith("/search?q=")) << target.toStdString();
    // Compared after decoding, as the service would read it. An unencoded "&" would have ended the
    // value after "fish ".
    EXPECT_EQ(formDecode(target.mid(QStringLiteral("/search?q=").size())), "fish & chips");
    EXPECT_TRUE(harness.waitForPageRead());
}

TEST(SearchEndToEnd, UnusableSearchAddressIsReported)
{
    MainWindowHarness harness;
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress", "");
    // Must be in place before GoSearch runs, since the error comes up as a modal box that would
    // otherwise wait for a user.
    ModalBoxCatcher boxes;
    harness.pane()->GoSearch("anything");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).startsWith("GoSearch Error: ")) << boxes.texts.at(0).toStdString();
}

// The search follows tree order and takes the first match: with "1. " at 2 and at 4, node 2 is
// selected. The nodes at 0 and 1 are passed over even when their text matches.
TEST(FirstResultJump, SelectsTheFirstNodeNamedOneFromTheThirdOn)
{
    const struct {
        QStringList texts;   // nodes in tree order; "  x" is a child of the node before
        int expected;        // index of the selected node, -1 for none
    } cases[] = {
        {{"page", "form", "1. ", "a", "1. ", "b"}, 2},
        {{"1. ", "1. ", "x", "y"}, -1},          // the first two nodes never count
        {{"page", "x", "1.", "1.  ", " 1. ", "y"}, -1},  // the text must be exactly "1. "
        {{"page", "list", "  a", "  1. ", "z"}, 3},  // found inside a collapsed node
        {{}, -1},
    };
    for (const auto& c : cases) {
        QTreeWidget tree;
        // Items are added in the order they stand in the tree, so an index here is the same as the
        // index in expected.
        QList<QTreeWidgetItem*> flat;
        for (const QString& text : c.texts) {
            QTreeWidgetItem* item;
            // Two leading blanks mark a child and are cut off, so "  1. " becomes "1. ". After
            // another child the new node joins the same parent: "  a" and "  1. " both end up
            // under "list". A single blank, as in " 1. ", is part of the text.
            if (text.startsWith("  ") && !flat.isEmpty() && text.trimmed() != "")
                item = new QTreeWidgetItem(flat.last()->parent() ? flat.last()->parent() : flat.last(),
                                           QStringList{text.mid(2)});
            else
                item = new QTreeWidgetItem(&tree, QStringList{text});
            flat << item;
        }
        const bool jumped = FirstResultJump::jump(tree);
        // The return value and the current item must agree: true with the expected node, or false
        // with no current item at all.
        EXPECT_EQ(jumped, c.expected >= 0) << c.texts.join("|").toStdString();
        if (c.expected >= 0)
            EXPECT_EQ(tree.currentItem(), flat.at(c.expected)) << c.texts.join("|").toStdString();
        else
            EXPECT_EQ(tree.currentItem(), nullptr) << c.texts.join("|").toStdString();
    }
}
