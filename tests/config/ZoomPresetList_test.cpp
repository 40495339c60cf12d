/*
 * Tests for the text form of a zoom rate, the sorted list of preset texts, and the per-month list
 * of zoom rates.
 */
#include "config/ZoomPresetList.h"

#include <gtest/gtest.h>

#include "config/MonthZoomList.h"

namespace morivo {
namespace {

TEST(ZoomPreset, TextIsColumnsStarRows) {
    EXPECT_EQ(ZoomPresetText(TZoomRate{6, 7}), "7*6");
    EXPECT_EQ(ZoomPresetText(TZoomRate{60, 1}), "1*60");
}

TEST(ZoomPreset, PartsOutOfRangeGiveTheirDefaults) {
    // Each part is read on its own, hex forms included, and falls back on its own. A first part
    // outside 1 to 7 gives 7, a second part outside 1 to 60 gives 6, and text without a star gives
    // both defaults.
    const struct {
        const char* text;
        TZoomRate zoom;
    } cases[] = {
        {"7*6", {6, 7}},   {"5*4", {4, 5}},   {"1*60", {60, 1}}, {"9*70", {6, 7}}, {"0*0", {6, 7}},
        {"3*61", {6, 3}},  {"8*2", {2, 7}},   {"x*3", {3, 7}},   {"4*", {6, 4}},   {"*", {6, 7}},
        {"76", {6, 7}},    {"", {6, 7}},      {"$3*0x10", {16, 3}}, {"2*3*4", {6, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseZoomPreset(c.text), c.zoom) << c.text;
}

TEST(ZoomPresetList, CommaTextIsSortedWithoutDuplicates) {
    TZoomPresetList list;
    // Items are trimmed, and empty items and duplicates that differ only in letter case are
    // dropped, keeping the first spelling. No item is checked as a zoom text.
    list.SetCommaText(" 7*6 ,,5*4, 7*6,abc,ABC");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CommaText(), "5*4,7*6,abc");
    list.Remove("ABC");
    list.Add("1*1");
    EXPECT_EQ(list.CommaText(), "1*1,5*4,7*6");
    list.SetCommaText("");
    EXPECT_EQ(list.Count(), 0);
}

TEST(MonthZoomList, SetUpdatesOrAppends) {
    TMonthZoomList zooms;
    EXPECT_EQ(zooms.Get(TDate::FromYmd(2024, 5, 1)), TZoomRate{});
    zooms.Set(2024, 5, TZoomRate{3, 4});
    zooms.Set(2024, 6, TZoomRate{2, 2});
    zooms.Set(2024, 5, TZoomRate{5, 7});
    ASSERT_EQ(zooms.Items().size(), 2u);
    EXPECT_EQ(zooms.Get(TDate::FromYmd(2024, 5, 31)), (TZoomRate{5, 7}));
    EXPECT_EQ(zooms.Get(TDate::FromYmd(2024, 6, 1)), (TZoomRate{2, 2}));
    EXPECT_EQ(zooms.Get(TDate::FromYmd(2023, 5, 1)), TZoomRate{});
}

}  // namespace
}  // namespace morivo
