#pragma once
// The month tab strip above the calendar grid: one tab per open month page,
// kept in ascending month order.  Each tab carries its page record: the
// month and the cursor cell the page had when it was left.

#include <QTabBar>
#include <memory>
#include <optional>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TCommandGuard;

// The record of one month page.
struct TPageNode {
    TDate Month;   // always the first day of a month
    int Col = -1;  // remembered cursor cell; both -1 when none is remembered
    int Row = -1;

    bool HasRememberedCell() const { return Col >= 0 && Row >= 0; }
};

class TMonthTabBar : public QTabBar {
    Q_OBJECT
public:
    TMonthTabBar(TCommandGuard& guard, QWidget* parent = nullptr);
    ~TMonthTabBar() override;

    // Inserts a tab for the month of the date at its place in month order
    // and returns its index; the index of the existing tab when there is one.
    int AddMonth(TDate date);
    // The tab whose month holds the date, or none.
    std::optional<int> FindMonth(TDate date) const;
    TPageNode& Node(int index) const;
    TDate Month(int index) const { return Node(index).Month; }

    // Closes the tab unless it is the only one or there is none at the index.
    // Closing the current tab first makes its neighbour current: the previous
    // tab, or the second one when the first is closed.
    void CloseMonthTab(int index);

    // The first days of the tabs' months, in tab order.
    std::vector<TDate> Months() const;

    // Captions name the year only for months outside the present year.
    void SetPresentYear(int year);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A tab bar that gets its tabs before it is shown keeps the height of an
    // empty one unless its layout hears of the change.
    void tabInserted(int index) override;

private:
    QString Caption(TDate month) const;

    TCommandGuard& guard_;
    std::vector<std::unique_ptr<TPageNode>> nodes_;  // parallel to the tabs
    int presentYear_;
};

}  // namespace morivo
