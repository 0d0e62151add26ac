// The live-region ceiling of the page's channel: a region that changes
// faster than once a second is heard once a second, ending on its latest
// text; another document forgets what was waiting.
#include "platform/web/ElementEventBridge.h"

#include "WaitFor.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList heardTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& args : spy)
        texts << args.at(0).toString();
    return texts;
}

TEST(ElementEventBridge, AFastRegionIsHeardOnceASecondEndingOnItsLastText)
{
    ElementEventBridge bridge;
    QSignalSpy spy(&bridge, &ElementEventBridge::liveRegionChanged);
    // 30 changes over 1.5 s, one every 50 ms.
    for (int n = 1; n <= 30; ++n) {
        bridge.liveRegion(QStringLiteral("clock"), QStringLiteral("polite"), QStringLiteral("Tick %1").arg(n), {});
        QTest::qWait(50);
    }
    ASSERT_TRUE(waitFor([&] { return heardTexts(spy).contains(QStringLiteral("Tick 30")); }, 3000))
        << heardTexts(spy).join(QStringLiteral(" | ")).toStdString();
    const QStringList heard = heardTexts(spy);
    EXPECT_EQ(heard.first(), QStringLiteral("Tick 1"));
    EXPECT_EQ(heard.last(), QStringLiteral("Tick 30"));
    EXPECT_LE(heard.size(), 3) << heard.join(QStringLiteral(" | ")).toStdString();
    // Nothing more comes once the last text is heard.
    EXPECT_FALSE(waitFor([&] { return spy.size() > heard.size(); }, 1200));
}

TEST(ElementEventBridge, WaitingTextIsForgottenForAnotherDocument)
{
    ElementEventBridge bridge;
    QSignalSpy spy(&bridge, &ElementEventBridge::liveRegionChanged);
    bridge.liveRegion(QStringLiteral("status"), QStringLiteral("assertive"), QStringLiteral("Saved"), {});
    bridge.liveRegion(QStringLiteral("status"), QStringLiteral("assertive"), QStringLiteral("Old page's news"), {});
    bridge.forgetWaitingLiveText();
    EXPECT_FALSE(waitFor([&] { return spy.size() > 1; }, 1300));
    EXPECT_EQ(heardTexts(spy), QStringList{QStringLiteral("Saved")});
    EXPECT_TRUE(spy.first().at(1).toBool());
}

// A region's text heard after others waited carries what the region
// showed before the first of them: what a copy of the page still holds.
TEST(ElementEventBridge, TheFormerTextIsTheOneBeforeTheTextsThatWaited)
{
    ElementEventBridge bridge;
    QSignalSpy spy(&bridge, &ElementEventBridge::liveRegionChanged);
    bridge.liveRegion(QStringLiteral("cart"), QStringLiteral("polite"), QStringLiteral("1 item"),
                      QStringLiteral("0 items"));
    bridge.liveRegion(QStringLiteral("cart"), QStringLiteral("polite"), QStringLiteral("2 items"),
                      QStringLiteral("1 item"));
    bridge.liveRegion(QStringLiteral("cart"), QStringLiteral("polite"), QStringLiteral("3 items"),
                      QStringLiteral("2 items"));
    ASSERT_TRUE(waitFor([&] { return spy.size() >= 2; }, 3000));
    const struct {
        const char* text;
        const char* former;
    } heard[] = {{"1 item", "0 items"}, {"3 items", "1 item"}};
    ASSERT_EQ(spy.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(spy.at(i).at(0).toString(), QString::fromLatin1(heard[i].text));
        EXPECT_EQ(spy.at(i).at(2).toString(), QStringLiteral("cart"));
        EXPECT_EQ(spy.at(i).at(3).toString(), QString::fromLatin1(heard[i].former));
    }
}

} // namespace
