#pragma once
// The dialog of one day condition: which days of the month, weeks, a
// two-week rhythm, a distance to another series item or a day count it
// describes, on which weekdays, how it treats holidays, and the range of
// dates it is limited to.  Load fills the controls, Store writes every
// control into a node; nothing is checked.

#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/CalendarDate.h"
#include "series/HolidayHandlingCaptions.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace morivo {

class TCalendarConfiguration;
class TDayConditionNode;
class TDocumentManager;
class TSeriesItem;
class TSeriesPreviewList;
struct TDayConditionValues;

class TfrmDayConditionPropertyEditDialog : public QDialog {
    Q_OBJECT
public:
    TfrmDayConditionPropertyEditDialog(const TCalendarConfiguration& configuration, TDocumentManager& manager,
                                       QWidget* parent = nullptr);

    // The items a reference may name, in the editor's tree order; none is
    // selected afterwards.
    void SetReferenceChoices(std::vector<std::pair<std::string, TSeriesItem*>> choices);
    // The node's values, or the values of a new condition for none.
    void Load(const TDayConditionNode* node);
    void Store(TDayConditionNode& node) const;

    // Asked for the next dates of the rule whenever a control changes; it
    // tries the values as they stand (through Store on a copy).
    void SetPreview(std::function<std::vector<TDate>()> preview);
    TSeriesPreviewList& Preview() const { return *preview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum TKindRadio { kDayRadio, kWeekRadio, kBiweekRadio, kReferRadio, kDayCountRadio };

    QWidget* BuildDateGroup();
    QWidget* BuildWeekdayRow();
    QWidget* BuildHolidayRow();
    QWidget* BuildRangeRows();
    void ConnectPreviewTriggers();
    void Reset();
    void SelectKindRadio(int kind);
    int SelectedKind() const;
    QComboBox& HolidayBox(THolidayHandlingList list) const;
    // Enables the controls of the chosen kind and shows its holiday list.
    void UpdateKindControls();
    void ShowValues(TDayConditionValues values);
    TDayConditionValues Values() const;
    void RefreshPreview();

    std::vector<TSeriesItem*> referenceItems_;
    std::function<std::vector<TDate>()> previewSource_;
    bool loading_ = false;

    QLineEdit* monthBox_;
    QButtonGroup* kindGroup_;
    QRadioButton* radioDay_;
    QRadioButton* radioWeek_;
    QRadioButton* radioBiweek_;
    QRadioButton* radioDayCount_;
    QRadioButton* radioRefer_;
    QLineEdit* dayBox_;
    QLineEdit* weekBox_;
    QComboBox* weekCountMethodBox_;
    QDateEdit* biweekBaseDate_;
    QDateEdit* dayCountBaseDate_;
    QSpinBox* dayCountBox_;
    QComboBox* dayCountStyle_;
    QListWidget* referListBox_;
    QSpinBox* referDiffBox_;
    QComboBox* referDiffKindBox_;
    std::vector<QCheckBox*> weekdayChecks_;  // Sunday .. Saturday
    QStackedWidget* holidayStack_;
    QComboBox* holidayForDay_;
    QComboBox* holidayForWeek_;
    QComboBox* holidayForRefer_;
    QCheckBox* userDefinedHolidayCheck_;
    QCheckBox* rangeStartCheck_;
    QDateEdit* rangeStart_;
    QCheckBox* rangeEndCheck_;
    QDateEdit* rangeEnd_;
    QCheckBox* disabledCheck_;
    QCheckBox* exclusionCheck_;
    QPushButton* okButton_;
    TSeriesPreviewList* preview_;
    const TCalendarConfiguration& configuration_;
    TDocumentManager& manager_;
};

}  // namespace morivo
