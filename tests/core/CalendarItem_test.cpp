/*
 * Tests that a memo item rebuilds its sorted link list from its text on each SetText, giving dates
 * without a year the memo's own year and dropping invalid dates. It also tests that a month
 * container holds at most one item for each day from 1 to 31.
 */
#include "core/document/CalendarItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/CalendarItemMonth.h"

namespace morivo {
namespace {

// Collects the link texts in list order, so a test can compare the sort order directly.
std::vector<std::string> LinkTexts(const TCalendarItem& item) {
    std::vector<std::string> texts;
    for (const auto& entry : item.GetLinks()) texts.push_back(entry.Text);
    return texts;
}

TEST(CalendarItem, SetTextRebuildsTheSortedLinksInTheMemosYear) {
    TCalendarItem item(TDate::FromYmd(2008, 5, 1));
    EXPECT_TRUE(item.GetText().empty());
    EXPECT_TRUE(item.GetLinks().Empty());

    // The dates come out with the memo's year in yyyy/mm/dd form, and the three URL spellings
    // yield a single link, so the URL match ignores case.
    item.SetText("12/24 http://b.example\r\nHTTP://B.example http://B.example 2/29");
    EXPECT_EQ(item.GetText(), "12/24 http://b.example\r\nHTTP://B.example http://B.example 2/29");
    EXPECT_EQ(LinkTexts(item), (std::vector<std::string>{"2008/02/29", "2008/12/24", "http://b.example"}));
    // Of a link written twice only the first place found is a link.
    const auto& url = item.GetLinks()[2].Position;
    EXPECT_EQ(url.Line, 0u);
    EXPECT_EQ(url.Start, 7u);

    // Setting text without any link empties the list built by the previous text.
    item.SetText("nothing");
    EXPECT_TRUE(item.GetLinks().Empty());
}

TEST(CalendarItem, DatesWithoutYearTakeTheYearOfTheMemo) {
    const struct {
        int year;
        std::vector<std::string> expected;
    } cases[] = {
        {2008, {"2008/02/29", "2008/12/24"}},
        {2009, {"2009/12/24"}},  // 2009 has no February 29
    };
    for (const auto& c : cases) {
        // The memo's year, not the day in the text, decides whether 2/29 exists.
        TCalendarItem item(TDate::FromYmd(c.year, 3, 1));
        item.SetText("2/29 12/24");
        EXPECT_EQ(LinkTexts(item), c.expected) << c.year;
    }
}

TEST(CalendarItemMonth, HoldsOneMemoPerDay) {
    TCalendarItemMonth month;
    // Days outside 1 to 31 always return null, even on an empty month.
    for (const int day : {0, 1, 15, 31, 32, -1}) EXPECT_EQ(month.GetItem(day), nullptr) << day;

    auto& first = month.PutItem(std::make_unique<TCalendarItem>(TDate::FromYmd(2008, 1, 1)));
    auto& last = month.PutItem(std::make_unique<TCalendarItem>(TDate::FromYmd(2008, 1, 31)));
    EXPECT_EQ(month.GetItem(1), &first);
    EXPECT_EQ(month.GetItem(31), &last);
    EXPECT_EQ(month.GetItem(2), nullptr);
    EXPECT_EQ(month.GetItem(32), nullptr);

    // Putting a second item for the same day replaces the first, and PutItem returns the stored
    // item.
    auto& replacement = month.PutItem(std::make_unique<TCalendarItem>(TDate::FromYmd(2008, 1, 1)));
    EXPECT_EQ(month.GetItem(1), &replacement);
}

}  // namespace
}  // namespace morivo
