/*
 * Tests TRangeItemManager, the per-day index of range items, together with the TRangeItemList that
 * owns the items. RangeBook mimics the owner: items are added to the list, and Rebuild clears the
 * index and indexes every item while widening an earliest/latest period. Rebuild then lays out
 * lanes over that period, and Move shows the steps an edit takes. The tests check that an item
 * appears once on each day it covers within the calendar span, and that day lists and sorted
 * copies keep their orders. They also check that lanes go to the lowest free lane in
 * CompareRangeItems order and do not depend on the order items were added.
 */
#include "core/references/RangeItemManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Compares addresses, so it finds this very item and not an equal copy.
bool Holds(const TRangeItemReferenceList& list, const TRangeItem& item) {
    return std::count(list.begin(), list.end(), &item) > 0;
}

// A document's list with the index kept beside it, rebuilt as the document
// manager does.
struct RangeBook {
    // The item is heap-allocated and owned by Items, so the returned reference does not move when
    // the list grows.
    TRangeItem& Add(TDate start, TDate end, std::string title) {
        auto item = std::make_unique<TRangeItem>("main.cal", start, end);
        item->Title = std::move(title);
        return Items.Add(std::move(item));
    }

    void Rebuild() {
        Index.Clear();
        // Starting from a crossed period lets IndexAll pull both ends out to the items' dates;
        // with no items it stays crossed and AssignLanes is skipped.
        TDate earliest = MaxCalendarDate;
        TDate latest = MinCalendarDate;
        Items.IndexAll(Index, earliest, latest);
        if (earliest <= latest) Index.AssignLanes(earliest, latest);
    }

    // Moves an item as an edit does: out of the index, new dates, back in, and
    // lanes re-laid over both the old and the new period.
    void Move(TRangeItem& item, TDate start, TDate end) {
        // The re-laid period spans both old and new dates: moving 8/1–8/5 to 8/20–8/25 re-lays 8/1
        // through 8/25.
        const TDate from = std::min(item.StartDate, start);
        const TDate to = std::max(item.EndDate, end);
        // RemoveItem runs while the item still carries its old dates, and AddItem only after the
        // new ones are set.
        Index.RemoveItem(item);
        item.StartDate = start;
        item.EndDate = end;
        Index.AddItem(item);
        Index.AssignLanes(from, to);
    }

    // The item is in the lists of first..last, once each, and in no other
    // list of the days around them.
    void ExpectIndexedOn(const TRangeItem& item, TDate first, TDate last) const {
        // Three extra days on each side check that nothing spills past the ends. Passing a last
        // day before the first, as some tests do, checks that the item is on no day in the window.
        for (TDate day = first - 3; day <= last + 3; ++day) {
            const auto& list = Index.GetItems(day);
            const auto count = std::count(list.begin(), list.end(), &item);
            EXPECT_EQ(count, day >= first && day <= last ? 1 : 0) << item.Title << " on " << DateToText(day);
        }
    }

    // Owns the items; the index's day lists hold pointers into it.
    TRangeItemList Items;
    TRangeItemManager Index;
};

// Each test gets a fresh, empty RangeBook through the fixture.
class RangeIndexTest : public ::testing::Test, protected RangeBook {};

TEST_F(RangeIndexTest, ItemsAreListedOnEveryDayTheyCover) {
    const struct {
        TDate start, end;
        const char* title;
    } cases[] = {
        {Ymd(2008, 1, 30), Ymd(2008, 2, 2), "across a month end"},
        {Ymd(2008, 2, 27), Ymd(2008, 3, 1), "across a leap day"},
        {Ymd(2008, 12, 30), Ymd(2009, 1, 2), "across a year end"},
        {Ymd(2010, 5, 31), Ymd(2010, 5, 31), "one day"},
        {Ymd(2011, 1, 1), Ymd(2011, 12, 31), "a whole year"},
    };
    for (const auto& c : cases) Add(c.start, c.end, c.title);
    Rebuild();
    // &c - cases is the row number, which is also the item's position in Items because rows were
    // added in order.
    for (const auto& c : cases) ExpectIndexedOn(Items.GetItem(static_cast<int>(&c - cases)), c.start, c.end);
}

TEST_F(RangeIndexTest, ItemsReachingOutsideTheSpanAreClippedToIt) {
    // The span runs from 1980/01/01 to 2099/12/31. These four items reach past the start, reach
    // past the end, lie wholly before it, or cover all of it.
    TRangeItem& before = Add(Ymd(1979, 12, 20), Ymd(1980, 1, 3), "before");
    TRangeItem& after = Add(Ymd(2099, 12, 30), Ymd(2100, 1, 5), "after");
    TRangeItem& outside = Add(Ymd(1970, 1, 1), Ymd(1975, 1, 1), "outside");
    TRangeItem& everything = Add(Ymd(1900, 1, 1), Ymd(2200, 1, 1), "everything");
    Rebuild();

    EXPECT_EQ(Index.GetItems(Ymd(1979, 12, 31)).Count(), 0);
    EXPECT_EQ(Index.GetItems(Ymd(2100, 1, 1)).Count(), 0);
    ExpectIndexedOn(before, MinCalendarDate, Ymd(1980, 1, 3));
    ExpectIndexedOn(after, Ymd(2099, 12, 30), MaxCalendarDate);
    // A window that ends the day before MinCalendarDate shows that an item wholly before the span
    // is indexed nowhere.
    ExpectIndexedOn(outside, MinCalendarDate, MinCalendarDate - 1);
    EXPECT_TRUE(Holds(Index.GetItems(MinCalendarDate), everything));
    EXPECT_TRUE(Holds(Index.GetItems(Ymd(2050, 6, 15)), everything));
    EXPECT_TRUE(Holds(Index.GetItems(MaxCalendarDate), everything));
    EXPECT_EQ(everything.Lane, 0) << "the longest item starts first";
    // Before and after each share days with everything but not with each other, so both take lane
    // 1.
    EXPECT_EQ(before.Lane, 1);
    EXPECT_EQ(after.Lane, 1);

    // Removing every item empties the span ends again, clipped items included.
    for (TRangeItem* item : {&before, &after, &outside, &everything}) Index.RemoveItem(*item);
    EXPECT_EQ(Index.GetItems(MinCalendarDate).Count(), 0);
    EXPECT_EQ(Index.GetItems(MaxCalendarDate).Count(), 0);
    Index.AssignLanes(Ymd(1800, 1, 1), Ymd(2300, 1, 1));  // a period beyond the span is harmless
}

TEST_F(RangeIndexTest, DaysWithoutItemsAnswerEmptyLists) {
    EXPECT_EQ(Index.GetItems(Ymd(2008, 8, 1)).Count(), 0);
    // Raw day numbers, a negative one included, give empty lists rather than failing.
    EXPECT_EQ(Index.GetItems(TDate(0)).Count(), 0);
    EXPECT_EQ(Index.GetItems(TDate(1000000)).Count(), 0);
    EXPECT_EQ(Index.GetItemsSorted(TDate(-5)).Count(), 0);
}

TEST_F(RangeIndexTest, RemoveAndClearTakeItemsOut) {
    TRangeItem& a = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 5), "a");
    TRangeItem& b = Add(Ymd(2008, 8, 3), Ymd(2008, 8, 9), "b");
    Rebuild();
    // Only a loses its days; b keeps all of its own, including 8/3 to 8/5, which it shared with a.
    Index.RemoveItem(a);
    ExpectIndexedOn(a, Ymd(2008, 8, 1), Ymd(2008, 7, 31));
    ExpectIndexedOn(b, Ymd(2008, 8, 3), Ymd(2008, 8, 9));
    Index.Clear();
    // After Clear, b is listed on no day around its period.
    ExpectIndexedOn(b, Ymd(2008, 8, 3), Ymd(2008, 8, 2));
    Index.AddItem(a);  // the months survive Clear and take items again
    ExpectIndexedOn(a, Ymd(2008, 8, 1), Ymd(2008, 8, 5));
}

TEST_F(RangeIndexTest, DayListsKeepTheirOrderWhenSortedCopiesAreAskedFor) {
    TRangeItem& late = Add(Ymd(2008, 8, 3), Ymd(2008, 8, 3), "会議");
    TRangeItem& early = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 3), "旅行");
    TRangeItem& longer = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 9), "出張");
    Rebuild();
    const TDate day = Ymd(2008, 8, 3);

    // The sorted copy follows CompareRangeItems: the two 8/1 items first with the longer one
    // ahead, then the item starting 8/3.
    const TRangeItemReferenceList sorted = Index.GetItemsSorted(day);
    ASSERT_EQ(sorted.Count(), 3);
    EXPECT_EQ(&sorted.GetItem(0), &longer);
    EXPECT_EQ(&sorted.GetItem(1), &early);
    EXPECT_EQ(&sorted.GetItem(2), &late);
    // One line per item, each ended by CR LF, in the sorted order.
    EXPECT_EQ(sorted.GetDisplayText(), "出張  (8/1 - 8/9)\r\n旅行  (8/1 - 8/3)\r\n会議  (8/3 - 8/3)\r\n");

    // The day's own list, filled by Rebuild in Items order.
    const auto& list = Index.GetItems(day);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(&list.GetItem(0), &late) << "the day list stays in the order of adding";
    EXPECT_EQ(&list.GetItem(1), &early);
    EXPECT_EQ(&list.GetItem(2), &longer);
}

// A named layout and the lane each entry must get after Rebuild.
struct LaneCase {
    const char* name;
    struct Entry {
        int startDay, endDay;  // days of August 2008
        const char* title;
        int lane;
    };
    std::vector<Entry> entries;
};

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const LaneCase& laneCase, std::ostream* out) { *out << laneCase.name; }

class LaneAssignment : public RangeIndexTest, public ::testing::WithParamInterface<LaneCase> {};

// Entries are added in table order, so the item at index i in Items is entry i.
TEST_P(LaneAssignment, GivesTheLowestFreeLaneInSortOrder) {
    for (const auto& e : GetParam().entries) {
        Add(Ymd(2008, 8, static_cast<unsigned>(e.startDay)), Ymd(2008, 8, static_cast<unsigned>(e.endDay)), e.title);
    }
    Rebuild();
    for (std::size_t i = 0; i < GetParam().entries.size(); ++i) {
        EXPECT_EQ(Items.GetItem(static_cast<int>(i)).Lane, GetParam().entries[i].lane) << GetParam().entries[i].title;
    }
}

// In SameEndDayDoesNot, b must take lane 1 because a and b share day 3. In GapsAreRefilled the
// sort order is long, x, z, y: z overlaps long and x on day 3 and takes 2, while y starts after x
// ended and gets lane 1 again. KanaTypeDoesNotDecideFirst shows hiragana い sorting ahead of
// katakana ウ. In ChainsStayLow, c reuses lane 0 because a ended on day 2.
INSTANTIATE_TEST_SUITE_P(
    RangeItems, LaneAssignment,
    ::testing::Values(
        LaneCase{"SameDays", {{1, 3, "a", 0}, {1, 3, "b", 1}}},
        LaneCase{"NextDayReusesTheLane", {{1, 3, "a", 0}, {4, 6, "b", 0}}},
        LaneCase{"SameEndDayDoesNot", {{1, 3, "a", 0}, {3, 6, "b", 1}}},
        LaneCase{"LaterEndTakesTheLowerLane", {{1, 3, "short", 1}, {1, 5, "long", 0}}},
        LaneCase{"TitleDecidesEqualDates", {{1, 3, "い", 1}, {1, 3, "あ", 0}}},
        LaneCase{"KanaTypeDoesNotDecideFirst", {{1, 3, "ウ", 1}, {1, 3, "い", 0}}},
        LaneCase{"GapsAreRefilled", {{1, 10, "long", 0}, {2, 3, "x", 1}, {5, 6, "y", 1}, {3, 5, "z", 2}}},
        LaneCase{"ChainsStayLow", {{1, 2, "a", 0}, {2, 3, "b", 1}, {3, 4, "c", 0}, {4, 5, "d", 1}}}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

TEST_F(RangeIndexTest, ItemsPastTheLastLaneShareIt) {
    // One more one-day item on the same date than there are lanes.
    for (int i = 0; i < kRangeLaneCount + 1; ++i) {
        // Padding to two digits keeps title order equal to i, so item i sorts into position i
        // among these equal dates.
        const std::string title = "item" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        Add(Ymd(2008, 8, 1), Ymd(2008, 8, 1), title);
    }
    Rebuild();
    for (int i = 0; i < kRangeLaneCount; ++i) EXPECT_EQ(Items.GetItem(i).Lane, i);
    // The surplus item goes onto kLastRangeLane, which another item already uses.
    EXPECT_EQ(Items.GetItem(kRangeLaneCount).Lane, kLastRangeLane);
}

TEST_F(RangeIndexTest, AssignLanesReachesEveryConnectedItemAndNoOther) {
    TRangeItem& a = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 3), "a");
    TRangeItem& b = Add(Ymd(2008, 8, 3), Ymd(2008, 8, 6), "b");
    TRangeItem& c = Add(Ymd(2008, 8, 6), Ymd(2008, 8, 9), "c");
    TRangeItem& apart = Add(Ymd(2008, 8, 20), Ymd(2008, 8, 21), "apart");
    Rebuild();
    // 7 marks lanes that were not re-laid, so untouched items show afterwards.
    for (TRangeItem* item : {&a, &b, &c, &apart}) item->Lane = 7;
    // Only 8/1 is given, yet b shares 8/3 with a and c shares 8/6 with b, so the whole chain is
    // re-laid; apart shares no day with it.
    Index.AssignLanes(Ymd(2008, 8, 1), Ymd(2008, 8, 1));
    EXPECT_EQ(a.Lane, 0);
    EXPECT_EQ(b.Lane, 1);
    EXPECT_EQ(c.Lane, 0);
    EXPECT_EQ(apart.Lane, 7) << "an item sharing no day with the chain is left alone";
}

TEST_F(RangeIndexTest, MovingAnItemRelaysBothNeighbourhoods) {
    TRangeItem& stays = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 5), "stays");
    TRangeItem& moves = Add(Ymd(2008, 8, 1), Ymd(2008, 8, 5), "moves");
    TRangeItem& there = Add(Ymd(2008, 8, 20), Ymd(2008, 8, 25), "there");
    Rebuild();
    // The dates are equal, so "moves" sorts ahead of "stays" by title and takes lane 0.
    ASSERT_EQ(moves.Lane, 0);
    ASSERT_EQ(stays.Lane, 1);
    ASSERT_EQ(there.Lane, 0);

    // moves now has the same dates as there and sorts before it by title, so it keeps lane 0 and
    // pushes there to lane 1.
    Move(moves, Ymd(2008, 8, 20), Ymd(2008, 8, 25));
    EXPECT_EQ(stays.Lane, 0) << "the old neighbour moves up";
    EXPECT_EQ(moves.Lane, 0);
    EXPECT_EQ(there.Lane, 1) << "the new neighbour makes room";
    ExpectIndexedOn(moves, Ymd(2008, 8, 20), Ymd(2008, 8, 25));
    ExpectIndexedOn(stays, Ymd(2008, 8, 1), Ymd(2008, 8, 5));
}

// Many overlapping items of a pseudo-random but fixed layout, dense enough
// to fill every lane somewhere.
void AddMany(RangeBook& book, bool reversed) {
    // 500 items start within 60 days of 2008/12/01, so the layout crosses a year end.
    constexpr int kCount = 500;
    // A fixed seed gives the same items on every run.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;  // fixed sequence, same on every machine
        // The value is taken from the upper bits of the state and reduced into 0 to bound - 1.
        return static_cast<int>((seed >> 16) % bound);
    };
    struct Span {
        TDate start, end;
        std::string title;
    };
    std::vector<Span> spans;
    for (int i = 0; i < kCount; ++i) {
        const TDate start = Ymd(2008, 12, 1) + next(60);
        // One item in four is long, up to 39 extra days, while the rest run up to 4; a length of 0
        // is a one-day item.
        const int length = next(4) == 0 ? next(40) : next(5);
        // Titles repeat every 50 items, so some items share both dates and title.
        spans.push_back({start, start + length, "t" + std::to_string(i % 50)});
    }
    // Reversing changes only the order of adding; the set of items stays the same.
    if (reversed) std::reverse(spans.begin(), spans.end());
    for (auto& s : spans) book.Add(s.start, s.end, s.title);
    book.Rebuild();
}

TEST(RangeIndexLanes, NeverClashAndEachIsTheLowestFree) {
    RangeBook book;
    AddMany(book, false);
    int overflowing = 0;
    for (const auto& item : book.Items) {
        for (TDate day = item->StartDate; day <= item->EndDate; ++day) {
            for (const TRangeItem* other : book.Index.GetItems(day)) {
                // Items on kLastRangeLane may share it, so the clash check skips them.
                if (other != item.get() && item->Lane != kLastRangeLane) {
                    EXPECT_NE(other->Lane, item->Lane)
                        << item->Title << " and " << other->Title << " on " << DateToText(day);
                }
            }
        }
        // Every lower lane is taken on the item's first day, or it would have got it.
        const auto& firstDay = book.Index.GetItems(item->StartDate);
        for (int lane = 0; lane < item->Lane; ++lane) {
            EXPECT_TRUE(std::any_of(firstDay.begin(), firstDay.end(),
                                    [&](const TRangeItem* other) { return other != item.get() && other->Lane == lane; }))
                << item->Title << " could have lane " << lane;
        }
        // Counting last-lane items shows the layout really reaches the exemption above.
        overflowing += item->Lane == kLastRangeLane ? 1 : 0;
    }
    EXPECT_GT(overflowing, 0) << "the layout should fill every lane somewhere";
}

TEST(RangeIndexLanes, DoNotDependOnTheOrderItemsWereAdded) {
    const auto lanesByItem = [](bool reversed) {
        RangeBook book;
        AddMany(book, reversed);
        // Items equal in dates and title are interchangeable: compare their lanes as a set.
        std::map<std::string, std::vector<int>> lanes;
        for (const auto& item : book.Items) {
            // The key joins start, end and title; items with the same key differ only in adding
            // order, so their lanes are compared as sorted lists.
            lanes[DateToText(item->StartDate) + DateToText(item->EndDate) + item->Title].push_back(item->Lane);
        }
        for (auto& entry : lanes) std::sort(entry.second.begin(), entry.second.end());
        return lanes;
    };
    // The same items added forwards and backwards must give the same sorted lanes for each key.
    EXPECT_EQ(lanesByItem(false), lanesByItem(true));
}

}  // namespace
}  // namespace morivo
