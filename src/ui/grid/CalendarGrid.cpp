/*
 * Draws the month page as a scrollable grid of week rows and moves a cursor cell over it.
 * Scrolling counts whole cells: the horizontal scroll value is the first visible column, and the
 * vertical value plus one is the first visible week row. Every geometry method derives pixels from
 * those values, the viewport size and the zoom. Page changes, added weeks and resizes go through
 * LayoutGrid, which re-clamps the cursor and resizes clipped_. Painting records clipped_ and the
 * link targets for the cells it draws. Key, wheel and mouse handlers run inside the command guard
 * and either move within the page or hand a date to the navigator.
 */
#include "ui/grid/CalendarGrid.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "ui/grid/CalendarGridAccessible.h"
#include "ui/grid/PageNavigation.h"
#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {
namespace {

constexpr int kDaysPerWeek = 7;
// The header row is 24 pixels at 120 dots per inch: 19 at the 96 of Qt's
// device-independent pixel; it grows with a larger weekday font.
constexpr int kMinHeaderHeight = 20;
constexpr int kHeaderTextPadding = 6;
// Eighths of a degree per wheel notch.
constexpr int kWheelNotch = 120;
const QColor kGridLineColor(0xC0, 0xC0, 0xC0);

}  // namespace

TCalendarGrid::TCalendarGrid(TCellRenderer& renderer, const TCalendarConfiguration& configuration,
                             TDocumentManager& manager, TCommandGuard& guard, QWidget* parent)
    : QAbstractScrollArea(parent),
      renderer_(renderer),
      configuration_(configuration),
      manager_(manager),
      guard_(guard),
      itemEdit_(new TItemEdit(viewport())),
      month_(MonthStart(TDate::Today())) {
    setObjectName(QStringLiteral("CalGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_InputMethodEnabled, false);  // typing on the grid never starts a composition
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    setAccessibleName(QStringLiteral("カレンダー"));
    // The static local runs its initializer once per process, so the accessibility factory is
    // installed only for the first grid built.
    static const bool accessibleTableInstalled = [] {
        QAccessible::installFactory(&TCalendarGridAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessibleTableInstalled);
    // clipped_ must match the week rows before the first paint indexes it.
    ResizeClippedFlags();
}

TCalendarGrid::~TCalendarGrid() = default;

// ---- the page ----

void TCalendarGrid::SetPage(TDate month) {
    month_ = MonthStart(month);
    // Resets the added weeks and resizes clipped_; scroll bars and the cursor row are only
    // recomputed by a later LayoutGrid.
    daysAddedBefore_ = 0;
    daysAddedAfter_ = 0;
    ResizeClippedFlags();
}

void TCalendarGrid::SetZoom(TZoomRate zoom) {
    zoom_ = ClampZoomRate(zoom);
    ResizeClippedFlags();
}

int TCalendarGrid::RowCount() const { return GridRowCount(zoom_.Rows, daysAddedBefore_, daysAddedAfter_); }

// E.g. weeks 2: the new first date, FirstDate() - 14, must not fall before MinCalendarDate - 7.
// The cursor keeps its row, and Page() shifts by the added weeks, so the cursor now shows a date
// 14 days earlier.
bool TCalendarGrid::AddWeeksBefore(int weeks) {
    // The page never reaches further than a week before the span of dates.
    if (weeks <= 0 || FirstDate() - kDaysPerWeek * weeks < MinCalendarDate - kDaysPerWeek) return false;
    daysAddedBefore_ += kDaysPerWeek * weeks;
    LayoutGrid();
    UpdateAccessibleText();
    return true;
}

bool TCalendarGrid::AddWeeksAfter(int weeks) {
    if (weeks <= 0 || LastDate() + kDaysPerWeek * weeks > MaxCalendarDate + kDaysPerWeek) return false;
    daysAddedAfter_ += kDaysPerWeek * weeks;
    // Set before LayoutGrid, whose ScrollToShow then brings the new last row into view as the
    // bottom visible row.
    cursor_.Row = LastRow();
    LayoutGrid();
    UpdateAccessibleText();
    return true;
}

TMonthPage TCalendarGrid::Page() const {
    // The added days above the page are passed as whole weeks, which is why daysAddedBefore_ stays
    // a multiple of 7.
    return TMonthPage(month_, configuration_.WeekStart(), TFirstRow::WeekBeforeMonth, daysAddedBefore_ / kDaysPerWeek);
}

TDate TCalendarGrid::LastCompleteMonthEnd() const { return morivo::LastCompleteMonthEnd(LastDate()); }

bool TCalendarGrid::IsClipped(int column, int row) const {
    // The index is computed first but read only after the column and row pass their checks, so row
    // 0, a negative column or a row past the page returns false.
    const std::size_t index = static_cast<std::size_t>((row - 1) * kColumnCount + column);
    return column >= 0 && column < kColumnCount && row >= 1 && index < clipped_.size() && clipped_[index];
}

TLinkHit TCalendarGrid::LinkAt(QPoint point) const {
    const std::optional<TGridCell> cell = CellAt(point);
    return cell ? linkTargets_.LinkAt(point, DateOfCell(cell->Column, cell->Row)) : TLinkHit();
}

void TCalendarGrid::ResizeClippedFlags() {
    // One flag per week cell; the header row is excluded by the - 1.
    clipped_.assign(static_cast<std::size_t>(kColumnCount * (RowCount() - 1)), false);
}

// ---- the cursor ----

void TCalendarGrid::SetCursor(TGridCell cell) {
    const TGridCell previous = cursor_;
    // The cell is clamped rather than rejected: row 0, the header, becomes row 1.
    cursor_ = TGridCell{std::clamp(cell.Column, 0, kColumnCount - 1), std::clamp(cell.Row, 1, LastRow())};
    ScrollToShow(cursor_);
    CursorChanged(previous);
}

void TCalendarGrid::SelectDate(TDate date, bool openEditor, bool focus) {
    const TGridCell previous = cursor_;
    // A date off the page puts the cursor on the first week cell; the date itself is not shown.
    if (date < FirstDate() || date > LastDate()) {
        cursor_ = TGridCell{0, 1};
        ScrollToShow(cursor_);
        CursorChanged(previous);
        return;
    }
    cursor_ = CellOfDate(date);
    if (!IsCellVisible(cursor_)) {
        // Centre the cursor in the view.
        horizontalScrollBar()->setValue(std::max(cursor_.Column - VisibleColumns() / 2, 0));
        verticalScrollBar()->setValue(std::max(cursor_.Row - VisibleRows() / 2, 1) - 1);
    }
    CursorChanged(previous);
    if (focus) setFocus();
    if (openEditor) emit cellActivated();
}

void TCalendarGrid::CursorChanged(TGridCell previous) {
    // Repainted even when the cell is unchanged; the signal and the accessibility update follow
    // only on a real move.
    viewport()->update();
    if (previous == cursor_) return;
    UpdateAccessibleText();
    emit cursorMoved();
}

QString TCalendarGrid::CellAccessibleName(TGridCell cell) const {
    const TDate date = DateOfCell(cell.Column, cell.Row);
    if (!IsInCalendarSpan(date)) return {};
    const std::string weekday(JapaneseWeekdayName(date.Weekday()));
    return ToQString(FormatDate(date, "yyyy'年'm'月'd'日'") + "(" + weekday + ")");
}

QString TCalendarGrid::CellAccessibleDescription(TGridCell cell) const {
    const TDate date = DateOfCell(cell.Column, cell.Row);
    return IsInCalendarSpan(date) ? ToQString(manager_.GetDayText(date)) : QString();
}

void TCalendarGrid::UpdateAccessibleText() {
    // The grid itself tells of the cursor cell too, for readers that do not
    // walk the table.
    setAccessibleDescription(CellAccessibleName(cursor_) + QLatin1Char(' ') + CellAccessibleDescription(cursor_));
    // The description above is kept up to date even while no screen reader is active; only the
    // focus event is skipped.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(AccessibleCellIndex(cursor_.Column, cursor_.Row));
    QAccessible::updateAccessibility(&event);
}

// ---- geometry ----

void TCalendarGrid::LayoutGrid() {
    ResizeClippedFlags();
    // The page may have shrunk, so the cursor row is pulled back to the last week row.
    cursor_.Row = std::clamp(cursor_.Row, 1, LastRow());
    UpdateScrollBars();
    // With every column shown the range is 0..0, so this just resets the value to the start.
    if (VisibleColumns() == kColumnCount) horizontalScrollBar()->setValue(0);
    ScrollToShow(cursor_);
    viewport()->update();
    // Emitted on every layout, even when the cursor cell did not change.
    emit cursorMoved();
}

void TCalendarGrid::UpdateScrollBars() {
    // The ranges count cells, not pixels; e.g. 6 week rows with 4 visible gives a range of 0..2,
    // each step one week.
    const int weekRows = RowCount() - 1;
    const int hiddenColumns = kColumnCount - VisibleColumns();
    const int hiddenRows = weekRows - VisibleRows();
    horizontalScrollBar()->setRange(0, hiddenColumns);
    horizontalScrollBar()->setPageStep(VisibleColumns());
    verticalScrollBar()->setRange(0, hiddenRows);
    verticalScrollBar()->setPageStep(VisibleRows());
    setHorizontalScrollBarPolicy(hiddenColumns > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(hiddenRows > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCalendarGrid::ScrollToShow(TGridCell cell) {
    const int firstColumn = FirstVisibleColumn();
    // Scrolls only as far as needed: a cell before the view becomes the first visible one, and a
    // cell after it becomes the last.
    if (cell.Column < firstColumn) horizontalScrollBar()->setValue(cell.Column);
    else if (cell.Column >= firstColumn + VisibleColumns())
        horizontalScrollBar()->setValue(cell.Column - VisibleColumns() + 1);
    const int firstRow = FirstVisibleRow();
    if (cell.Row < firstRow) verticalScrollBar()->setValue(cell.Row - 1);
    else if (cell.Row >= firstRow + VisibleRows()) verticalScrollBar()->setValue(cell.Row - VisibleRows());
}

int TCalendarGrid::FirstVisibleColumn() const { return horizontalScrollBar()->value(); }

int TCalendarGrid::FirstVisibleRow() const { return verticalScrollBar()->value() + 1; }

// Never more than the page's week rows, so a 60-row zoom on a 6-week page shows 6.
int TCalendarGrid::VisibleRows() const { return std::min(zoom_.Rows, RowCount() - 1); }

bool TCalendarGrid::IsCellVisible(TGridCell cell) const {
    return cell.Column >= FirstVisibleColumn() && cell.Column < FirstVisibleColumn() + VisibleColumns() &&
           cell.Row >= FirstVisibleRow() && cell.Row < FirstVisibleRow() + VisibleRows();
}

int TCalendarGrid::HeaderHeight() const {
    const TFont* font = configuration_.GetFont(fiDayName);
    // Without a configured weekday font the header keeps its minimum height.
    const int textHeight = font ? QFontMetrics(ToQFont(*font)).height() : 0;
    return std::max(kMinHeaderHeight, textHeight + kHeaderTextPadding);
}

int TCalendarGrid::ColumnWidth() const {
    // E.g. a 701-pixel viewport with 7 columns: (701 - 7) / 7 = 99 pixels per cell, plus one grid
    // line each. The max keeps a tiny viewport from giving zero or negative widths.
    return std::max(1, (viewport()->width() - kGridLineWidth * VisibleColumns()) / VisibleColumns());
}

int TCalendarGrid::RowHeight() const {
    return std::max(1, (viewport()->height() - HeaderHeight() - kGridLineWidth * VisibleRows()) / VisibleRows());
}

QRect TCalendarGrid::CellRect(int column, int row) const {
    const int width = ColumnWidth();
    // Columns left of the first visible one get negative x; callers use visible cells only.
    const int x = (column - FirstVisibleColumn()) * (width + kGridLineWidth);
    if (row == 0) return QRect(x, 0, width, HeaderHeight());
    const int height = RowHeight();
    const int y = HeaderHeight() + kGridLineWidth + (row - FirstVisibleRow()) * (height + kGridLineWidth);
    return QRect(x, y, width, height);
}

std::optional<TGridCell> TCalendarGrid::CellAt(QPoint point) const {
    const int top = HeaderHeight() + kGridLineWidth;
    if (point.x() < 0 || point.y() < top) return std::nullopt;
    // The division gives a candidate cell; e.g. with 99-pixel cells, x 99 gives column 0.
    const TGridCell cell{FirstVisibleColumn() + point.x() / (ColumnWidth() + kGridLineWidth),
                         FirstVisibleRow() + (point.y() - top) / (RowHeight() + kGridLineWidth)};
    // That candidate is rejected when the point lies on a grid line (x 99 in the example) or in
    // the leftover strip past the last cell.
    if (!IsCellVisible(cell) || !CellRect(cell.Column, cell.Row).contains(point)) return std::nullopt;
    return cell;
}

// ---- drawing ----

void TCalendarGrid::paintEvent(QPaintEvent* event) {
    guard_.Run([&] {
        QPainter painter(viewport());
        // Grid lines between the cells; what is left beside them is background.
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        // Grey fills only the columns actually present; the cells drawn over it leave one-pixel
        // gaps that show as grid lines.
        const int columns = std::min(VisibleColumns(), kColumnCount - FirstVisibleColumn());
        painter.fillRect(QRect(0, 0, columns * (ColumnWidth() + kGridLineWidth), viewport()->height()),
                         kGridLineColor);
        PaintHeader(painter);
        PaintWeeks(painter, event->rect());
    });
}

void TCalendarGrid::PaintHeader(QPainter& painter) {
    const TMonthPage page = Page();
    const int first = FirstVisibleColumn();
    for (int column = first; column < first + VisibleColumns() && column < kColumnCount; ++column) {
        renderer_.DrawHeaderCell(painter, CellRect(column, 0), page.WeekdayOfColumn(column));
    }
}

void TCalendarGrid::PaintWeeks(QPainter& painter, const QRect& dirty) {
    const TMonthPage page = Page();
    // Called before drawing so the renderer's new targets replace those of days no longer on the
    // page.
    linkTargets_.KeepDays(FirstDate(), LastDate());
    const int firstColumn = FirstVisibleColumn();
    const int firstRow = FirstVisibleRow();
    // One row more than fits whole: the last one may show in part.
    for (int row = firstRow; row <= firstRow + VisibleRows() && row <= LastRow(); ++row) {
        for (int column = firstColumn; column < firstColumn + VisibleColumns() && column < kColumnCount; ++column) {
            const QRect rect = CellRect(column, row);
            // Cells outside the dirty rectangle keep the clipped flag from the drawing that last
            // covered them.
            if (!rect.intersects(dirty)) continue;
            bool clipped = false;
            renderer_.DrawDayCell(painter, rect, TGridCell{column, row} == cursor_, clipped,
                                  page.DateOfCell(column, row), page, linkTargets_);
            clipped_[static_cast<std::size_t>((row - 1) * kColumnCount + column)] = clipped;
        }
    }
}

void TCalendarGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    guard_.Run([&] { LayoutGrid(); });
}

void TCalendarGrid::scrollContentsBy(int, int) { viewport()->update(); }

void TCalendarGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TCalendarGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- keys, wheel and mouse ----

void TCalendarGrid::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    // Keys the grid does not handle go to the scroll area.
    guard_.Run([&] { handled = HandleKey(event->key(), event->modifiers()); });
    if (handled) event->accept();
    else QAbstractScrollArea::keyPressEvent(event);
}

bool TCalendarGrid::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp: return control ? HandleAdjacentTab(-1) : HandlePageUp();
        case Qt::Key_PageDown: return control ? HandleAdjacentTab(1) : HandlePageDown();
        case Qt::Key_Left: return HandleLeft();
        case Qt::Key_Right: return HandleRight();
        case Qt::Key_Up: return HandleUp();
        case Qt::Key_Down: return HandleDown();
        case Qt::Key_Return:
        case Qt::Key_Enter: emit cellActivated(); return true;
        default: return false;
    }
}

bool TCalendarGrid::HandleAdjacentTab(int step) {
    const std::optional<TDate> month = navigator_ ? navigator_->AdjacentTabMonth(step) : std::nullopt;
    // No navigator, or no tab in that direction: the key is still consumed and nothing moves.
    if (!month) return true;
    const TDate date = CursorDate();
    GoToDate(step < 0 ? PreviousTabTarget(date, month_, *month) : NextTabTarget(date, month_, *month));
    return true;
}

bool TCalendarGrid::HandlePageUp() {
    const int row = cursor_.Row;
    // Pages move four weeks. E.g. row 2 with AutoExtendRows adds 3 weeks above; row 2 then shows
    // the date 21 days earlier, and the cursor moved to row 1 is 28 days before where it was.
    if (row > 4) return MoveCursorBy(0, -4);
    if (configuration_.AutoExtendRows) {
        if (AddWeeksBefore(5 - row)) SetCursor(TGridCell{cursor_.Column, 1});
    } else {
        GoToDate(PageUpJumpTarget(CursorDate(), month_));
    }
    return true;
}

bool TCalendarGrid::HandlePageDown() {
    const int row = cursor_.Row;
    // E.g. 6 week rows, cursor on row 4: 2 weeks are added, and AddWeeksAfter puts the cursor on
    // new row 8, 4 weeks below row 4.
    if (row < RowCount() - 4) return MoveCursorBy(0, 4);
    if (configuration_.AutoExtendRows) AddWeeksAfter(row - RowCount() + 5);
    else GoToDate(PageDownJumpTarget(CursorDate(), month_, LastCompleteMonthEnd()));
    return true;
}

bool TCalendarGrid::HandleLeft() {
    // Without row wrapping, MoveCursorBy at column 0 rejects the move, so the cursor stays but the
    // key is still consumed.
    if (cursor_.Column > 0 || !configuration_.CursorCanMoveAnotherRow) return MoveCursorBy(-1, 0);
    if (cursor_.Row > 1) {
        SetCursor(TGridCell{kColumnCount - 1, cursor_.Row - 1});
    } else if (configuration_.AutoExtendRows) {
        // At the first cell, a week is added above, and its last cell is the day just before the
        // old first day.
        if (AddWeeksBefore(1)) SetCursor(TGridCell{kColumnCount - 1, 1});
    } else {
        GoToDate(CursorDate() - 1);
    }
    return true;
}

bool TCalendarGrid::HandleRight() {
    if (cursor_.Column < kColumnCount - 1 || !configuration_.CursorCanMoveAnotherRow) return MoveCursorBy(1, 0);
    if (cursor_.Row < LastRow()) {
        SetCursor(TGridCell{0, cursor_.Row + 1});
    } else if (configuration_.AutoExtendRows) {
        if (AddWeeksAfter(1)) SetCursor(TGridCell{0, LastRow()});
    } else {
        GoToDate(CursorDate() + 1);
    }
    return true;
}

bool TCalendarGrid::HandleUp() {
    if (cursor_.Row > 1) return MoveCursorBy(0, -1);
    if (configuration_.AutoExtendRows) AddWeeksBefore(1);
    else GoToDate(CursorDate() - kDaysPerWeek);
    return true;
}

bool TCalendarGrid::HandleDown() {
    if (cursor_.Row < LastRow()) return MoveCursorBy(0, 1);
    if (configuration_.AutoExtendRows) AddWeeksAfter(1);
    else GoToDate(CursorDate() + kDaysPerWeek);
    return true;
}

bool TCalendarGrid::MoveCursorBy(int columns, int rows) {
    const TGridCell target{cursor_.Column + columns, cursor_.Row + rows};
    // A target off the page is ignored; the key still counts as handled.
    if (target.Column >= 0 && target.Column < kColumnCount && target.Row >= 1 && target.Row <= LastRow()) {
        SetCursor(target);
    }
    return true;
}

void TCalendarGrid::GoToDate(TDate date) {
    // Without a navigator the grid cannot leave the page and the request is dropped.
    if (navigator_) navigator_->GoToDate(date, false, true);
}

void TCalendarGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    guard_.Run([&] {
        wheelRemainder_ += event->angleDelta().y();
        // A notch at a time; high-resolution wheels add up to whole notches.
        for (int notch = 0; notch < 16 && std::abs(wheelRemainder_) >= kWheelNotch; ++notch) {
            const int step = wheelRemainder_ < 0 ? 1 : -1;  // rows; the wheel turned down moves down
            wheelRemainder_ += step * kWheelNotch;
            WheelNotch(step);
        }
    });
}

void TCalendarGrid::WheelNotch(int step) {
    const bool atEdge = step > 0 ? cursor_.Row == LastRow() : cursor_.Row == 1;
    // At the top or bottom row the wheel always asks the navigator for the date a week on, even
    // with AutoExtendRows, unlike the arrow keys.
    if (atEdge) GoToDate(CursorDate() + step * kDaysPerWeek);
    else MoveCursorBy(0, step);
}

void TCalendarGrid::mousePressEvent(QMouseEvent* event) {
    guard_.Run([&] {
        setFocus(Qt::MouseFocusReason);
        // Focus is taken on any press, but the cursor moves only for a press on a week cell, not
        // on the header or a grid line.
        if (const std::optional<TGridCell> cell = CellAt(event->position().toPoint())) SetCursor(*cell);
    });
}

void TCalendarGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guard_.Run([&] {
        // Only a left double click on a week cell opens the editor; CellAt rules out the header
        // and grid lines.
        if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint())) emit cellActivated();
    });
}

}  // namespace morivo
