#pragma once
// The dialog of one range item of the main document: its period (two date
// boxes coupled with a length and a difference box), title, colours, line
// width and style, arrow heads and skipped days.  It never touches the
// document's lists itself: the document manager adds, changes and deletes
// the item with the values the dialog gives.

#include <QDialog>
#include <string>

#include "core/document/CoupledDateRange.h"
#include "ui/common/DateField.h"
#include "ui/common/WindowServices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TColorBox;
class TDocumentManager;
class TRangeItem;
struct TRangeItemValues;

class TfrmRangeItemEditDialog : public QDialog {
    Q_OBJECT
public:
    enum TResult { kAccepted = 0, kCancelled = 1, kDeleteRequested = 2 };
    static constexpr const char* kOutOfSpanMessage = morivo::kOutOfSpanMessage;

    TfrmRangeItemEditDialog(const TWindowServices& services, QWidget* parent = nullptr);

    // A new item starting and ending on the date; the result code.
    int CreateRangeItemByDialog(TDate date);
    // Changes, duplicates or deletes a range item of the main document;
    // an item of a referenced file is refused (cancelled) untouched.
    int EditRangeItemByDialog(const TRangeItem& item);

    int ResultCode() const { return resultCode_; }

private:
    void BuildForm();
    void ShowNew(TDate date);
    void ShowItem(const TRangeItem& item);
    int Run();
    TRangeItemValues Values() const;

    void DatesChanged();
    void LengthTyped(int length);
    void DifferenceTyped(int difference);
    void ShowRange();
    void PenWidthEdited(const QString& text);
    void StepPenWidth(int step);
    void TitleChanged(const QString& text);
    void OkClicked();
    void DeleteClicked();
    void DuplicateClicked();

    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    TAsker& asker_;
    int resultCode_ = kCancelled;
    bool duplicated_ = false;
    bool coupling_ = false;  // the date boxes are being updated from each other
    TCoupledDateRange range_;

    TDateField* startPicker_;
    TDateField* endPicker_;
    QSpinBox* daysBox_;
    QSpinBox* diffDaysBox_;
    QLineEdit* titleBox_;
    TColorBox* lineColorBox_;
    TColorBox* textColorBox_;
    QCheckBox* dayTextColorCheck_;
    QLineEdit* penWidthEdit_;
    QComboBox* penStyleBox_;
    QComboBox* arrowTypeBox_;
    QCheckBox* skipSaturdayCheck_;
    QCheckBox* skipSundayCheck_;
    QCheckBox* skipHolidayCheck_;
    QPushButton* okButton_;
    QPushButton* deleteButton_;
    QPushButton* dupButton_;
};

// The line width as the box shows it after typing: below 1 "1", above 5 "5",
// text that is not an integer "1", anything else as typed.
std::string ClampedPenWidthText(const std::string& text);

}  // namespace morivo
