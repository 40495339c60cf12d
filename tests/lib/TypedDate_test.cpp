// Dates typed into date boxes, half-width or with a Japanese input method.

#include "lib/TypedDate.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

// Wraps TDate::FromYmd so the cases below read as plain year, month and day.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

TEST(TypedDate, FullWidthAndJapaneseFormsReadAsHalfWidth) {
    // The reference date supplies the year, and the month where one is missing. A bare "25"
    // becomes 25 May 2026.
    const TDate may = Ymd(2026, 5, 10);
    struct TCase {
        const char* Text;
        TDate Reference;
        std::optional<TDate> Date;
    };
    const TCase cases[] = {
        {"25", may, Ymd(2026, 5, 25)},
        {"２５", may, Ymd(2026, 5, 25)},
        {"２５日", may, Ymd(2026, 5, 25)},
        {"31", may, Ymd(2026, 5, 31)},
        {"31", Ymd(2026, 6, 1), std::nullopt},  // June has 30 days
        {"12/25", may, Ymd(2026, 12, 25)},
        {"１２／２５", may, Ymd(2026, 12, 25)},
        {"１２月２５日", may, Ymd(2026, 12, 25)},
        {"2026/12/25", may, Ymd(2026, 12, 25)},
        {"２０２６・１２・２５", may, Ymd(2026, 12, 25)},
        {"２０２６．１２．２５", may, Ymd(2026, 12, 25)},
        {"２０２６ー１２ー２５", may, Ymd(2026, 12, 25)},
        {"２０２６年１２月２５日", may, Ymd(2026, 12, 25)},
        {"２０２６年　１２月　２５日", may, Ymd(2026, 12, 25)},
        {" 2027-1-5 ", may, Ymd(2027, 1, 5)},
        {"2025/03/15", may, Ymd(2025, 3, 15)},  // the typed year, not the shown one
        {"２０２７／０３／１０", may, Ymd(2027, 3, 10)},
        {"2027年3月10日", may, Ymd(2027, 3, 10)},
        {"2027/03/10\r\n", may, Ymd(2027, 3, 10)},  // a line copied with its end
        {"\t２０２７年３月１０日\n", may, Ymd(2027, 3, 10)},
        {"2026/02/30", may, std::nullopt},
        {"2026/2/29", may, std::nullopt},
        {"2028/2/29", may, Ymd(2028, 2, 29)},
        {"2026/13/01", may, std::nullopt},
        {"2026/0/1", may, std::nullopt},
        {"2/30", may, std::nullopt},
        {"あした", may, std::nullopt},
        {"", may, std::nullopt},
        {"2026年12月", may, std::nullopt},
        {"1/2/3/4", may, std::nullopt},
    };
    for (const TCase& c : cases) {
        // SCOPED_TRACE names the text in each failure, since the loop shares one expectation.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseTypedDate(c.Text, c.Reference), c.Date);
    }
}

TEST(TypedDate, HalfWidthTextKeepsWhatIsNoDatePart) {
    // Full-width digits become half-width, and the year, month and day marks become slashes
    // between the fields.
    EXPECT_EQ(HalfWidthDateText("２０２６年１２月２５日"), "2026/12/25");
    // Text that is not part of a date stays, but the blank between it and the date is removed.
    EXPECT_EQ(HalfWidthDateText("会議 １２／２５"), "会議12/25");
}

}  // namespace
}  // namespace morivo
