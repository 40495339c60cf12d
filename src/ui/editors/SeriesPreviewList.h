#pragma once
// The dates a series rule would give, as the dialogs show them while the
// user types: one line per date with its weekday.

#include <QListWidget>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TSeriesPreviewList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kDateCount = 10;
    // Ten years ahead at most, so that a rule that never holds costs little.
    static constexpr int kSearchDays = 3660;
    static constexpr const char* kNoDates = "（該当する日はありません）";

    explicit TSeriesPreviewList(QWidget* parent = nullptr);
    void ShowDates(const std::vector<TDate>& dates);
    // The shown lines.
    QStringList Lines() const;
};

// "yyyy/mm/dd (曜)".
QString PreviewDateText(TDate date);

}  // namespace morivo
