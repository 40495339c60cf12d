#pragma once
// The dialog of a series item's own properties: its name, whether it is
// hidden, shown as a day name or counted as a holiday, its colour and the
// base date of its day counts.

#include <QDialog>
#include <functional>
#include <vector>

#include "lib/CalendarDate.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TColorBox;
class TDateField;
class TDocumentManager;
class TSeriesItem;
class TSeriesPreviewList;

class TfrmSeriesItemPropertyEditDialog : public QDialog {
    Q_OBJECT
public:
    TfrmSeriesItemPropertyEditDialog(const TCalendarConfiguration& configuration, TDocumentManager& manager,
                                     TAsker& asker, QWidget* parent = nullptr);

    // The item's values, or those of a new item for none.
    void Load(const TSeriesItem* item);
    void Store(TSeriesItem& item) const;

    // Asked for the item's next dates whenever a control changes; without
    // one (a new item has no conditions yet) no preview is shown.
    void SetPreview(std::function<std::vector<TDate>()> preview);

    // Closes with OK once the base date field holds a date.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshPreview();

    QLineEdit* nameBox_;
    QCheckBox* hiddenCheck_;
    QCheckBox* dayNameCheck_;
    QCheckBox* holidayCheck_;
    QCheckBox* useColorCheck_;
    TColorBox* colorBox_;
    QCheckBox* baseDateCheck_;
    TDateField* baseDatePicker_;
    QPushButton* okButton_;
    TSeriesPreviewList* preview_;
    std::function<std::vector<TDate>()> previewSource_;
};

}  // namespace morivo
