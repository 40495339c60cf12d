#pragma once
// TfrmExportDialog: the schedule of a range of days exported as plain
// text, CSV or tab-separated lines, or as an iCalendar file, to a file or to
// the clipboard.  It stays open for further exports until closed.

#include <QDialog>
#include <string>
#include <vector>

#include "core/document/CoupledDateRange.h"
#include "core/exchange/Export.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace morivo {

class TDateField;
class TDocumentManager;

class TfrmExportDialog : public QDialog {
    Q_OBJECT
public:
    TfrmExportDialog(const TWindowServices& services, QWidget* parent = nullptr);

    // The save dialog for the output file.
    TFileDialogRequest FileDialogRequest() const;

    // Nothing is exported while a date field refuses its text.
    void SaveToFile();
    void CopyToClipboard();

private:
    void BuildForm();
    QWidget* BuildOptions();
    QWidget* BuildRange();
    // Reads the typed dates into the range; false when a field refused.
    bool ReadRange();
    // The pickers, the length box and the difference box follow the range.
    void ShowRange();
    void PickerChanged();
    void LengthTyped(const QString& text);
    void DifferenceTyped(const QString& text);
    // The export of the chosen options as UTF-8 text with CR LF line ends.
    struct TOutput {
        std::string Text;
        int Days = 0;  // days written; none counted for the iCalendar style
    };
    TOutput RunExport() const;
    bool IsICalendarChosen() const;
    // The iCalendar style has no date column: the options of the text
    // forms are greyed out while it is chosen.
    void StyleChosen();
    std::string ChosenDateFormat() const;
    TExportFlags ChosenFlags() const;
    // The main data file or a referenced one.
    bool IsCalendarFileInUse(const std::string& fileName) const;
    // Writes the output to the file; a message for the user when it failed.
    std::string WriteFile(const std::string& fileName, const TOutput& output) const;
    void ShowResult(const QString& where, const TOutput& output);

    TDocumentManager& manager_;
    TAsker& asker_;
    TCoupledDateRange range_;
    bool updating_ = false;  // the range boxes are being set, not typed
    QString startFolder_;

    QComboBox* exportStyle_ = nullptr;
    QCheckBox* exportWithRangeSeriesTodo_ = nullptr;
    QCheckBox* exportWithReferences_ = nullptr;
    QCheckBox* exportEmptyItem_ = nullptr;
    QCheckBox* exportCsvWithDateHead_ = nullptr;
    QCheckBox* exportWithDayName_ = nullptr;
    TDateField* startDatePicker_ = nullptr;
    TDateField* endDatePicker_ = nullptr;
    QSpinBox* daysInputBox_ = nullptr;
    QSpinBox* diffDaysInputBox_ = nullptr;
    QComboBox* outputDateFormat_ = nullptr;
    QLabel* resultLabel_ = nullptr;
};

}  // namespace morivo
