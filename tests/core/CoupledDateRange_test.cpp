/*
 * Tests TCoupledDateRange, a start and end date pair that also shows a length and a signed
 * difference. Text typed into the length or difference box moves the end, and the other values
 * follow. A range is acceptable only when both ends lie in the calendar span and are at most 3660
 * days apart. Huge typed numbers must push the end far outside the span without overflowing.
 */
#include "core/document/CoupledDateRange.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TDate D(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// What the boxes show after a typed length or difference, starting from one
// day on 2010/05/10.
TEST(CoupledDateRange, TypedLengthAndDifferenceMoveTheEnd) {
    // Exactly one of length and difference is set in each case, and the loop picks the setter from
    // that. For example, "7" from 2010/05/10 puts the end on 2010/05/16: the length counts both
    // ends, so the difference is 6. "-3" puts the end on 2010/05/07, which becomes the earlier
    // day, with length 4.
    struct Case {
        const char* length;      // typed into the length box, or null
        const char* difference;  // typed into the difference box, or null
        TDate end;
        int shownLength;
        int shownDifference;
        TDate earlier;
    } const cases[] = {
        {"7", nullptr, D(2010, 5, 16), 7, 6, D(2010, 5, 10)},
        {"-3", nullptr, D(2010, 5, 7), 4, -3, D(2010, 5, 7)},
        {"1", nullptr, D(2010, 5, 10), 1, 0, D(2010, 5, 10)},
        {"0", nullptr, D(2010, 5, 12), 3, 2, D(2010, 5, 10)},  // 0 keeps the end typed before
        {"x7", nullptr, D(2010, 5, 12), 3, 2, D(2010, 5, 10)},
        {"", nullptr, D(2010, 5, 12), 3, 2, D(2010, 5, 10)},
        {"+5", nullptr, D(2010, 5, 14), 5, 4, D(2010, 5, 10)},
        {nullptr, "6", D(2010, 5, 16), 7, 6, D(2010, 5, 10)},
        {nullptr, "-10", D(2010, 4, 30), 11, -10, D(2010, 4, 30)},
        {nullptr, "0", D(2010, 5, 10), 1, 0, D(2010, 5, 10)},
        {nullptr, "2.5", D(2010, 5, 12), 3, 2, D(2010, 5, 10)},
    };
    for (const auto& c : cases) {
        TCoupledDateRange range(D(2010, 5, 10), D(2010, 5, 12));
        // Each range starts as 2010/05/10 to 2010/05/12, so texts that leave the end alone, such
        // as "x7", "" or "2.5", keep length 3 and difference 2.
        const bool read = c.length ? range.SetLengthText(c.length) : range.SetDifferenceText(c.difference);
        const char* typed = c.length ? c.length : c.difference;
        // The setter's result must agree with ParseBoxInteger's verdict on the same text.
        EXPECT_EQ(read, ParseBoxInteger(typed).has_value()) << typed;
        EXPECT_EQ(range.End(), c.end) << typed;
        EXPECT_EQ(range.Length(), c.shownLength) << typed;
        EXPECT_EQ(range.Difference(), c.shownDifference) << typed;
        EXPECT_EQ(range.Earlier(), c.earlier) << typed;
        // Later must be whichever of start and end is not Earlier.
        EXPECT_EQ(range.Later(), c.earlier == range.Start() ? range.End() : range.Start()) << typed;
    }
}

// The cases show the span runs from 1980/01/01 to 2099/12/31, and that the 3660-day limit holds
// whichever end is typed first.
TEST(CoupledDateRange, AcceptsPeriodsInsideTheSpanUpTo3660DaysApart) {
    struct Case {
        TDate start, end;
        bool acceptable;
    } const cases[] = {
        {D(2010, 1, 1), D(2020, 1, 9), true},    // 3660 days apart
        {D(2010, 1, 1), D(2020, 1, 10), false},  // 3661
        {D(2020, 1, 10), D(2010, 1, 1), false},  // the same, typed backwards
        {D(1980, 1, 1), D(1980, 1, 1), true},
        {D(2099, 12, 31), D(2099, 12, 25), true},
        {D(1979, 12, 31), D(1980, 1, 2), false},
        {D(2099, 12, 30), D(2100, 1, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCoupledDateRange(c.start, c.end).IsAcceptable(), c.acceptable)
            << DateToText(c.start) << " " << DateToText(c.end);
}

// 2147483647 as a difference and -2147483648 as a length both parse and move the end outside the
// span; a number too large for int32 is refused.
TEST(CoupledDateRange, AbsurdNumbersStayFarOutsideTheSpanWithoutOverflow) {
    TCoupledDateRange range(D(2010, 5, 10), D(2010, 5, 10));
    EXPECT_TRUE(range.SetDifferenceText("2147483647"));
    EXPECT_GT(range.End(), MaxCalendarDate);
    EXPECT_FALSE(range.IsAcceptable());
    EXPECT_TRUE(range.SetLengthText("-2147483648"));
    EXPECT_LT(range.End(), MinCalendarDate);
    EXPECT_FALSE(range.SetLengthText("99999999999"));
}

}  // namespace
}  // namespace morivo
