#include "ui/grid/CalendarView.h"

#include <QVBoxLayout>

#include "config/CalendarConfiguration.h"
#include "ui/grid/MonthTabBar.h"
#include "ui/grid/PageNavigation.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {

TCalendarView::TCalendarView(TCellRenderer& renderer, TCalendarConfiguration& configuration,
                             TDocumentManager& manager, TCommandGuard& guard, QWidget* parent)
    : QWidget(parent),
      configuration_(configuration),
      guard_(guard),
      tabs_(new TMonthTabBar(guard, this)),
      grid_(new TCalendarGrid(renderer, configuration, manager, guard, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(grid_, 1);
    grid_->SetNavigator(this);
    connect(tabs_, &QTabBar::currentChanged, this, guard_.Slot([this](int index) { ChangeTab(index); }));
}

TCalendarView::~TCalendarView() = default;

void TCalendarView::CreateStartupTabs(TDate today) {
    const TStartupTabs startup = StartupTabs(configuration_, today);
    for (TDate month : startup.Months) tabs_->AddMonth(month);
    tabs_->setCurrentIndex(startup.Current);
}

void TCalendarView::ShowCurrentTab() {
    started_ = true;
    ChangeTab(tabs_->currentIndex());
}

void TCalendarView::ChangeTab(int index) {
    // Until the first show no page is shown, so none remembers a cell.
    if (!started_ || index < 0 || index >= tabs_->count()) return;
    TPageNode& node = tabs_->Node(index);
    // Inserting or closing another tab renumbers the current one.
    if (&node == shownNode_) return;
    RememberCursor();
    shownNode_ = &node;
    grid_->SetPage(node.Month);
    if (configuration_.ZoomRateForEachPage) grid_->SetZoom(configuration_.GetMonthZoom(node.Month));
    emit zoomShown(grid_->Zoom().Rows, grid_->Zoom().Cols);
    grid_->LayoutGrid();
    if (node.HasRememberedCell()) grid_->SetCursor(TGridCell{node.Col, std::min(node.Row, grid_->LastRow())});
    else grid_->SelectDate(TDate::Today(), false, false);
    if (window()->isActiveWindow()) grid_->setFocus();
    grid_->viewport()->update();
}

void TCalendarView::RememberCursor() {
    if (!shownNode_) return;
    shownNode_->Col = grid_->Cursor().Column;
    shownNode_->Row = grid_->Cursor().Row;
}

void TCalendarView::GoToDate(TDate date, bool openEditor, bool focus) {
    if (!IsInCalendarSpan(date)) return;
    const bool stayOnPage = keepPage_ || configuration_.SelectDayWithoutMovePageIfVisible;
    if (stayOnPage && grid_->IsOnPage(date)) {
        grid_->SelectDate(date, openEditor, focus);
        return;
    }
    // Only the final page is to be seen.
    setUpdatesEnabled(false);
    const std::optional<int> existing = tabs_->FindMonth(date);
    const int index = existing ? *existing : tabs_->AddMonth(date);
    tabs_->setCurrentIndex(index);
    ChangeTab(index);
    grid_->SelectDate(date, openEditor, focus);
    setUpdatesEnabled(true);
    grid_->viewport()->update();
}

std::optional<TDate> TCalendarView::AdjacentTabMonth(int step) const {
    const int index = tabs_->currentIndex() + step;
    if (index < 0 || index >= tabs_->count()) return std::nullopt;
    return tabs_->Month(index);
}

void TCalendarView::ApplyZoom(TZoomRate zoom) {
    zoom = ClampZoomRate(zoom);
    if (zoom != grid_->Zoom()) {
        grid_->SetZoom(zoom);
        grid_->LayoutGrid();
    }
    if (configuration_.ZoomRateForEachPage) {
        const TDate month = grid_->DisplayedMonth();
        configuration_.SetMonthZoom(month.Year(), static_cast<int>(month.Month()), zoom);
    }
}

void TCalendarView::SetInitialZoom(TZoomRate zoom) {
    grid_->SetZoom(zoom);
    emit zoomShown(grid_->Zoom().Rows, grid_->Zoom().Cols);
}

std::vector<std::string> TCalendarView::MonthTabTexts() const {
    std::vector<std::string> texts;
    for (TDate month : tabs_->Months()) texts.push_back(DateToText(month));
    return texts;
}

}  // namespace morivo
