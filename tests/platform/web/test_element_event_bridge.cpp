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
        bridge.liveRegion(QStringLiteral("clock"), QStringLiteral("polite"), QStringLiteral("Tick %1").arg(n));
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
    bridge.liveRegion(QStringLiteral("status"), QStringLiteral("assertive"), QStringLiteral("Saved"));
    bridge.liveRegion(QStringLiteral("status"), QStringLiteral("assertive"), QStringLiteral("Old page's news"));
    bridge.forgetWaitingLiveText();
    EXPECT_FALSE(waitFor([&] { return spy.size() > 1; }, 1300));
    EXPECT_EQ(heardTexts(spy), QStringList{QStringLiteral("Saved")});
    EXPECT_TRUE(spy.first().at(1).toBool());
}

} // namespace
