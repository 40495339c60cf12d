/*
 * Shows preview dates in a list that takes neither selection nor focus. Each date gets one line of
 * date text followed by its Japanese weekday name.
 */
#include "ui/editors/SeriesPreviewList.h"

#include "ui/common/QtConversions.h"

namespace morivo {

QString PreviewDateText(TDate date) {
    return ToQString(DateToText(date) + " (" + std::string(JapaneseWeekdayName(date.Weekday())) + ")");
}

TSeriesPreviewList::TSeriesPreviewList(QWidget* parent) : QListWidget(parent) {
    setObjectName("PreviewList");
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setToolTip("今日以降でこの条件に該当する日（入力中の値で計算）");
}

void TSeriesPreviewList::ShowDates(const std::vector<TDate>& dates) {
    clear();
    for (TDate date : dates) addItem(PreviewDateText(date));
    // An empty result still shows one placeholder line, so Lines() never returns an empty list
    // after ShowDates.
    if (dates.empty()) addItem(kNoDates);
}

QStringList TSeriesPreviewList::Lines() const {
    QStringList lines;
    for (int i = 0; i < count(); ++i) lines << item(i)->text();
    return lines;
}

}  // namespace morivo
