/*
 * Tests the calendar document: per-day memos limited to a span of dates, and first and last memo
 * dates that only widen until Clear resets them. It also tests keyword search over the memos in
 * either direction, and the document-wide state: file name, modified flag, range items, countdowns
 * and series item references. Fixtures seed a few memos or countdowns, so each case checks one
 * call's effect on a known state. The helpers from DataFileTestSupport fill a rich document and
 * describe its content as text, where an empty description means nothing is held.
 */
#include "core/document/CalendarDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

// A constexpr shorthand for TDate::FromYmd so the case tables stay short.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

TEST(CalendarDocument, EmptyDocumentHasNoMemo) {
    const TCalendarDocument document;
    EXPECT_EQ(document.GetCalendarItem(Ymd(2008, 1, 1)), nullptr);
    EXPECT_EQ(document.GetMemoText(Ymd(2008, 1, 1)), "");
    // With no memos the range is empty in reverse: the first date is today and the last is
    // TDate(0), so first lies after last.
    EXPECT_EQ(document.FirstMemoDate(), TDate::Today());
    EXPECT_EQ(document.LastMemoDate(), TDate(0));
}

TEST(CalendarDocument, StoresAndReadsMemosPerDay) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2008, 1, 31), "end of January\r\nhttp://example.com/");
    document.SetMemoText(Ymd(2008, 2, 1), "first of February");
    EXPECT_EQ(document.GetMemoText(Ymd(2008, 1, 31)), "end of January\r\nhttp://example.com/");
    EXPECT_EQ(document.GetMemoText(Ymd(2008, 2, 1)), "first of February");
    EXPECT_EQ(document.GetMemoText(Ymd(2008, 1, 30)), "");

    const auto* item = document.GetCalendarItem(Ymd(2008, 1, 31));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetDate(), Ymd(2008, 1, 31));
    // The link list is built from the memo text when the memo is set, here from its URL line.
    ASSERT_EQ(item->GetLinks().Count(), 1u);
    EXPECT_EQ(item->GetLinks()[0].Text, "http://example.com/");

    // Setting again changes the same item.
    document.SetMemoText(Ymd(2008, 1, 31), "changed");
    // Setting a memo again updates the existing item in place, so a pointer to it stays valid. Its
    // links are rebuilt from the new text, which here has none.
    EXPECT_EQ(document.GetCalendarItem(Ymd(2008, 1, 31)), item);
    EXPECT_EQ(item->GetText(), "changed");
    EXPECT_TRUE(item->GetLinks().Empty());
}

TEST(CalendarDocument, AnEmptiedMemoStaysAsAnEmptyItem) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2008, 3, 3), "");
    const auto* item = document.GetCalendarItem(Ymd(2008, 3, 3));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetText(), "");
    // An emptied day keeps its item, and GetOrCreateCalendarItem returns that same item rather
    // than a new one.
    EXPECT_EQ(document.GetOrCreateCalendarItem(Ymd(2008, 3, 3)), item);
}

TEST(CalendarDocument, FirstAndLastMemoDatesOnlyWiden) {
    TCalendarDocument document;
    const TDate today = TDate::Today();
    const struct {
        TDate date;
        TDate first;
        TDate last;
    } steps[] = {
        {Ymd(2005, 6, 1), Ymd(2005, 6, 1), Ymd(2005, 6, 1)},
        {Ymd(2005, 3, 1), Ymd(2005, 3, 1), Ymd(2005, 6, 1)},
        {Ymd(2005, 4, 1), Ymd(2005, 3, 1), Ymd(2005, 6, 1)},
        {MaxCalendarDate, Ymd(2005, 3, 1), MaxCalendarDate},
        {MinCalendarDate, MinCalendarDate, MaxCalendarDate},
    };
    // Today must lie after the first step, because FirstMemoDate starts out as today and has to
    // fall to 2005-06-01.
    ASSERT_GT(today, Ymd(2005, 6, 1));
    for (const auto& step : steps) {
        document.SetMemoText(step.date, "x");
        EXPECT_EQ(document.FirstMemoDate(), step.first) << DateToText(step.date);
        EXPECT_EQ(document.LastMemoDate(), step.last) << DateToText(step.date);
    }
    // Emptying the memo on the last date keeps that date as LastMemoDate; the range never narrows.
    document.SetMemoText(MaxCalendarDate, "");
    EXPECT_EQ(document.LastMemoDate(), MaxCalendarDate);

    // Clear removes every item and resets the range to today and TDate(0).
    document.Clear();
    EXPECT_EQ(document.GetCalendarItem(Ymd(2005, 6, 1)), nullptr);
    EXPECT_EQ(document.FirstMemoDate(), today);
    EXPECT_EQ(document.LastMemoDate(), TDate(0));
}

TEST(CalendarDocument, DatesOutsideTheSpanAreNeverStored) {
    const TDate outside[] = {
        Ymd(1979, 12, 31), Ymd(2100, 1, 1), TDate(0), TDate(-1'000'000), TDate(2'000'000),
    };
    for (const TDate date : outside) {
        // A fresh document for each date keeps a failure on one date from hiding another's.
        TCalendarDocument document;
        const std::string label = std::to_string(date.Serial());
        EXPECT_EQ(document.GetCalendarItem(date), nullptr) << label;
        EXPECT_EQ(document.GetOrCreateCalendarItem(date), nullptr) << label;
        document.SetMemoText(date, "x");
        EXPECT_EQ(document.GetMemoText(date), "") << label;
        // AddCalendarItem refuses an item dated outside the span by returning null.
        EXPECT_EQ(document.AddCalendarItem(std::make_unique<TCalendarItem>(date)), nullptr) << label;
        EXPECT_EQ(document.FirstMemoDate(), TDate::Today()) << label;
        EXPECT_EQ(document.LastMemoDate(), TDate(0)) << label;
        EXPECT_FALSE(document.FindMemo("x", TSearchDirection::Forward, true, TMatchMode::And, date)) << label;
    }
}

TEST(CalendarDocument, TheEdgesOfTheSpanAreStored) {
    TCalendarDocument document;
    // MinCalendarDate and MaxCalendarDate are both inside the span.
    for (const TDate date : {MinCalendarDate, MaxCalendarDate}) {
        document.SetMemoText(date, DateToText(date));
        EXPECT_EQ(document.GetMemoText(date), DateToText(date));
    }
}

TEST(CalendarDocument, AddCalendarItemTakesTheItemIntoItsSlot) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2010, 10, 10), "old");
    auto item = std::make_unique<TCalendarItem>(Ymd(2010, 10, 10));
    item->SetText("new");
    // An added item replaces whatever item already held its date, and the returned pointer is the
    // stored item.
    const auto* added = document.AddCalendarItem(std::move(item));
    EXPECT_EQ(document.GetCalendarItem(Ymd(2010, 10, 10)), added);
    EXPECT_EQ(document.GetMemoText(Ymd(2010, 10, 10)), "new");
}

// ---- FindMemo ----

class CalendarDocumentFind : public ::testing::Test {
protected:
    // "meeting" is lowercase on 3/10 and uppercase on 6/1; 9/9 lacks it but has "room" on its
    // second line.
    void SetUp() override {
        document_.SetMemoText(Ymd(2005, 3, 10), "Project meeting");
        document_.SetMemoText(Ymd(2005, 6, 1), "MEETING room B");
        document_.SetMemoText(Ymd(2005, 9, 9), "lunch\r\nroom A");
    }

    // Reorders FindMemo's arguments so each case can leave out case sensitivity and the match
    // mode, which default to case-insensitive And.
    std::optional<TDate> Find(const char* keywords, TSearchDirection step, TDate start, bool caseSensitive = false,
                              TMatchMode mode = TMatchMode::And) const {
        return document_.FindMemo(keywords, step, caseSensitive, mode, start);
    }

    TCalendarDocument document_;
};

// The start day itself is searched, and case sensitivity skips the uppercase 6/1. And needs every
// keyword ("room meeting" skips 3/10), while Or needs any. A keyword string of blanks matches
// nothing. The start is clamped toward the memo range, but a start outside the calendar span finds
// nothing even when memos lie in that direction.
TEST_F(CalendarDocumentFind, FindsTheNearestMatchInTheDirection) {
    constexpr auto kForward = TSearchDirection::Forward;
    constexpr auto kBackward = TSearchDirection::Backward;
    const struct {
        const char* keywords;
        TSearchDirection step;
        TDate start;
        bool caseSensitive;
        TMatchMode mode;
        std::optional<TDate> expected;
    } cases[] = {
        {"meeting", kForward, Ymd(2005, 3, 10), false, TMatchMode::And, Ymd(2005, 3, 10)},  // the start counts
        {"meeting", kForward, Ymd(2005, 3, 11), false, TMatchMode::And, Ymd(2005, 6, 1)},
        {"meeting", kForward, Ymd(2005, 6, 2), false, TMatchMode::And, std::nullopt},
        {"meeting", kBackward, Ymd(2005, 5, 31), false, TMatchMode::And, Ymd(2005, 3, 10)},
        {"meeting", kForward, Ymd(2005, 3, 11), true, TMatchMode::And, std::nullopt},
        {"room meeting", kForward, Ymd(2005, 1, 1), false, TMatchMode::And, Ymd(2005, 6, 1)},
        {"lunch project", kBackward, Ymd(2005, 12, 31), false, TMatchMode::Or, Ymd(2005, 9, 9)},
        {"   ", kForward, Ymd(2005, 1, 1), false, TMatchMode::Or, std::nullopt},
        // A start beyond the memo range in the direction of the search finds nothing.
        {"meeting", kForward, Ymd(2008, 1, 1), false, TMatchMode::And, std::nullopt},
        {"meeting", kBackward, Ymd(2004, 1, 1), false, TMatchMode::And, std::nullopt},
        // A start short of it begins at its near end.
        {"meeting", kBackward, Ymd(2008, 1, 1), false, TMatchMode::And, Ymd(2005, 6, 1)},
        {"meeting", kForward, Ymd(2004, 1, 1), false, TMatchMode::And, Ymd(2005, 3, 10)},
        {"meeting", kForward, Ymd(1979, 12, 31), false, TMatchMode::And, std::nullopt},
        {"meeting", kBackward, Ymd(2100, 1, 1), false, TMatchMode::And, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.keywords, c.step, c.start, c.caseSensitive, c.mode), c.expected)
            << c.keywords << (c.step == kForward ? " forward from " : " backward from ") << DateToText(c.start);
    }
}

TEST(CalendarDocument, FindMemoInAnEmptyDocumentFindsNothing) {
    const TCalendarDocument document;
    // Every start point in both directions, including the two span edges, finds nothing when there
    // are no memos.
    for (const auto step : {TSearchDirection::Forward, TSearchDirection::Backward})
        for (const TDate start : {MinCalendarDate, TDate::Today(), MaxCalendarDate})
            EXPECT_FALSE(document.FindMemo("x", step, false, TMatchMode::Or, start)) << DateToText(start);
}

// An emptied memo keeps its item but never matches, so a search starting on it moves on to 1/2.
TEST(CalendarDocument, FindMemoSkipsEmptiedMemos) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2020, 1, 1), "plan");
    document.SetMemoText(Ymd(2020, 1, 2), "plan");
    document.SetMemoText(Ymd(2020, 1, 1), "");
    EXPECT_EQ(document.FindMemo("plan", TSearchDirection::Forward, true, TMatchMode::And, Ymd(2020, 1, 1)),
              Ymd(2020, 1, 2));
}

// ---- the document as a whole ----

TEST(CalendarDocument, ANewDocumentIsEmptyUntitledAndUnlocked) {
    const TCalendarDocument document;
    EXPECT_EQ(document.GetFileName(), "");
    EXPECT_EQ(document.DisplayName(), "");
    EXPECT_EQ(document.Status, "");
    EXPECT_TRUE(document.Enabled());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.HasWriteLock());
    EXPECT_EQ(document.LoadError(), "");
    EXPECT_EQ(test::DescribeDocument(document), "");
    // A new document's palette starts as kDefaultPalette.
    EXPECT_EQ(document.PaintColors().GetPaletteEntry(3), kDefaultPalette[3]);
}

TEST(CalendarDocument, ClearEmptiesTheContentAndKeepsNameLockAndPalette) {
    test::TTempFolder folder;
    const std::string path = folder.File("a.cal");
    TCalendarDocument document;
    test::FillRichDocument(document);
    // Saving gives the document the path and a write lock, which Clear must keep.
    document.SaveToFile(path);
    document.PaintColors().SetPaletteEntry(2, {clRed, clBlue});
    document.PaintColors().SelectPaletteEntry(2);
    // The modified flag is set here so that its reset by Clear can be seen.
    document.SetModified(true);

    document.Clear();
    EXPECT_EQ(test::DescribeDocument(document), "");
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.FirstMemoDate(), TDate::Today());
    EXPECT_EQ(document.LastMemoDate(), TDate(0));
    EXPECT_EQ(document.GetFileName(), path);
    EXPECT_TRUE(document.HasWriteLock());
    EXPECT_EQ(document.PaintColors().GetPaletteEntry(2), (TPaintColorPair{clRed, clBlue}));
    EXPECT_EQ(document.PaintColors().Current(), (TPaintColorPair{clRed, clBlue}));
}

// SetFileName rewrites OwnerFileName on every existing range item, and items added later take the
// current name.
TEST(CalendarDocument, SetFileNameMovesEveryRangeItemToTheNewOwner) {
    TCalendarDocument document;
    document.AddRangeItem({"一", Ymd(2026, 1, 1), Ymd(2026, 1, 2)});
    document.AddRangeItem({"二", Ymd(2026, 2, 1), Ymd(2026, 2, 2)});
    EXPECT_EQ(document.RangeItems().GetItem(0).OwnerFileName, "");
    document.SetFileName("/home/user/予定.cal");
    EXPECT_EQ(document.GetFileName(), "/home/user/予定.cal");
    for (const auto& item : document.RangeItems()) EXPECT_EQ(item->OwnerFileName, "/home/user/予定.cal");
    EXPECT_EQ(document.AddRangeItem({"三", Ymd(2026, 3, 1), Ymd(2026, 3, 1)}).OwnerFileName, "/home/user/予定.cal");
}

// An empty title gets a fixed placeholder and the pen width is clamped to 1 to 5, so 0 and -7
// become 1 and 9 becomes 5. Style codes 0 to 4 map to the five pen styles, and the unknown code 5
// falls back to solid. Every other field passes through unchanged.
TEST(CalendarDocument, AddRangeItemFillsInTheDefaultsAndMarksTheDocument) {
    const struct {
        const char* title;
        std::int32_t width;
        std::int32_t styleCode;
        const char* expectedTitle;
        std::int32_t expectedWidth;
        std::uint8_t expectedStyle;
    } cases[] = {
        {"", 1, 0, "(無題)", 1, kPenStyleSolid},
        {"旅行", 0, 1, "旅行", 1, kPenStyleDot},
        {"旅行", 9, 2, "旅行", 5, kPenStyleDash},
        {"旅行", 3, 3, "旅行", 3, kPenStyleDashDot},
        {"旅行", 5, 4, "旅行", 5, kPenStyleDashDotDot},
        {"旅行", -7, 5, "旅行", 1, kPenStyleSolid},
    };
    for (const auto& c : cases) {
        TCalendarDocument document;
        // The file name is set first, so the check below shows that a new item copies it.
        document.SetFileName("x.cal");
        TRangeItem& item = document.AddRangeItem({c.title, Ymd(2026, 5, 1), Ymd(2026, 5, 3), clRed, clBlue, true,
                                                  c.width, c.styleCode, kSkipHolidayBit, kArrowNone});
        const std::string label = std::string(c.title) + " " + std::to_string(c.width) + " " +
                                  std::to_string(c.styleCode);
        EXPECT_TRUE(document.Modified()) << label;
        ASSERT_EQ(document.RangeItems().Count(), 1) << label;
        // AddRangeItem returns a reference to the stored item itself, not to a copy.
        EXPECT_EQ(&document.RangeItems().GetItem(0), &item) << label;
        EXPECT_EQ(item.Title, c.expectedTitle) << label;
        EXPECT_EQ(item.PenWidth, c.expectedWidth) << label;
        EXPECT_EQ(item.PenStyle, c.expectedStyle) << label;
        EXPECT_EQ(item.OwnerFileName, "x.cal") << label;
        EXPECT_EQ(item.StartDate, Ymd(2026, 5, 1)) << label;
        EXPECT_EQ(item.EndDate, Ymd(2026, 5, 3)) << label;
        EXPECT_EQ(item.LineColor, clRed) << label;
        EXPECT_EQ(item.TextColor, clBlue) << label;
        EXPECT_TRUE(item.IsDayTextColor) << label;
        EXPECT_EQ(item.SkipDays, kSkipHolidayBit) << label;
        EXPECT_EQ(item.ArrowType, kArrowNone) << label;
    }
}

TEST(CalendarDocument, RemoveRangeItemFreesOnlyItsOwnItems) {
    TCalendarDocument document;
    TCalendarDocument other;
    const TRangeItem& first = document.AddRangeItem({"一", Ymd(2026, 1, 1), Ymd(2026, 1, 2)});
    document.AddRangeItem({"二", Ymd(2026, 2, 1), Ymd(2026, 2, 2)});
    const TRangeItem& foreign = other.AddRangeItem({"他", Ymd(2026, 1, 1), Ymd(2026, 1, 2)});
    // AddRangeItem marked the document modified; clearing the flag lets the refused removal below
    // show that it leaves the flag alone.
    document.SetModified(false);

    // Removal goes by identity, so an item of another document with the same dates is refused.
    EXPECT_FALSE(document.RemoveRangeItem(foreign));
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.RemoveRangeItem(first));
    EXPECT_TRUE(document.Modified());
    ASSERT_EQ(document.RangeItems().Count(), 1);
    EXPECT_EQ(document.RangeItems().GetItem(0).Title, "二");
}

class CalendarDocumentCountdowns : public ::testing::Test {
protected:
    // Three countdowns are added in order, so positions 0 to 2 hold the captions in that order.
    void SetUp() override {
        for (const char* caption : {"一", "二", "三"}) {
            auto countdown = std::make_unique<TCountdownItem>();
            countdown->Caption = caption;
            document_.AddCountdown(std::move(countdown));
        }
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < document_.CountdownCount(); ++i) captions.push_back(document_.GetCountdown(i).Caption);
        return captions;
    }

    TCalendarDocument document_;
};

// The cases run in sequence on one list, so each expects the order left by the one before. A
// position paired with itself, a negative position or one past the end leaves the order unchanged.
TEST_F(CalendarDocumentCountdowns, ExchangeSwapsOnlyValidPositions) {
    const struct {
        int first;
        int second;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 2, {"三", "二", "一"}},
        {1, 1, {"三", "二", "一"}},
        {-1, 0, {"三", "二", "一"}},
        {2, 3, {"三", "二", "一"}},
        {2, 1, {"三", "一", "二"}},
    };
    for (const auto& c : cases) {
        document_.ExchangeCountdowns(c.first, c.second);
        EXPECT_EQ(Captions(), c.expected) << c.first << "<->" << c.second;
    }
    // Reading one past the last countdown throws std::out_of_range.
    EXPECT_THROW(document_.GetCountdown(3), std::out_of_range);
}

// A countdown not held by the document is refused. Removing one does not mark the document
// modified, unlike removing a range item.
TEST_F(CalendarDocumentCountdowns, RemoveFreesOnlyItsOwnCountdowns) {
    const TCountdownItem foreign;
    EXPECT_FALSE(document_.RemoveCountdown(foreign));
    EXPECT_TRUE(document_.RemoveCountdown(document_.GetCountdown(1)));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"一", "三"}));
    EXPECT_FALSE(document_.Modified());
}

// Countdown 0 points at a kept item and countdown 1 at one about to be deleted, while countdown 2
// never gets a reference.
TEST_F(CalendarDocumentCountdowns, LostSeriesItemsAreDropped) {
    TSeriesItemList& series = document_.SeriesItems();
    TSeriesItem* kept = series.AddNew();
    TSeriesItem* deleted = series.AddNew();
    document_.GetCountdown(0).SeriesItem = kept;
    document_.GetCountdown(1).SeriesItem = deleted;
    series.Delete(1);
    // DropLostSeriesReferences clears each countdown pointer whose target is no longer in the
    // series list.
    document_.DropLostSeriesReferences();
    EXPECT_EQ(document_.GetCountdown(0).SeriesItem, kept);
    EXPECT_EQ(document_.GetCountdown(1).SeriesItem, nullptr);
    EXPECT_EQ(document_.GetCountdown(2).SeriesItem, nullptr);

    // Replacing the whole list drops every reference into the old one.
    auto replacement = std::make_unique<TSeriesItemList>();
    TSeriesItem* fresh = replacement->AddNew();
    document_.GetCountdown(2).SeriesItem = fresh;
    // Replacing the list clears every reference into the old list but keeps one that already
    // points into the new list.
    document_.ReplaceSeriesItems(std::move(replacement));
    EXPECT_EQ(document_.GetCountdown(0).SeriesItem, nullptr);
    EXPECT_EQ(document_.GetCountdown(2).SeriesItem, fresh);
}

TEST(CalendarDocument, RegistersItsSeriesItemsAfterThePublicHolidays) {
    // The manager loaded from the shipped holidays file holds the public-holiday item, so the
    // document's two items must follow it.
    TSeriesItemManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    TCalendarDocument document;
    TSeriesItem* first = document.SeriesItems().AddNew();
    TSeriesItem* second = document.SeriesItems().AddNew();
    document.RegisterSeriesItems(manager);
    // Three items: the public holidays at index 0, then the document's items in their list order.
    ASSERT_EQ(manager.ItemCount(), 3);
    EXPECT_TRUE(manager.IsPublicHolidays(manager.GetItem(0)));
    EXPECT_EQ(manager.GetItem(1), first);
    EXPECT_EQ(manager.GetItem(2), second);
}

}  // namespace
}  // namespace morivo
