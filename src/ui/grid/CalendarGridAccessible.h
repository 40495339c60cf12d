#pragma once
// What screen readers see of the calendar grid: a table whose children are
// the day cells of the page, each named by its date (with the weekday) and
// described by everything on that day, the cursor cell focused.

#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace morivo {

class TCalendarGrid;

class TCalendarGridAccessible : public QAccessibleWidget {
public:
    explicit TCalendarGridAccessible(TCalendarGrid* grid);
    ~TCalendarGridAccessible() override;

    // The interface Qt asks for when it meets a calendar grid.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TCalendarGrid* Grid() const;

    mutable std::map<int, QAccessible::Id> cells_;  // by child index, made on first use
};

// The child index of a week cell: (row - 1) * 7 + column.
int AccessibleCellIndex(int column, int row);

}  // namespace morivo
