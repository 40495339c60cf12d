/*
 * Turns the printable size, resolution and caption line height into the bands and rectangles of a
 * printed month page. It also converts caption places between the settings numbering and
 * TPrintCaption. PrepareLayout fixes margins, caption bands, bottom area and grid height for a
 * page size. SetWeekRows must then set the row heights for each page's row count before CellRect
 * gives usable rows. SplitBottomArea and CaptionRect place the boxes below the grid from the same
 * layout.
 */
#include "print/PrintLayout.h"

#include <array>

#include "config/CalendarConfiguration.h"

namespace morivo {
namespace {

constexpr int kDaysPerWeek = 7;
// Rows of a page that does not follow its month: enough for any month after
// the week before it.
constexpr int kFixedWeekRows = 6;

// Printer caption by settings number (TCaptionPosition order).
constexpr std::array<TPrintCaption, 7> kCaptionBySetting{
    TPrintCaption::TopCenter,    TPrintCaption::TopLeft,     TPrintCaption::TopRight, TPrintCaption::BottomCenter,
    TPrintCaption::BottomLeft,   TPrintCaption::BottomRight, TPrintCaption::None,
};

}  // namespace

TPrintCaption PrintCaptionFromSetting(int captionPosition) {
    // Settings numbers outside the table fall back to a top centre caption.
    if (captionPosition < 0 || captionPosition >= static_cast<int>(kCaptionBySetting.size())) {
        return TPrintCaption::TopCenter;
    }
    return kCaptionBySetting[static_cast<std::size_t>(captionPosition)];
}

int SettingFromPrintCaption(TPrintCaption caption) {
    // The reverse lookup returns the caption's index in the table, which is its settings number.
    for (std::size_t i = 0; i < kCaptionBySetting.size(); ++i) {
        if (kCaptionBySetting[i] == caption) return static_cast<int>(i);
    }
    return cpTopCenter;
}

bool IsTopCaption(TPrintCaption caption) {
    return caption == TPrintCaption::TopLeft || caption == TPrintCaption::TopCenter ||
           caption == TPrintCaption::TopRight;
}

bool IsBottomCaption(TPrintCaption caption) {
    return caption == TPrintCaption::BottomLeft || caption == TPrintCaption::BottomCenter ||
           caption == TPrintCaption::BottomRight;
}

TDate FirstOfMonth(TDate date) { return TDate::FromYmd(date.Year(), date.Month(), 1); }

TDate AddMonths(TDate month, int months) {
    // Months are counted from year 0 so that carrying into the year is plain division: 2024-11
    // plus 3 gives 2024*12 + 10 + 3 = 24301, which is year 2025 and month 1 + 1, February.
    const int index = month.Year() * 12 + static_cast<int>(month.Month()) - 1 + months;
    return TDate::FromYmd(index / 12, static_cast<unsigned>(index % 12) + 1, 1);
}

int MonthsInRange(TDate first, TDate last) {
    // For example, 2024-11 to 2025-02 gives 12 + 2 - 11 + 1 = 4; a last month before the first
    // gives 0.
    const int count = (last.Year() - first.Year()) * 12 + static_cast<int>(last.Month()) -
                      static_cast<int>(first.Month()) + 1;
    return count > 0 ? count : 0;
}

TMonthPage PrintedMonthPage(TDate month, std::chrono::weekday weekStart, bool autoWeeks) {
    return TMonthPage(month, weekStart, autoWeeks ? TFirstRow::WeekOfMonth : TFirstRow::WeekBeforeMonth);
}

int WeekRows(const TMonthPage& page, bool autoWeeks) { return autoWeeks ? page.RowsNeeded() : kFixedWeekRows; }

// Rounds dpi / 254 up before scaling: 300 dpi gives (300 + 253) / 254 = 2, a unit of 10, while 254
// dpi gives 1, a unit of 5.
int PrintUnit(int dotsPerInch) { return 5 * ((dotsPerInch + 253) / 254); }

TPageLayout PrepareLayout(int width, int height, int dotsPerInch, int captionLineHeight,
                          const TPageOptions& options) {
    TPageLayout layout;
    layout.Unit = PrintUnit(dotsPerInch);
    layout.TwoPart = options.TwoPart;
    layout.TopMargin = height / 16;
    // In the two-part style the content holds nine cell widths: columns 0–3, a gap slot that
    // CellRect skips, then columns 4–7.
    layout.SideMargin = options.TwoPart ? width / 20 : width / 16;
    layout.CellWidth = (width - 2 * layout.SideMargin) / (options.TwoPart ? 9 : kDaysPerWeek);
    layout.ContentWidth = width - 2 * layout.SideMargin;
    const int band = 2 * captionLineHeight;
    if (IsTopCaption(options.Caption)) layout.CaptionTop = band;
    if (IsBottomCaption(options.Caption)) layout.CaptionBottom = band;
    const int available = height - 2 * layout.TopMargin - layout.CaptionTop - layout.CaptionBottom;
    // For example, height 3200, a top caption of line height 50 and a 20 percent memo give
    // TopMargin 200, a band of 100 and 2700 available. MemoHeight is 540 and GridHeight is 2700 -
    // 100 - 540 = 2060, leaving a strip of 100.
    layout.MemoHeight = available * options.FreeMemoRatio / 100;
    layout.GridHeight = available - layout.CaptionTop - layout.CaptionBottom - layout.MemoHeight;
    return layout;
}

void SetWeekRows(TPageLayout& layout, int rows) {
    // The grid holds 3 * rows + 1 header heights, one for the weekday row and three for each week.
    // Six rows on a grid of 2060 give a header of 2060 / 19 = 108 and rows of 324; the 8 left over
    // from rounding stay unused below the grid.
    layout.HeaderHeight = layout.GridHeight / (3 * rows + 1);
    layout.RowHeight = 3 * layout.HeaderHeight;
}

QRect CellRect(const TPageLayout& layout, int column, int row) {
    // Columns after 3 move one slot right, past the gap of the two-part style.
    const int slot = layout.TwoPart && column > 3 ? column + 1 : column;
    const int left = slot * layout.CellWidth + layout.SideMargin;
    const int gridTop = layout.TopMargin + layout.CaptionTop;
    // Week rows start below the weekday row, which is one header height high.
    const int top = row == 0 ? gridTop : gridTop + layout.HeaderHeight + (row - 1) * layout.RowHeight;
    const int height = row == 0 ? layout.HeaderHeight : layout.RowHeight;
    return QRect(left, top, layout.CellWidth, height);
}

TBottomBoxes SplitBottomArea(const TPageLayout& layout, int captionLineHeight, int todoRatio) {
    TBottomBoxes boxes;
    if (layout.MemoHeight <= 0) return boxes;
    const int top = layout.TopMargin + layout.CaptionTop + layout.GridHeight + captionLineHeight;
    const int left = layout.SideMargin;
    const int right = layout.SideMargin + layout.ContentWidth;
    const int bottom = top + layout.MemoHeight - 1;
    const auto box = [&](int from, int to) { return QRect(QPoint(from, top), QPoint(to, bottom)); };
    if (layout.TwoPart && todoRatio >= 40) {
        boxes.FreeMemo = box(left, left + 4 * layout.CellWidth);
        boxes.Todo = box(left + 5 * layout.CellWidth, right);
        return boxes;
    }
    const int split = left + layout.ContentWidth * (100 - todoRatio) / 100;
    if (todoRatio < 100) boxes.FreeMemo = box(left, split);
    if (todoRatio > 0) boxes.Todo = box(split, right);
    return boxes;
}

std::optional<QRect> CaptionRect(const TPageLayout& layout, TPrintCaption caption, int captionLineHeight,
                                 int textWidth) {
    if (caption == TPrintCaption::None) return std::nullopt;
    // The added and subtracted captionLineHeight cancel, so a bottom caption starts CaptionBottom
    // below the end of the bottom area.
    const int top = IsTopCaption(caption) ? layout.TopMargin
                                          : layout.TopMargin + layout.GridHeight + captionLineHeight +
                                                layout.MemoHeight + layout.CaptionBottom - captionLineHeight;
    int left = layout.SideMargin;
    if (caption == TPrintCaption::TopCenter || caption == TPrintCaption::BottomCenter) {
        left = layout.SideMargin + (layout.ContentWidth - textWidth) / 2;
    } else if (caption == TPrintCaption::TopRight || caption == TPrintCaption::BottomRight) {
        // Right-aligned text ends at the content's right edge.
        left = layout.SideMargin + layout.ContentWidth - textWidth;
    }
    return QRect(left, top, textWidth, captionLineHeight);
}

}  // namespace morivo
