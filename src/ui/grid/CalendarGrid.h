#pragma once
// CalGrid: the calendar grid.  It shows one page, the weeks that cover the
// displayed month, as rows of seven day cells under a fixed row of weekday
// names, and moves a cell cursor over it.  Zoom shows 1..7 columns and
// 1..60 weeks at a time; the rest is reached by scrolling.  Each cell is
// drawn by the cell renderer.
//
// Row 0 is the header; rows 1 .. RowCount() - 1 are weeks.  Keys and the
// wheel move the cursor within the page; a move beyond it either adds weeks
// to the page (AutoExtendRows) or asks the navigator for another date, which
// may be on another month page.

#include <QAbstractScrollArea>
#include <optional>
#include <vector>

#include "config/ZoomPresetList.h"
#include "lib/CalendarDate.h"
#include "lib/MonthPage.h"
#include "ui/grid/CellRenderer.h"
#include "ui/editing/ItemEdit.h"
#include "ui/links/LinkHitMap.h"


namespace morivo {

class TCalendarConfiguration;
class TCommandGuard;
class TDocumentManager;

// What the grid asks of the owner of the month pages.
class TGridNavigator {
public:
    virtual ~TGridNavigator() = default;
    // Shows the date, on another month page when needed.
    virtual void GoToDate(TDate date, bool openEditor, bool focus) = 0;
    // The month of the tab `step` places after (negative: before) the
    // current one; none when there is no such tab.
    virtual std::optional<TDate> AdjacentTabMonth(int step) const = 0;
};

class TCalendarGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 7;
    static constexpr int kGridLineWidth = 1;

    TCalendarGrid(TCellRenderer& renderer, const TCalendarConfiguration& configuration, TDocumentManager& manager,
                  TCommandGuard& guard, QWidget* parent = nullptr);
    ~TCalendarGrid() override;

    void SetNavigator(TGridNavigator* navigator) { navigator_ = navigator; }

    // ---- the page ----

    // Shows the month's page (any day of the month) without added weeks.
    void SetPage(TDate month);
    TDate DisplayedMonth() const { return month_; }
    // Rows and columns shown at once, each clamped to its range.
    void SetZoom(TZoomRate zoom);
    TZoomRate Zoom() const { return zoom_; }
    int RowCount() const;  // the header row included
    int LastRow() const { return RowCount() - 1; }
    int DaysAddedBefore() const { return daysAddedBefore_; }
    int DaysAddedAfter() const { return daysAddedAfter_; }
    // Adds weeks above the page: the cursor keeps its cell and so shows a
    // date `weeks` weeks earlier.  False, and nothing added, when the page
    // would reach more than a week beyond the span of dates.
    bool AddWeeksBefore(int weeks);
    // Adds weeks below the page; the cursor goes to the last row, shown as
    // the last visible row.  False as for AddWeeksBefore.
    bool AddWeeksAfter(int weeks);

    // The displayed month with the weeks added above it, from the week start
    // of the settings.
    TMonthPage Page() const;
    TDate DateOfCell(int column, int row) const { return Page().DateOfCell(column, row); }
    TGridCell CellOfDate(TDate date) const { return Page().CellOfDate(date); }
    TDate FirstDate() const { return DateOfCell(0, 1); }
    TDate LastDate() const { return DateOfCell(kColumnCount - 1, LastRow()); }
    bool IsOnPage(TDate date) const { return date >= FirstDate() && date <= LastDate(); }
    TDate LastCompleteMonthEnd() const;

    // Whether the content of a week cell did not fit at its last drawing.
    bool IsClipped(int column, int row) const;
    // The link under a viewport point, where the grid last drew it.
    TLinkHit LinkAt(QPoint point) const;

    // ---- the cursor ----

    TGridCell Cursor() const { return cursor_; }
    TDate CursorDate() const { return DateOfCell(cursor_.Column, cursor_.Row); }
    // Puts the cursor on the cell (limited to the page) and shows it.
    void SetCursor(TGridCell cell);
    // The cursor to the date on this page (row 1, column 0 when the date is
    // not on it), scrolled into view.
    void SelectDate(TDate date, bool openEditor, bool focus);

    // ---- geometry ----

    // Recomputes rows, scroll bars and cell sizes, then keeps the cursor in
    // view.
    void LayoutGrid();
    int FirstVisibleColumn() const;
    int FirstVisibleRow() const;
    int VisibleColumns() const { return zoom_.Cols; }
    int VisibleRows() const;
    bool IsCellVisible(TGridCell cell) const;
    // The cell's rectangle in viewport coordinates (visible cells only).
    QRect CellRect(int column, int row) const;
    // The cell under a viewport point; none on the header or outside cells.
    std::optional<TGridCell> CellAt(QPoint point) const;

    // ---- accessibility ----

    // The date of a week cell with its weekday, "2024年5月8日(水)"; empty
    // outside the span of dates.
    QString CellAccessibleName(TGridCell cell) const;
    // Everything on the cell's day, as the day popup lists it.
    QString CellAccessibleDescription(TGridCell cell) const;

    // The in-place memo editor, hidden until an edit opens it.
    TItemEdit& ItemEdit() const { return *itemEdit_; }

signals:
    // The cursor moved to another cell (the link labels follow it).
    void cursorMoved();
    // Enter or a double click on a day: the in-place editor is to open.
    void cellActivated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The keys of the navigation table; false for keys the grid leaves alone.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    bool HandlePageUp();
    bool HandlePageDown();
    bool HandleAdjacentTab(int step);
    bool HandleLeft();
    bool HandleRight();
    bool HandleUp();
    bool HandleDown();
    // Moves the cursor within the page, as the plain grid does.
    bool MoveCursorBy(int columns, int rows);
    // One wheel notch, step 1 down or -1 up: the cursor a row on, or a week
    // on to another page from the first or last row.
    void WheelNotch(int step);
    void GoToDate(TDate date);

    void UpdateScrollBars();
    void ScrollToShow(TGridCell cell);
    void ResizeClippedFlags();
    int HeaderHeight() const;
    int ColumnWidth() const;
    int RowHeight() const;
    void PaintHeader(QPainter& painter);
    void PaintWeeks(QPainter& painter, const QRect& dirty);
    void CursorChanged(TGridCell previous);
    void UpdateAccessibleText();

    TCellRenderer& renderer_;
    const TCalendarConfiguration& configuration_;
    TDocumentManager& manager_;
    TCommandGuard& guard_;
    TGridNavigator* navigator_ = nullptr;
    TItemEdit* itemEdit_;

    TDate month_;
    TZoomRate zoom_;
    int daysAddedBefore_ = 0;  // a multiple of 7
    int daysAddedAfter_ = 0;   // a multiple of 7
    TGridCell cursor_{0, 1};
    std::vector<bool> clipped_;  // by week row, then column; sized to the rows of the page
    TLinkHitMap linkTargets_;    // of the days on the page, in viewport coordinates
    int wheelRemainder_ = 0;     // eighths of a degree not yet turned into a row
};

}  // namespace morivo
