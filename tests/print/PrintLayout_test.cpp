// The page arithmetic against worked examples: week rows per month, the
// page's bands, cell rectangles and the bottom area's split.

#include <gtest/gtest.h>

#include "print/PrintLayout.h"

namespace morivo {
namespace {

// Builds a date from year, month and day for the tables below.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }
constexpr std::chrono::weekday kSunday = std::chrono::Sunday;
constexpr std::chrono::weekday kMonday = std::chrono::Monday;

// One row of the week-row table, checked by the test below.
struct TWeekRowsCase {
    TDate Month;
    std::chrono::weekday WeekStart;
    bool AutoWeeks;
    int Rows;
    TDate FirstDay;  // in the first cell
};

TEST(PrintLayout, WeekRowsFollowTheMonthsDaysAndItsFirstWeekday) {
    // With weeks from Monday, February 2009 starts its page on Monday 26 January. The 34 days up
    // to 28 February fill five rows. With fixed weeks, the second case starts a week before a
    // Sunday 1st.
    const TWeekRowsCase cases[] = {
        {Ymd(2009, 2, 1), kSunday, true, 4, Ymd(2009, 2, 1)},     // 28 days from a Sunday: the 1st starts the page
        {Ymd(2009, 2, 14), kSunday, false, 6, Ymd(2009, 1, 25)},  // fixed six weeks, the screen's page
        {Ymd(2009, 2, 1), kMonday, true, 5, Ymd(2009, 1, 26)},    // the same February from Monday
        {Ymd(2010, 2, 1), kMonday, true, 4, Ymd(2010, 2, 1)},     // 28 days from a Monday
        {Ymd(2008, 2, 1), kSunday, true, 5, Ymd(2008, 1, 27)},    // 29 days
        {Ymd(2008, 8, 1), kSunday, true, 6, Ymd(2008, 7, 27)},    // 31 days, the 1st a Friday (the 2nd on Saturday)
        {Ymd(2008, 3, 1), kSunday, true, 6, Ymd(2008, 2, 24)},    // 31 days, the 1st on Saturday
        {Ymd(2008, 5, 1), kSunday, true, 5, Ymd(2008, 4, 27)},    // 31 days, the 1st a Thursday
        {Ymd(2008, 6, 1), kMonday, true, 6, Ymd(2008, 5, 26)},    // 30 days, the 1st a Sunday, weeks from Monday
        {Ymd(2008, 11, 1), kSunday, true, 6, Ymd(2008, 10, 26)},  // 30 days, the 1st on Saturday
        {Ymd(2008, 10, 1), kSunday, true, 5, Ymd(2008, 9, 28)},   // 31 days from a Wednesday
        {Ymd(2008, 9, 1), kSunday, true, 5, Ymd(2008, 8, 31)},    // 30 days from a Monday
    };
    for (const TWeekRowsCase& c : cases) {
        // The AutoWeeks flag goes both to the page and to WeekRows, so both must agree.
        const TMonthPage page = PrintedMonthPage(c.Month, c.WeekStart, c.AutoWeeks);
        EXPECT_EQ(WeekRows(page, c.AutoWeeks), c.Rows) << DateToText(c.Month);
        EXPECT_EQ(page.FirstDay(), c.FirstDay) << DateToText(c.Month);
    }
}

TEST(PrintLayout, MonthRangesCountEveryTouchedMonth) {
    // Every month touched counts, even by one day: 31 March 2026 to 1 February 2027 gives March to
    // February, 12. A start after the end gives 0.
    EXPECT_EQ(MonthsInRange(Ymd(2026, 3, 31), Ymd(2027, 2, 1)), 12);
    EXPECT_EQ(MonthsInRange(Ymd(2026, 3, 1), Ymd(2026, 3, 31)), 1);
    EXPECT_EQ(MonthsInRange(Ymd(2026, 4, 1), Ymd(2026, 3, 31)), 0);
    // Month steps carry across the year forward and backward.
    EXPECT_EQ(AddMonths(Ymd(2026, 11, 1), 3), Ymd(2027, 2, 1));
    EXPECT_EQ(AddMonths(Ymd(2026, 1, 1), -1), Ymd(2025, 12, 1));
}

TEST(PrintLayout, UnitGrowsWithTheResolution) {
    // The unit grows in steps with the dots per inch, taken exactly at these four resolutions.
    EXPECT_EQ(PrintUnit(254), 5);
    EXPECT_EQ(PrintUnit(300), 10);
    EXPECT_EQ(PrintUnit(600), 15);
    EXPECT_EQ(PrintUnit(1200), 25);
}

// A page 3000 x 2000 at 300 dpi with a caption line 50 high.
TEST(PrintLayout, BandsOfThePage) {
    TPageOptions options;
    options.FreeMemoRatio = 20;
    options.Caption = TPrintCaption::TopLeft;
    const TPageLayout top = PrepareLayout(3000, 2000, 300, 50, options);
    EXPECT_EQ(top.Unit, 10);
    EXPECT_EQ(top.Inset(), 20);
    EXPECT_EQ(top.TopMargin, 125);
    EXPECT_EQ(top.SideMargin, 187);
    // 3000 - 2 × 187. The cell width 375 is 2626 / 7 rounded down.
    EXPECT_EQ(top.ContentWidth, 2626);
    EXPECT_EQ(top.CellWidth, 375);
    // A top caption takes a band of 100, twice the caption line of 50, and none at the bottom.
    EXPECT_EQ(top.CaptionTop, 100);
    EXPECT_EQ(top.CaptionBottom, 0);
    EXPECT_EQ(top.MemoHeight, 330);   // (2000 - 250 - 100) * 20%
    EXPECT_EQ(top.GridHeight, 1220);  // the band taken off once more

    options.Caption = TPrintCaption::None;
    options.FreeMemoRatio = 0;
    const TPageLayout none = PrepareLayout(3000, 2000, 300, 50, options);
    EXPECT_EQ(none.CaptionTop + none.CaptionBottom, 0);
    EXPECT_EQ(none.MemoHeight, 0);
    // With no caption and no memo the grid keeps the whole 2000 - 2 × 125.
    EXPECT_EQ(none.GridHeight, 1750);

    options.Caption = TPrintCaption::BottomRight;
    options.TwoPart = true;
    const TPageLayout twoPart = PrepareLayout(3000, 2000, 300, 50, options);
    EXPECT_EQ(twoPart.CaptionBottom, 100);
    // In two parts, eight columns plus one gutter column give 9 × 300 = 2700 = 3000 - 2 × 150.
    EXPECT_EQ(twoPart.SideMargin, 150);
    EXPECT_EQ(twoPart.CellWidth, 300);
    // 1750 - 100 - 100: the bottom caption's band and one more, with no memo.
    EXPECT_EQ(twoPart.GridHeight, 1550);
}

TEST(PrintLayout, CellRectanglesLeaveTheGutterInTwoParts) {
    TPageOptions options;
    options.Caption = TPrintCaption::TopCenter;
    TPageLayout layout = PrepareLayout(3000, 2000, 300, 50, options);
    // 96 + 5 × 288 = 1536 fits in 1550. Row 0 is the weekday header, and day rows count from 1.
    SetWeekRows(layout, 5);  // grid 1550: header 96, rows 288
    EXPECT_EQ(layout.HeaderHeight, 96);
    EXPECT_EQ(layout.RowHeight, 288);
    // 225 is the top margin 125 plus the caption band 100. The right edge 561 is 187 + 375 - 1 and
    // the bottom 320 is 225 + 96 - 1, since QRect edges are inclusive.
    EXPECT_EQ(CellRect(layout, 0, 0), QRect(QPoint(187, 225), QPoint(561, 320)));
    // Column 6 starts at 187 + 6 × 375 = 2437, and row 1 starts right after the header at 321.
    EXPECT_EQ(CellRect(layout, 6, 1), QRect(QPoint(2437, 321), QPoint(2811, 608)));
    EXPECT_EQ(CellRect(layout, 2, 5).top(), 225 + 96 + 4 * 288);

    options.TwoPart = true;
    TPageLayout twoPart = PrepareLayout(3000, 2000, 300, 50, options);
    SetWeekRows(twoPart, 6);
    EXPECT_EQ(CellRect(twoPart, 3, 1).left(), 150 + 3 * 300);
    // Columns 0 to 3 form the left part, and column 4 is pushed one column past the gutter.
    EXPECT_EQ(CellRect(twoPart, 4, 1).left(), 150 + 5 * 300);  // one column's gutter
    // The last column ends on the last pixel before the right margin, 2849.
    EXPECT_EQ(CellRect(twoPart, 7, 1).right(), 150 + 9 * 300 - 1);
}

struct TSplitCase {
    bool TwoPart;
    int TodoRatio;
    std::optional<std::pair<int, int>> FreeMemo;  // left, right
    std::optional<std::pair<int, int>> Todo;
};

TEST(PrintLayout, BottomAreaSplitsBetweenFreeMemoAndTodoList) {
    // 3000 wide: content 187..2813 (2626); two parts: 150..2850, cells 300.
    const TSplitCase cases[] = {
        {false, 0, std::pair{187, 2813}, std::nullopt},
        {false, 100, std::nullopt, std::pair{187, 2813}},
        {false, 25, std::pair{187, 2156}, std::pair{2156, 2813}},  // 187 + 2626 * 75%
        {true, 30, std::pair{150, 2040}, std::pair{2040, 2850}},
        {true, 40, std::pair{150, 1350}, std::pair{1650, 2850}},   // the two halves
        {true, 100, std::pair{150, 1350}, std::pair{1650, 2850}},
    };
    for (const TSplitCase& c : cases) {
        TPageOptions options;
        options.FreeMemoRatio = 20;
        options.TwoPart = c.TwoPart;
        options.Caption = TPrintCaption::TopLeft;
        const TPageLayout layout = PrepareLayout(3000, 2000, 300, 50, options);
        // The 50 passed here is the gap between the grid and the bottom area, as the top checked
        // below shows.
        const TBottomBoxes boxes = SplitBottomArea(layout, 50, c.TodoRatio);
        const auto span = [](const std::optional<QRect>& box) -> std::optional<std::pair<int, int>> {
            if (!box) return std::nullopt;
            return std::pair{box->left(), box->right()};
        };
        EXPECT_EQ(span(boxes.FreeMemo), c.FreeMemo) << c.TwoPart << " " << c.TodoRatio;
        EXPECT_EQ(span(boxes.Todo), c.Todo) << c.TwoPart << " " << c.TodoRatio;
        const QRect any = boxes.FreeMemo ? *boxes.FreeMemo : *boxes.Todo;
        // Both boxes share the band's top and height, whichever is present.
        EXPECT_EQ(any.top(), layout.TopMargin + layout.CaptionTop + layout.GridHeight + 50);
        EXPECT_EQ(any.height(), layout.MemoHeight);
    }
    TPageOptions noMemo;
    noMemo.FreeMemoRatio = 0;
    const TBottomBoxes none = SplitBottomArea(PrepareLayout(3000, 2000, 300, 50, noMemo), 50, 60);
    EXPECT_FALSE(none.FreeMemo || none.Todo);
}

TEST(PrintLayout, CaptionStandsWhereItsPositionSays) {
    TPageOptions options;
    options.FreeMemoRatio = 10;
    const auto caption = [&](TPrintCaption position) {
        options.Caption = position;
        // The caption rectangle is 400 wide and one line of 50 high. The margin decides its row
        // and the position decides its x.
        return *CaptionRect(PrepareLayout(3000, 2000, 300, 50, options), position, 50, 400);
    };
    EXPECT_EQ(caption(TPrintCaption::TopLeft), QRect(187, 125, 400, 50));
    // Centred in the content: 187 + 1113 = 1300.
    EXPECT_EQ(caption(TPrintCaption::TopCenter), QRect(187 + (2626 - 400) / 2, 125, 400, 50));
    EXPECT_EQ(caption(TPrintCaption::TopRight), QRect(2813 - 400, 125, 400, 50));
    // Ends at the top margin + grid + line + memo + band: 125 + 1385 + 50 + 165 + 100.
    EXPECT_EQ(caption(TPrintCaption::BottomLeft).bottom() + 1, 1825);
    EXPECT_EQ(caption(TPrintCaption::BottomRight).left(), 2813 - 400);
    options.Caption = TPrintCaption::None;
    // No position gives no rectangle, so the optional is empty.
    EXPECT_FALSE(CaptionRect(PrepareLayout(3000, 2000, 300, 50, options), TPrintCaption::None, 50, 400));
}

TEST(PrintLayout, SettingsNumberCaptionsDifferently) {
    // The setting numbers do not follow the positions' order: 0 is TopCenter, and 6 means no
    // caption.
    const std::pair<int, TPrintCaption> cases[] = {
        {0, TPrintCaption::TopCenter},    {1, TPrintCaption::TopLeft},     {2, TPrintCaption::TopRight},
        {3, TPrintCaption::BottomCenter}, {4, TPrintCaption::BottomLeft},  {5, TPrintCaption::BottomRight},
        {6, TPrintCaption::None},
    };
    for (const auto& [setting, caption] : cases) {
        EXPECT_EQ(PrintCaptionFromSetting(setting), caption) << setting;
        // Each mapping is checked both ways, so the two functions stay inverses.
        EXPECT_EQ(SettingFromPrintCaption(caption), setting) << setting;
    }
    // A number outside 0 to 6 falls back to TopCenter.
    EXPECT_EQ(PrintCaptionFromSetting(9), TPrintCaption::TopCenter);
}

}  // namespace
}  // namespace morivo
