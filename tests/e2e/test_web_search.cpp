// Web search from the real window: a search typed into the address box
// reaches a local stand-in for the search service, and an unusable search
// address is reported.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "PaneTestSupport.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// How a search service reads a form value: "+" is a blank, then %XX.
QString formDecode(QString value)
{
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}

}

TEST(SearchEndToEnd, TypedSearchReachesTheServiceWithTheExactQuery)
{
    TestHttpServer service;
    service.route("/search", "<html><head><title>Results</title></head><body>"
                             "<p>Results for fish</p><a href='/r1'>1. </a></body></html>");
    MainWindowHarness harness;
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress",
                         service.url("/search").toString() + "?q=");
    BrowserPane* pane = harness.pane();
    QComboBox* box = parts(pane).addressBox();
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "Search fish & chips");
    QTest::keyClick(box, Qt::Key_Return);

    ASSERT_TRUE(waitFor([&] { return service.requestCount("/search") > 0; }));
    EXPECT_TRUE(pane->searchPending());
    const QString target = service.requests().last();
    ASSERT_TRUE(target.startsWith("/search?q=")) << target.toStdString();
    EXPECT_EQ(formDecode(target.mid(QStringLiteral("/search?q=").size())), "fish & chips");
    EXPECT_TRUE(harness.waitForPageRead());
}

TEST(SearchEndToEnd, UnusableSearchAddressIsReported)
{
    MainWindowHarness harness;
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress", "");
    ModalBoxCatcher boxes;
    harness.pane()->search("anything");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).startsWith("GoSearch Error: ")) << boxes.texts.at(0).toStdString();
}
