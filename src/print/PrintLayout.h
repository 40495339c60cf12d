#pragma once
// The arithmetic of a printed month page, in the device's own units: how
// many week rows a month takes, the margins and bands of the page, the cell
// rectangles and the split of the bottom area between the free memo and the
// todo list.  Plain functions over numbers, so that the page can be checked
// without drawing it; only the printer's DrawPage paints.

#include <QRect>
#include <chrono>
#include <optional>

#include "lib/CalendarDate.h"
#include "lib/MonthPage.h"

namespace morivo {

// Where the printed "yyyy年m月" caption stands.  The settings file numbers
// the places differently (TCaptionPosition); see the two conversions.
enum class TPrintCaption : int { None, TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };

TPrintCaption PrintCaptionFromSetting(int captionPosition);
int SettingFromPrintCaption(TPrintCaption caption);
bool IsTopCaption(TPrintCaption caption);
bool IsBottomCaption(TPrintCaption caption);

// The first day of the month of `date`, and that month moved by `months`.
TDate FirstOfMonth(TDate date);
TDate AddMonths(TDate month, int months);
// Months from the month of `first` to the month of `last`, both counted; 0
// when `last` lies in an earlier month.
int MonthsInRange(TDate first, TDate last);

// The page of `month` as printed, weeks from `weekStart`.  With `autoWeeks`
// a month that starts a week starts the page, not the week before it as on
// the screen; else it is the screen's page.
TMonthPage PrintedMonthPage(TDate month, std::chrono::weekday weekStart, bool autoWeeks);
// Week rows of the printed page: as many as the month's days need (4, 5 or
// 6) with `autoWeeks`, else always 6.
int WeekRows(const TMonthPage& page, bool autoWeeks);

// The layout choices that change the page's geometry.
struct TPageOptions {
    int FreeMemoRatio = 0;  // percent of the page height for the bottom area
    int TodoRatio = 0;      // percent of the content width for the todo box
    bool TwoPart = false;   // the week split into a left and a right half
    TPrintCaption Caption = TPrintCaption::TopCenter;
};

struct TPageLayout {
    int Unit = 5;          // the renderer's scale
    int CellWidth = 0;
    int HeaderHeight = 0;  // the weekday row; set per page by SetWeekRows
    int RowHeight = 0;     // a week row, 3 x HeaderHeight
    int ContentWidth = 0;
    int GridHeight = 0;    // for the weekday row and the week rows
    int SideMargin = 0;
    int TopMargin = 0;
    int CaptionTop = 0;    // caption band above the grid
    int CaptionBottom = 0; // caption band below the bottom area
    int MemoHeight = 0;    // the bottom area; 0 without one
    bool TwoPart = false;

    // How far text areas keep from their frames.
    int Inset() const { return 2 * Unit; }
};

// The renderer's unit on a device of `dotsPerInch`: 5 x ceil(dpi / 254).
int PrintUnit(int dotsPerInch);

// The page's bands for a printable area of `width` x `height`, with the
// caption font's line `captionLineHeight` high.  The caption band is taken
// off the page and once more off the grid, leaving a free strip between the
// grid and the bottom area.
TPageLayout PrepareLayout(int width, int height, int dotsPerInch, int captionLineHeight, const TPageOptions& options);

// The row heights for a page of `rows` week rows.
void SetWeekRows(TPageLayout& layout, int rows);

// Column 0..7 (8 is the right edge with the two-part style), row 0 the
// weekday row, rows 1.. the weeks; edges included.
QRect CellRect(const TPageLayout& layout, int column, int row);

// The boxes of the bottom area, when it has them.
struct TBottomBoxes {
    std::optional<QRect> FreeMemo;
    std::optional<QRect> Todo;
};
// Starts `captionLineHeight` below the grid's band and is MemoHeight high.
TBottomBoxes SplitBottomArea(const TPageLayout& layout, int captionLineHeight, int todoRatio);

// The one-line box of the caption text `textWidth` wide, or none without a
// caption.
std::optional<QRect> CaptionRect(const TPageLayout& layout, TPrintCaption caption, int captionLineHeight,
                                 int textWidth);

}  // namespace morivo
