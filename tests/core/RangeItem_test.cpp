/*
 * Tests the range item itself and its two list types. TRangeItem carries an owner file, period,
 * title and drawing settings. The tests fix its defaults, pen width clamping, the pen style code
 * mapping and the skip-day bit layout. They also fix its display text and the CompareRangeItems
 * order used for sorting and lane layout. TRangeItemReferenceList holds items by address, keeps
 * duplicates and sorts stably, while TRangeItemList owns items and reports their combined period
 * to a TRangeItemManager through IndexAll.
 */
#include "core/document/RangeItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/references/RangeItemManager.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Builds an item by value; only start, end and title vary between the items these tests need.
TRangeItem Item(TDate start, TDate end, const char* title) {
    TRangeItem item("main.cal", start, end);
    item.Title = title;
    return item;
}

// Reduces a std::weak_ordering to -1, 0 or 1 so table rows can state the expected sign.
int Sign(std::weak_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

TEST(RangeItem, NewItemHasNeutralSettings) {
    const TRangeItem item("a.cal", Ymd(2008, 8, 1), Ymd(2008, 8, 3));
    EXPECT_EQ(item.OwnerFileName, "a.cal");
    EXPECT_EQ(item.StartDate, Ymd(2008, 8, 1));
    EXPECT_EQ(item.EndDate, Ymd(2008, 8, 3));
    EXPECT_EQ(item.Title, "");
    EXPECT_EQ(item.ArrowType, kArrowBothEnds);
    EXPECT_EQ(item.SkipDays, 0u);
    EXPECT_EQ(item.Lane, 0);
    EXPECT_EQ(item.PenStyle, kPenStyleSolid);
    // A new item starts at the smallest pen width allowed, the same lower bound the clamp test
    // uses.
    EXPECT_EQ(item.PenWidth, kMinRangePenWidth);
    EXPECT_FALSE(item.IsDayTextColor);
}

TEST(RangeItem, PenWidthIsClamped) {
    const struct {
        int given, stored;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {9, 5}};
    for (const auto& c : cases) {
        TRangeItem item("", Ymd(2008, 1, 1), Ymd(2008, 1, 1));
        item.SetPenWidth(c.given);
        EXPECT_EQ(item.PenWidth, c.stored) << c.given;
    }
}

TEST(RangeItem, PenStyleCodesMapToPenStyles) {
    // The code lists dotted before dashed; the pen style numbers the other way round.
    const struct {
        int code;
        std::uint8_t style;
        int codeReadBack;
    } cases[] = {
        {0, kPenStyleSolid, 0},      {1, kPenStyleDot, 1},       {2, kPenStyleDash, 2}, {3, kPenStyleDashDot, 3},
        {4, kPenStyleDashDotDot, 4}, {5, kPenStyleSolid, 0},     {-1, kPenStyleSolid, 0},
    };
    for (const auto& c : cases) {
        TRangeItem item("", Ymd(2008, 1, 1), Ymd(2008, 1, 1));
        // A non-solid style is set first, so the rows with codes 5 and -1 show that such codes
        // overwrite it with solid rather than leave it.
        item.PenStyle = kPenStyleDashDotDot;
        item.SetPenStyleCode(c.code);
        EXPECT_EQ(item.PenStyle, c.style) << c.code;
        EXPECT_EQ(item.GetPenStyleCode(), c.codeReadBack) << c.code;
    }
    // Style numbers that match no code read back as code 0.
    for (const std::uint8_t unknownStyle : {5, 6, 255}) {
        TRangeItem item("", Ymd(2008, 1, 1), Ymd(2008, 1, 1));
        item.PenStyle = unknownStyle;
        EXPECT_EQ(item.GetPenStyleCode(), 0) << int{unknownStyle};
    }
}

TEST(RangeItem, SkipDaysAreReadBitByBit) {
    const struct {
        std::uint32_t skipDays;
        bool holiday;
        const char* weekdays;  // Sunday..Saturday, 'x' = skipped
    } cases[] = {
        {0, false, "......."},
        {kSkipHolidayBit, true, "......."},
        {SkipWeekdayBit(1) | SkipWeekdayBit(7), false, "x.....x"},  // the editor's Saturday and Sunday
        {2 | 128 | 1, true, "x.....x"},
        {SkipWeekdayBit(4), false, "...x..."},  // a Wednesday, which the editor never offers
        {0xFE, false, "xxxxxxx"},
    };
    // Bit 0 is the holiday flag and bits 1 to 7 are Sunday to Saturday. 0xFE sets bits 1 to 7 and
    // so skips every weekday without the holiday, and 2 | 128 | 1 is Sunday, Saturday and holiday.
    for (const auto& c : cases) {
        TRangeItem item("", Ymd(2008, 1, 1), Ymd(2008, 1, 1));
        item.SkipDays = c.skipDays;
        EXPECT_EQ(item.IsSkipHoliday(), c.holiday) << c.skipDays;
        for (int weekday = 1; weekday <= 7; ++weekday) {
            // Weekdays count from 1, so the string is indexed at weekday - 1.
            EXPECT_EQ(item.IsSkipWeekday(weekday), c.weekdays[weekday - 1] == 'x') << c.skipDays << " " << weekday;
        }
    }
}

TEST(RangeItem, DisplayTextShowsTitleAndPeriod) {
    const struct {
        const char* title;
        TDate start, end;
        // Title, two spaces, then month/day of both ends without year or zero padding; an empty
        // title still leaves the two spaces.
        const char* expected;
    } cases[] = {
        {"旅行", Ymd(2008, 8, 1), Ymd(2008, 8, 3), "旅行  (8/1 - 8/3)"},
        {"会議", Ymd(2008, 11, 20), Ymd(2008, 11, 20), "会議  (11/20 - 11/20)"},
        {"年越し", Ymd(2008, 12, 30), Ymd(2009, 1, 2), "年越し  (12/30 - 1/2)"},
        {"", Ymd(2099, 12, 31), Ymd(2099, 12, 31), "  (12/31 - 12/31)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Item(c.start, c.end, c.title).GetDisplayText(), c.expected);
}

TEST(RangeItem, CompareOrdersByStartThenLongerThenTitle) {
    const struct {
        TDate startA, endA;
        const char* titleA;
        TDate startB, endB;
        const char* titleB;
        int expected;
    } cases[] = {
        {Ymd(2008, 8, 1), Ymd(2008, 8, 1), "z", Ymd(2008, 8, 2), Ymd(2008, 8, 2), "a", -1},  // earlier start first
        {Ymd(2008, 8, 1), Ymd(2008, 8, 9), "z", Ymd(2008, 8, 1), Ymd(2008, 8, 3), "a", -1},  // longer first
        {Ymd(2008, 8, 1), Ymd(2008, 8, 3), "あ", Ymd(2008, 8, 1), Ymd(2008, 8, 3), "い", -1},
        {Ymd(2008, 8, 1), Ymd(2008, 8, 3), "イ", Ymd(2008, 8, 1), Ymd(2008, 8, 3), "う", -1},
        {Ymd(2008, 8, 1), Ymd(2008, 8, 3), "同じ", Ymd(2008, 8, 1), Ymd(2008, 8, 3), "同じ", 0},
    };
    // Both argument orders are checked, so each row must flip sign when swapped and equal rows
    // give 0 both ways. Start date outranks title and length outranks title. Among titles,
    // katakana イ sorts before hiragana う.
    for (const auto& c : cases) {
        const TRangeItem a = Item(c.startA, c.endA, c.titleA);
        const TRangeItem b = Item(c.startB, c.endB, c.titleB);
        EXPECT_EQ(Sign(CompareRangeItems(a, b)), c.expected) << c.titleA << " vs " << c.titleB;
        EXPECT_EQ(Sign(CompareRangeItems(b, a)), -c.expected) << c.titleB << " vs " << c.titleA;
    }
}

TEST(RangeItemReferenceList, AddsRemovesAndShowsItemsInOrder) {
    TRangeItem a = Item(Ymd(2008, 8, 1), Ymd(2008, 8, 3), "旅行");
    TRangeItem b = Item(Ymd(2008, 8, 2), Ymd(2008, 8, 2), "会議");
    TRangeItemReferenceList list;
    list.Add(b);
    list.Add(a);
    list.Add(b);  // duplicates are kept
    ASSERT_EQ(list.Count(), 3);
    // GetDisplayText follows list order, one CR LF-ended line per entry, duplicates included.
    EXPECT_EQ(list.GetDisplayText(), "会議  (8/2 - 8/2)\r\n旅行  (8/1 - 8/3)\r\n会議  (8/2 - 8/2)\r\n");

    EXPECT_TRUE(list.Remove(b));  // the first occurrence only
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(&list.GetItem(0), &a);
    EXPECT_EQ(&list.GetItem(1), &b);

    TRangeItem stranger = Item(Ymd(2008, 8, 2), Ymd(2008, 8, 2), "会議");
    EXPECT_FALSE(list.Remove(stranger));  // an equal item is not the same item
    EXPECT_EQ(list.Count(), 2);
    // Only two entries remain, so index 2 is past the end and throws.
    EXPECT_THROW(list.GetItem(2), std::out_of_range);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetDisplayText(), "");
}

TEST(RangeItemReferenceList, SortIsStableForEquivalentItems) {
    TRangeItem late = Item(Ymd(2008, 8, 5), Ymd(2008, 8, 5), "a");
    TRangeItem twin1 = Item(Ymd(2008, 8, 1), Ymd(2008, 8, 2), "同じ");
    TRangeItem twin2 = Item(Ymd(2008, 8, 1), Ymd(2008, 8, 2), "同じ");
    TRangeItem longer = Item(Ymd(2008, 8, 1), Ymd(2008, 8, 9), "z");
    TRangeItemReferenceList list;
    // twin2 is added before twin1, and Sort must keep that order because their dates and titles
    // are equal.
    for (TRangeItem* item : {&late, &twin2, &twin1, &longer}) list.Add(*item);
    list.Sort();
    // longer leads as the longer of the 8/1 items; late comes last as the latest start.
    const TRangeItem* expected[] = {&longer, &twin2, &twin1, &late};
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(&list.GetItem(i), expected[i]) << i;
}

TEST(RangeItemList, OwnsAndRemovesItems) {
    TRangeItemList list;
    // Add takes over the unique_ptr and returns a reference to the stored item.
    TRangeItem& a = list.Add(std::make_unique<TRangeItem>(Item(Ymd(2008, 8, 1), Ymd(2008, 8, 3), "a")));
    TRangeItem& b = list.Add(std::make_unique<TRangeItem>(Item(Ymd(2008, 8, 5), Ymd(2008, 8, 6), "b")));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(&list.GetItem(0), &a);

    const TRangeItem stranger = Item(Ymd(2008, 8, 1), Ymd(2008, 8, 3), "a");
    // Remove goes by identity, so an equal copy outside the list is not found and nothing changes.
    EXPECT_FALSE(list.Remove(stranger));
    EXPECT_EQ(list.Count(), 2);

    EXPECT_TRUE(list.Remove(a));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(&list.GetItem(0), &b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(RangeItemList, IndexAllAddsEveryItemAndWidensThePeriod) {
    TRangeItemList list;
    TRangeItem& a = list.Add(std::make_unique<TRangeItem>(Item(Ymd(2008, 8, 10), Ymd(2008, 8, 12), "a")));
    TRangeItem& b = list.Add(std::make_unique<TRangeItem>(Item(Ymd(2008, 8, 1), Ymd(2008, 8, 11), "b")));
    TRangeItemManager index;

    // The period starts crossed so that IndexAll moves its ends out to the items' dates.
    TDate earliest = MaxCalendarDate;
    TDate latest = MinCalendarDate;
    // An empty list leaves the period crossed.
    TRangeItemList().IndexAll(index, earliest, latest);
    EXPECT_GT(earliest, latest) << "no items: the period stays empty";

    list.IndexAll(index, earliest, latest);
    EXPECT_EQ(earliest, Ymd(2008, 8, 1));
    EXPECT_EQ(latest, Ymd(2008, 8, 12));
    // Both items cover 8/11, and the day list follows list order: a comes before b even though b
    // starts earlier.
    ASSERT_EQ(index.GetItems(Ymd(2008, 8, 11)).Count(), 2);
    EXPECT_EQ(&index.GetItems(Ymd(2008, 8, 11)).GetItem(0), &a);
    EXPECT_EQ(&index.GetItems(Ymd(2008, 8, 11)).GetItem(1), &b);

    // A second list only widens what the first left.
    TRangeItemList other;
    other.Add(std::make_unique<TRangeItem>(Item(Ymd(2008, 8, 5), Ymd(2008, 9, 1), "c")));
    // c pushes latest out to 9/1, while earliest stays at 8/1 from the first list.
    other.IndexAll(index, earliest, latest);
    EXPECT_EQ(earliest, Ymd(2008, 8, 1));
    EXPECT_EQ(latest, Ymd(2008, 9, 1));
}

}  // namespace
}  // namespace morivo
