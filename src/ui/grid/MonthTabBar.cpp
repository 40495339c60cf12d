#include "ui/grid/MonthTabBar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

#include "ui/grid/PageNavigation.h"
#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {

TMonthTabBar::TMonthTabBar(TCommandGuard& guard, QWidget* parent)
    : QTabBar(parent), guard_(guard), presentYear_(TDate::Today().Year()) {
    setObjectName(QStringLiteral("MonthTab"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setDocumentMode(true);
    // Ctrl+Page Up/Down on the grid switch tabs; Tab reaches the strip for
    // its menu (the menu key closes the current tab from the keyboard).
    setFocusPolicy(Qt::TabFocus);
}

TMonthTabBar::~TMonthTabBar() = default;

int TMonthTabBar::AddMonth(TDate date) {
    const TDate month = MonthStart(date);
    const auto place = std::lower_bound(nodes_.begin(), nodes_.end(), month,
                                        [](const auto& node, TDate value) { return node->Month < value; });
    const int index = static_cast<int>(place - nodes_.begin());
    if (place != nodes_.end() && (*place)->Month == month) return index;
    // The record goes in first: inserting the first tab reports a current change.
    nodes_.insert(place, std::make_unique<TPageNode>(TPageNode{month}));
    insertTab(index, Caption(month));
    return index;
}

std::optional<int> TMonthTabBar::FindMonth(TDate date) const {
    const TDate month = MonthStart(date);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i]->Month == month) return static_cast<int>(i);
    }
    return std::nullopt;
}

TPageNode& TMonthTabBar::Node(int index) const { return *nodes_.at(static_cast<std::size_t>(index)); }

void TMonthTabBar::CloseMonthTab(int index) {
    if (index < 0 || index >= count() || count() <= 1) return;
    if (index == currentIndex()) setCurrentIndex(index == 0 ? 1 : index - 1);
    // The record goes first, so that the current change reported by the
    // removal finds the remaining tabs' records at their new indexes.
    nodes_.erase(nodes_.begin() + index);
    removeTab(index);
}

std::vector<TDate> TMonthTabBar::Months() const {
    std::vector<TDate> months;
    months.reserve(nodes_.size());
    for (const auto& node : nodes_) months.push_back(node->Month);
    return months;
}

void TMonthTabBar::SetPresentYear(int year) {
    presentYear_ = year;
    for (int i = 0; i < count(); ++i) setTabText(i, Caption(Month(i)));
}

void TMonthTabBar::contextMenuEvent(QContextMenuEvent* event) {
    guard_.Run([&] {
        const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
        const int index = byKeyboard ? currentIndex() : tabAt(event->pos());
        const QPoint place = byKeyboard ? mapToGlobal(tabRect(index).center()) : event->globalPos();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("TabPopup"));
        QAction* close = menu.addAction(QStringLiteral("タブを閉じる(&C)"));
        if (menu.exec(place) == close) CloseMonthTab(index);
    });
}

void TMonthTabBar::tabInserted(int index) {
    QTabBar::tabInserted(index);
    updateGeometry();
}

QString TMonthTabBar::Caption(TDate month) const { return ToQString(MonthTabCaption(month, presentYear_)); }

}  // namespace morivo
