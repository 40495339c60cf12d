#include "core/CalendarDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

TEST(CalendarDocument, EmptyDocumentHasNoMemo) {
    const TCalendarDocument document;
    EXPECT_EQ(document.GetCalendarItem(Ymd(2008, 1, 1)), nullptr);
    EXPECT_EQ(document.GetMemoText(Ymd(2008, 1, 1)), "");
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
    ASSERT_EQ(item->GetLinks().Count(), 1u);
    EXPECT_EQ(item->GetLinks()[0].Text, "http://example.com/");

    // Setting again changes the same item.
    document.SetMemoText(Ymd(2008, 1, 31), "changed");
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
    ASSERT_GT(today, Ymd(2005, 6, 1));
    for (const auto& step : steps) {
        document.SetMemoText(step.date, "x");
        EXPECT_EQ(document.FirstMemoDate(), step.first) << DateToText(step.date);
        EXPECT_EQ(document.LastMemoDate(), step.last) << DateToText(step.date);
    }
    document.SetMemoText(MaxCalendarDate, "");
    EXPECT_EQ(document.LastMemoDate(), MaxCalendarDate);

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
        TCalendarDocument document;
        const std::string label = std::to_string(date.Serial());
        EXPECT_EQ(document.GetCalendarItem(date), nullptr) << label;
        EXPECT_EQ(document.GetOrCreateCalendarItem(date), nullptr) << label;
        document.SetMemoText(date, "x");
        EXPECT_EQ(document.GetMemoText(date), "") << label;
        EXPECT_EQ(document.AddCalendarItem(std::make_unique<TCalendarItem>(date)), nullptr) << label;
        EXPECT_EQ(document.FirstMemoDate(), TDate::Today()) << label;
        EXPECT_EQ(document.LastMemoDate(), TDate(0)) << label;
        EXPECT_FALSE(document.FindMemo("x", TSearchDirection::Forward, true, TMatchMode::And, date)) << label;
    }
}

TEST(CalendarDocument, TheEdgesOfTheSpanAreStored) {
    TCalendarDocument document;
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
    const auto* added = document.AddCalendarItem(std::move(item));
    EXPECT_EQ(document.GetCalendarItem(Ymd(2010, 10, 10)), added);
    EXPECT_EQ(document.GetMemoText(Ymd(2010, 10, 10)), "new");
}

// ---- FindMemo ----

class CalendarDocumentFind : public ::testing::Test {
protected:
    void SetUp() override {
        document_.SetMemoText(Ymd(2005, 3, 10), "Project meeting");
        document_.SetMemoText(Ymd(2005, 6, 1), "MEETING room B");
        document_.SetMemoText(Ymd(2005, 9, 9), "lunch\r\nroom A");
    }

    std::optional<TDate> Find(const char* keywords, TSearchDirection step, TDate start, bool caseSensitive = false,
                              TMatchMode mode = TMatchMode::And) const {
        return document_.FindMemo(keywords, step, caseSensitive, mode, start);
    }

    TCalendarDocument document_;
};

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
    for (const auto step : {TSearchDirection::Forward, TSearchDirection::Backward})
        for (const TDate start : {MinCalendarDate, TDate::Today(), MaxCalendarDate})
            EXPECT_FALSE(document.FindMemo("x", step, false, TMatchMode::Or, start)) << DateToText(start);
}

TEST(CalendarDocument, FindMemoSkipsEmptiedMemos) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2020, 1, 1), "plan");
    document.SetMemoText(Ymd(2020, 1, 2), "plan");
    document.SetMemoText(Ymd(2020, 1, 1), "");
    EXPECT_EQ(document.FindMemo("plan", TSearchDirection::Forward, true, TMatchMode::And, Ymd(2020, 1, 1)),
              Ymd(2020, 1, 2));
}

}  // namespace
}  // namespace morivo
