#pragma once
// The modal dialog "カレンダーの印刷": the months, the printer and the page
// layout, then printing or the preview.  It keeps its choices in the
// settings and fills a TCalendarPrinter for every print or preview.  The
// main window creates it on first use and keeps it.

#include <QDialog>
#include <QFont>
#include <QPrinter>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "print/CalendarPrinter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TColorBox;
class TDocumentManager;
class TfrmCalendar;
class TMonthSpinBox;

class TfrmCalendarPrint : public QDialog {
    Q_OBJECT
public:
    // Answers the font dialog: the chosen font, or none when cancelled.
    using TFontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)>;

    // None is owned.
    TfrmCalendarPrint(TCalendarConfiguration& configuration, TDocumentManager& manager, TAsker& asker,
                      QWidget* parent);

    // Fills the controls from the settings, sets both range ends to the
    // month of `displayedMonth`, and shows the dialog modally.
    void Open(TDate displayedMonth, const std::string& fileName, std::vector<TPrintTodoEntry> todoEntries);
    // Prepare without showing (Open does this first).
    void Prepare(TDate displayedMonth, const std::string& fileName, std::vector<TPrintTodoEntry> todoEntries);

    // The printer the dialog prints on, kept for the run.
    QPrinter& Printer() { return printer_; }
    // Replaces the font dialog (tests answer it).
    void SetFontChooser(TFontChooser chooser) { chooseFont_ = std::move(chooser); }

protected:
    void done(int result) override;

private:
    void BuildForm();
    QGroupBox* BuildRangeGroup();
    QGroupBox* BuildPrinterGroup();
    QGroupBox* BuildFreeMemoGroup();
    QGroupBox* BuildCaptionGroup();
    QGroupBox* BuildFrameGroup();
    QGroupBox* BuildStyleGroup();
    QGroupBox* BuildPrintFontGroup();

    void LoadFromSettings();
    void StoreChoices();
    void ShowPrinterName();
    void SetPrinterAvailable(bool available);

    void FillFontList();
    void ShowChosenPrintFont();
    void ChoosePrintFont();
    void UsePrintFontToggled(bool checked);
    void ChooseCaptionFont();
    void ShowCaptionFont();
    void StyleChanged();
    void RunPrinterDialog();

    void PrintOrPreview(bool preview);
    // The layout the controls show.
    TPrintChoices Choices() const;
    void FillPrinter(TCalendarPrinter& printer) const;
    // For a PDF without a file name: asks for one; false when cancelled.
    bool EnsureOutputFile();

    TCalendarConfiguration& configuration_;
    TDocumentManager& manager_;
    TAsker& asker_;
    QPrinter printer_{QPrinter::HighResolution};
    TFontChooser chooseFont_;
    std::string fileName_;
    std::vector<TPrintTodoEntry> todoEntries_;
    QFont captionFont_;

    QSpinBox* startYear_ = nullptr;
    TMonthSpinBox* startMonth_ = nullptr;
    QSpinBox* endYear_ = nullptr;
    TMonthSpinBox* endMonth_ = nullptr;
    QComboBox* weeksPerPage_ = nullptr;
    QLabel* printerInfo_ = nullptr;
    QPushButton* printerDialogButton_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QSpinBox* freeMemoRatio_ = nullptr;
    QSpinBox* todoRatio_ = nullptr;
    QCheckBox* freeMemoTwoColumns_ = nullptr;
    QButtonGroup* captionGroup_ = nullptr;
    QLabel* captionFontLabel_ = nullptr;
    QSpinBox* lineWidth_ = nullptr;
    TColorBox* lineColorBox_ = nullptr;
    QRadioButton* styleNormal_ = nullptr;
    QRadioButton* styleTwoPart_ = nullptr;
    QCheckBox* hideOtherMonth_ = nullptr;
    QComboBox* printFontCombo_ = nullptr;
    QLabel* printFontLabel_ = nullptr;
    QCheckBox* usePrintFont_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
};

// Gives the window's print entry its dialog: made on first use and kept as
// the window's child.
void AddPrintDialog(TfrmCalendar& window);

}  // namespace morivo
