// The splitter ratios' store rules: the "#.##" text form, the readings at
// creation, and the write only when the two-decimal text changes.
#include "PaneTestSupport.h"

#include "pane/PaneLayout.h"

#include <gtest/gtest.h>
#include <optional>

// Values are rounded, not cut: 0.2549 gives .25 and 0.2551 gives .26. Where rounding leaves no
// fraction the point goes as well, so 0.999 becomes 1, and 0.004 becomes 0 and not an empty text.
TEST(RatioFormat, TwoDecimalsNoLeadingZeroNoTrailingZeros)
{
    const struct {
        double ratio;
        QString text;
    } cases[] = {
        {0.5, ".5"},   {0.25, ".25"}, {1.0, "1"},      {0.0, "0"},       {0.3333333, ".33"},
        {0.666, ".67"}, {0.05, ".05"}, {0.004, "0"},   {0.999, "1"},     {1.5, "1.5"},
        {2.0, "2"},    {0.1, ".1"},   {0.2549, ".25"}, {0.2551, ".26"},  {12.345678, "12.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaneLayout::formatRatio(c.ratio), c.text) << c.ratio;
}

// An absent key and an unusable text differ for the side bar: 0.5 against 0.25. The text pane gets
// 0.25 in both cases. A stored 0 counts as unusable, while 1 is accepted. Leading blanks are
// skipped and reading stops where the number ends, so " .3 and more" gives 0.3.
TEST(RatioAtCreation, StoredTextsGiveTheRatios)
{
    const struct {
        std::optional<QString> stored;
        float sideBar;
        float textPane;
    } cases[] = {
        {std::nullopt, 0.5f, 0.25f},
        {"0", 0.25f, 0.25f},
        {"no number", 0.25f, 0.25f},
        {"0.4", 0.4f, 0.4f},
        {" .3 and more", 0.3f, 0.3f},
        {"0.3333333", 0.3333333f, 0.3333333f},
        {"1", 1.0f, 1.0f},
        // Outside 0 to 1 a ratio means nothing: the default.
        {"2", 0.25f, 0.25f},
        {"-0.5", 0.25f, 0.25f},
        {"1e40", 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        // Needed for each case: the absent one writes nothing and would otherwise read what was
        // stored before it.
        clearSettingsStore();
        if (c.stored) {
            SettingsStore::write(Store::kPane, Store::kSettings, "Splitter", *c.stored);
            SettingsStore::write(Store::kPane, Store::kSettings, "SplitterH", *c.stored);
        }
        const QString what = c.stored.value_or("<absent>");
        EXPECT_FLOAT_EQ(PaneLayout::sideBarRatioAtCreation(), c.sideBar) << what.toStdString();
        EXPECT_FLOAT_EQ(PaneLayout::textPaneRatioAtCreation(), c.textPane) << what.toStdString();
    }
    clearSettingsStore();
}

TEST(RatioStore, WritesFullPrecisionOnlyWhenTheTwoDecimalTextChanges)
{
    clearSettingsStore();
    // Absent compares as 0.25.
    EXPECT_FALSE(PaneLayout::storeRatioIfChanged("Splitter", 0.2512f));
    // 0.2512 reads as .25, the same as the default, so the key is not even created.
    EXPECT_FALSE(storeHas("Splitter"));
    EXPECT_TRUE(PaneLayout::storeRatioIfChanged("Splitter", 1.0f / 3.0f));
    EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, "Splitter", ""), "0.3333333");
    // 0.3349 and the stored 0.3333333 both read as .33, so the older value stays.
    EXPECT_FALSE(PaneLayout::storeRatioIfChanged("Splitter", 0.3349f));
    EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, "Splitter", ""), "0.3333333");
    // A stored 0 compares as 0.25.
    SettingsStore::write(Store::kPane, Store::kSettings, "SplitterH", "0");
    // The stored 0 stays as it is, because the ratio used in its place already equals the new one.
    EXPECT_FALSE(PaneLayout::storeRatioIfChanged("SplitterH", 0.25f));
    EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, "SplitterH", ""), "0");
    clearSettingsStore();
}
