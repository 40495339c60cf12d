#include "ui/grid/CalendarGridAccessible.h"

#include <QWidget>
#include <QWindow>

#include "ui/grid/CalendarGrid.h"

namespace morivo {
namespace {

TGridCell CellOfIndex(int index) {
    return TGridCell{index % TCalendarGrid::kColumnCount, index / TCalendarGrid::kColumnCount + 1};
}

// One day cell of the grid.  It keeps no date: the cell shows whatever date
// the page puts there now.
class TCalendarCellAccessible : public QAccessibleInterface {
public:
    TCalendarCellAccessible(TCalendarGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override {
        return !grid_.isNull() && index_ < TCalendarGrid::kColumnCount * (grid_->RowCount() - 1);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        const TGridCell cell = CellOfIndex(index_);
        if (kind == QAccessible::Name) return grid_->CellAccessibleName(cell);
        if (kind == QAccessible::Description) return grid_->CellAccessibleDescription(cell);
        return {};
    }

    QRect rect() const override {
        const TGridCell cell = CellOfIndex(index_);
        if (!isValid() || !grid_->IsCellVisible(cell)) return {};
        const QRect local = grid_->CellRect(cell.Column, cell.Row);
        return QRect(grid_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        if (!isValid()) return state;
        const TGridCell cell = CellOfIndex(index_);
        state.invisible = !grid_->IsCellVisible(cell);
        state.offscreen = state.invisible;
        state.selected = cell == grid_->Cursor();
        state.focused = state.selected && grid_->hasFocus();
        return state;
    }

private:
    QPointer<TCalendarGrid> grid_;
    int index_;
};

}  // namespace

int AccessibleCellIndex(int column, int row) { return (row - 1) * TCalendarGrid::kColumnCount + column; }

TCalendarGridAccessible::TCalendarGridAccessible(TCalendarGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

TCalendarGridAccessible::~TCalendarGridAccessible() {
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TCalendarGridAccessible::Factory(const QString&, QObject* object) {
    auto* grid = qobject_cast<TCalendarGrid*>(object);
    return grid ? new TCalendarGridAccessible(grid) : nullptr;
}

TCalendarGrid* TCalendarGridAccessible::Grid() const { return static_cast<TCalendarGrid*>(widget()); }

int TCalendarGridAccessible::childCount() const { return TCalendarGrid::kColumnCount * (Grid()->RowCount() - 1); }

QAccessibleInterface* TCalendarGridAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = cells_.find(index);
    if (found != cells_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new TCalendarCellAccessible(Grid(), index);
    cells_.emplace(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int TCalendarGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [index, id] : cells_) {
        if (QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
}

QAccessibleInterface* TCalendarGridAccessible::focusChild() const {
    const TGridCell cursor = Grid()->Cursor();
    return child(AccessibleCellIndex(cursor.Column, cursor.Row));
}

QAccessibleInterface* TCalendarGridAccessible::childAt(int x, int y) const {
    const std::optional<TGridCell> cell = Grid()->CellAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return cell ? child(AccessibleCellIndex(cell->Column, cell->Row)) : nullptr;
}

}  // namespace morivo
