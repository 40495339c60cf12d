/*
 * Turns mouse, key, drag and context-menu events of the calendar grid into hover popups, link
 * opening, paint-mode clicks, menus and text drops. The constructor installs one event filter on
 * both the viewport and the grid, and eventFilter sends each event to ViewportEvent or GridEvent
 * inside the guard. Each mouse move records hoverPoint_ and restarts the single-shot hoverTimer_.
 * When the timer fires, HoverElapsed reads that point and pushes a popup onto the stack, either
 * for a date link or for a clipped cell.
 */
#include "ui/grid/GridPointer.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "core/document/URLExtractor.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/editing/CellMenu.h"
#include "ui/editing/EditCommands.h"
#include "ui/editing/ItemEdit.h"
#include "ui/links/HintPopup.h"
#include "ui/links/LinkLabels.h"
#include "ui/links/LinkOpener.h"
#include "ui/links/LinkPointer.h"
#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {
namespace {

// Where a tooltip would show: below and right of the pointer.
const QPoint kTooltipOffset(2, 16);

}  // namespace

// An empty URL list gives false, so data without URLs never counts as files. One non-local URL
// among local ones also gives false.
bool HoldsLocalFiles(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// Local files become one line each, as file:"path", joined by CRLF: two files a and b give
// file:"a", a line break, then file:"b". Any other data falls back to its plain text.
std::string DroppedText(const QMimeData& data) {
    if (!HoldsLocalFiles(data)) return ToStdString(data.text());
    std::string text;
    for (const QUrl& url : data.urls()) {
        if (!text.empty()) text += "\r\n";
        text += "file:\"" + ToStdString(url.toLocalFile()) + "\"";
    }
    return text;
}

// Mouse tracking lets MouseMove arrive without a pressed button, which hovering needs. The
// viewport gets the mouse, drag and menu events, and the grid gets the key and keyboard menu
// events.
TGridPointer::TGridPointer(TParts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(kHoverDelay);
    connect(&hoverTimer_, &QTimer::timeout, this, parts_.Guard.Slot([this] { HoverElapsed(); }));
    QWidget* viewport = parts_.Grid.viewport();
    viewport->setMouseTracking(true);
    viewport->setAcceptDrops(true);
    viewport->installEventFilter(this);
    parts_.Grid.installEventFilter(this);
}

// consumed is set only after a handler returns, so an event whose handler does not finish goes on
// to the base filter unconsumed.
bool TGridPointer::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    parts_.Guard.Run([&] {
        if (watched == parts_.Grid.viewport()) consumed = ViewportEvent(event);
        else if (watched == &parts_.Grid) consumed = GridEvent(event);
    });
    return consumed || QObject::eventFilter(watched, event);
}

bool TGridPointer::ViewportEvent(QEvent* event) {
    switch (event->type()) {
        // Moves and presses return false so the grid still handles them for its own cursor and
        // selection.
        case QEvent::MouseMove: MouseMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); return false;
        case QEvent::Leave: hoverTimer_.stop(); return false;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            Pressed(mouse->position().toPoint(), mouse->button());
            return false;
        }
        case QEvent::MouseButtonDblClick:
            hoverTimer_.stop();  // the in-place editor may open under the pointer
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            parts_.Labels.HideLinkLabels(0);
            // The result is whether a link was opened, so a double click off any link still
            // reaches the grid.
            return OpenLinkUnderPointer();
        case QEvent::ContextMenu: ShowContextMenu(*static_cast<QContextMenuEvent*>(event)); return true;
        // Drag events are always consumed; they are accepted only over a day cell and only with
        // URLs or text.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (AcceptsDrop(*drag)) drag->acceptProposedAction();
            else drag->ignore();
            return true;
        }
        case QEvent::Drop: Dropped(*static_cast<QDropEvent*>(event)); return true;
        default: return false;
    }
}

bool TGridPointer::GridEvent(QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        ShowContextMenu(*static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Only Return and Enter open a link; every other key passes on to the grid.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    parts_.Labels.HideLinkLabels(0);
    return OpenLinkUnderPointer();
}

void TGridPointer::MouseMoved(QPoint point) {
    QWidget& viewport = *parts_.Grid.viewport();
    parts_.Stack.TrackPointer(viewport, point);
    parts_.Links.SetGridLink(viewport, parts_.Grid.LinkAt(point).Text);
    hoverPoint_ = point;
    // The popup therefore appears only once the pointer has rested for kHoverDelay.
    hoverTimer_.start();  // every move starts the delay again
}

void TGridPointer::HoverElapsed() {
    const std::optional<TGridCell> cell = parts_.Grid.CellAt(hoverPoint_);
    if (!cell || OverOpenEditor(hoverPoint_)) return;
    QWidget& viewport = *parts_.Grid.viewport();
    const TDate date = parts_.Grid.DateOfCell(cell->Column, cell->Row);
    const TLinkHit link = parts_.Grid.LinkAt(hoverPoint_);
    const QPoint origin = viewport.mapToGlobal(QPoint(0, 0));
    // A link under the pointer takes precedence over the clipped-cell popup, even when it opens
    // nothing.
    if (!link.Text.empty()) {
        // A URL link opens no popup.
        if (!parts_.Configuration.PopupLinkContents || !TURLExtractor::IsDateText(link.Text)) return;
        // The popup shows the linked day's text, anchored to the link's rectangle in global
        // coordinates.
        const TDate linkDate = TextToDate(link.Text);
        parts_.Stack.Push(viewport.mapToGlobal(hoverPoint_) + kTooltipOffset, parts_.Manager.GetDayText(linkDate),
                          parts_.Grid.window(), link.Rect.translated(origin), linkDate);
        return;
    }
    // Needs PopupCellContents and a cell drawn clipped. The popup opens one grid-font line below
    // the cell's top left corner.
    if (!parts_.Configuration.PopupCellContents || !parts_.Grid.IsClipped(cell->Column, cell->Row)) return;
    const QRect rect = parts_.Grid.CellRect(cell->Column, cell->Row).translated(origin);
    const int lineHeight = QFontMetrics(parts_.Grid.font()).height();
    parts_.Stack.Push(rect.topLeft() + QPoint(0, lineHeight), parts_.Manager.GetDayText(date), parts_.Grid.window(),
                      rect, date);
}

// The in-place editor covers the cells under it: hovering counts over the
// grid itself only.
bool TGridPointer::OverOpenEditor(QPoint point) const {
    const TItemEdit& editor = parts_.Grid.ItemEdit();
    return editor.IsOpen() && editor.geometry().contains(point);
}

void TGridPointer::Pressed(QPoint point, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    const std::optional<TGridCell> cell = parts_.Grid.CellAt(point);
    // PaintMode may be empty. In paint mode a click on a cell moves the cursor there and paints
    // its day instead of activating a popup.
    if (cell && parts_.PaintMode && parts_.PaintMode()) {
        parts_.Grid.SetCursor(*cell);
        parts_.PaintDay(parts_.Grid.DateOfCell(cell->Column, cell->Row));
        return;
    }
    // Otherwise a left click while the hand cursor shows activates the topmost popup of the stack.
    if (parts_.Links.ShowsHand(*parts_.Grid.viewport())) parts_.Stack.ActivateTop();
}

bool TGridPointer::OpenLinkUnderPointer() {
    if (!parts_.Links.ShowsHand(*parts_.Grid.viewport())) return false;
    // The text is copied before Open runs.
    const std::string link = parts_.Links.LinkUnderMouse().Text;  // opening may move the pointer's link
    parts_.Hyperlink.Open(link);
    return true;
}

std::optional<int> TGridPointer::HeaderColumnAt(QPoint point) const {
    const int first = parts_.Grid.FirstVisibleColumn();
    // Only visible header cells in row 0 are tested, bounded by kColumnCount.
    for (int column = first; column < first + parts_.Grid.VisibleColumns() && column < TCalendarGrid::kColumnCount;
         ++column) {
        if (parts_.Grid.CellRect(column, 0).contains(point)) return column;
    }
    return std::nullopt;
}

void TGridPointer::ShowContextMenu(const QContextMenuEvent& event) {
    TCalendarGrid& grid = parts_.Grid;
    QMenu menu(&grid);
    menu.setObjectName(QStringLiteral("Popup"));
    QPoint point = grid.viewport()->mapFromGlobal(event.globalPos());
    if (event.reason() == QContextMenuEvent::Keyboard) {
        // A menu opened from the keyboard appears at the centre of the cursor cell, not at the
        // pointer.
        point = grid.CellRect(grid.Cursor().Column, grid.Cursor().Row).center();
    }
    // A day cell gets the day menu and a header cell the column's menu; any other point shows no
    // menu.
    if (const std::optional<TGridCell> cell = parts_.Grid.CellAt(point)) {
        parts_.CellMenu.BuildDayMenu(menu, grid.DateOfCell(cell->Column, cell->Row));
    } else if (const std::optional<int> column = HeaderColumnAt(point)) {
        parts_.CellMenu.BuildHeaderMenu(menu, *column, grid.DisplayedMonth());
    } else {
        return;
    }
    menu.exec(grid.viewport()->mapToGlobal(point));
}

bool TGridPointer::AcceptsDrop(const QDropEvent& event) const {
    const QMimeData* data = event.mimeData();
    // The drop point must lie on a day cell; a header or an empty area is refused.
    return (data->hasUrls() || data->hasText()) && parts_.Grid.CellAt(event.position().toPoint()).has_value();
}

void TGridPointer::Dropped(const QDropEvent& event) {
    const std::optional<TGridCell> cell = parts_.Grid.CellAt(event.position().toPoint());
    if (!cell) return;
    const std::string text = DroppedText(*event.mimeData());
    parts_.Grid.setFocus(Qt::OtherFocusReason);  // commits a running edit first
    // The text is appended to the day of the cell under the drop point.
    parts_.Commands.AppendTextToDay(parts_.Grid.DateOfCell(cell->Column, cell->Row), text);
}

}  // namespace morivo
