#pragma once
// The month pages: the month tab strip with the calendar grid under it.  It
// decides which page shows a date (switching to or creating a month tab),
// switches pages with the tabs, and applies the zoom of each page.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "config/ZoomPresetList.h"
#include "lib/CalendarDate.h"
#include "ui/grid/CalendarGrid.h"

namespace morivo {

class TCalendarConfiguration;
class TCommandGuard;
class TDocumentManager;
class TMonthTabBar;
struct TPageNode;

class TCalendarView : public QWidget, public TGridNavigator {
    Q_OBJECT
public:
    TCalendarView(TCellRenderer& renderer, TCalendarConfiguration& configuration, TDocumentManager& manager,
                  TCommandGuard& guard, QWidget* parent = nullptr);
    ~TCalendarView() override;

    TCalendarGrid& Grid() const { return *grid_; }
    TMonthTabBar& Tabs() const { return *tabs_; }

    // The tabs of the start: the saved list or the default months around
    // today's; the current one is not shown until ShowCurrentTab.
    void CreateStartupTabs(TDate today);
    // Shows the page of the current tab (at the first show).
    void ShowCurrentTab();

    // Shows the date, switching to its month's tab, or inserting one at its
    // place in month order; nothing for a date outside 1980..2099.  With the
    // keep-page flag or SelectDayWithoutMovePageIfVisible, a date on the page
    // shown only moves the cursor.
    void GoToDate(TDate date, bool openEditor, bool focus) override;
    std::optional<TDate> AdjacentTabMonth(int step) const override;
    void SetKeepPage(bool keepPage) { keepPage_ = keepPage; }

    // A zoom chosen by the user (zoom boxes or a preset): shows it and, with
    // ZoomRateForEachPage, keeps it for the displayed month.
    void ApplyZoom(TZoomRate zoom);
    // The zoom of the start, before the first page is shown.
    void SetInitialZoom(TZoomRate zoom);

    // The first days of the tabs' months as "yyyy/mm/dd", in tab order.
    std::vector<std::string> MonthTabTexts() const;

signals:
    // The zoom shown changed (a page with its own zoom, or a preset); the
    // zoom boxes follow it.
    void zoomShown(int rows, int columns);

private:
    void ChangeTab(int index);
    void RememberCursor();

    TCalendarConfiguration& configuration_;
    TCommandGuard& guard_;
    TMonthTabBar* tabs_;
    TCalendarGrid* grid_;
    TPageNode* shownNode_ = nullptr;  // the page the grid shows; not owned
    bool keepPage_ = false;
    bool started_ = false;  // the first page has been shown
};

}  // namespace morivo
