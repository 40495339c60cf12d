/*
 * Exports the day memos of a date range as text, CSV, tab-separated text or iCalendar, either to a
 * file or to the clipboard. The range lives in range_ and is shown in four controls: the start and
 * end pickers, a length box and a difference box. An edit in any of them updates range_, and
 * ShowRange then rewrites all four, with updating_ stopping the controls' own signals from feeding
 * back. Both exports read the typed dates, build the text with RunExport from the current choices,
 * and report the result in resultLabel_. Choosing iCalendar disables the options that only the
 * line forms use.
 */
#include "ui/dialogs/ExportDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/references/DocumentReference.h"
#include "core/exchange/IcsExport.h"
#include "lib/AtomicFile.h"
#include "lib/Cp932Codec.h"
#include "lib/SameFile.h"
#include "lib/TextLines.h"
#include "ui/common/DateField.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/DialogControls.h"

namespace morivo {
namespace {

// Shown until the first export replaces it with a result.
constexpr const char* kReadyText = "条件を指定して，上のボタンを押すと出力が実行されます．";

// The date formats offered; the pattern is the text before "(".
constexpr const char* kDateFormats[] = {
    "yyyy/mm/dd (例: 2004/01/01)",
    "yyyy/m/d (例: 2004/1/1)",
    "mm/dd",
    "m/d",
    "yyyy'年'm'月'd'日' (例: 2004年1月1日)",
    "gge'年'm'月'd'日' (元号付き和暦)",
    "m'月'd'日'",
};

// A number box that also takes a typed minus sign (a negative length puts
// the end before the start).
QSpinBox* MakeDaysBox(const char* name, QWidget* parent) {
    // The range is symmetric, so both boxes accept a negative length or difference down to the
    // distance TCoupledDateRange allows.
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-TCoupledDateRange::kMaxDistance, TCoupledDateRange::kMaxDistance);
    box->setKeyboardTracking(true);
    return box;
}

}  // namespace

// The range starts as today to today. The start folder is the current directory when the dialog is
// built, and the file dialog is offered it on each save. ShowRange runs after BuildForm because it
// writes into the controls.
TfrmExportDialog::TfrmExportDialog(const TWindowServices& services, QWidget* parent)
    : QDialog(parent),
      manager_(services.Manager),
      asker_(services.Asker),
      range_(TDate::Today(), TDate::Today()),
      startFolder_(QDir::currentPath()) {
    setObjectName(QStringLiteral("frmExportDialog"));
    setWindowTitle(QStringLiteral("日付メモのエクスポート"));
    BuildForm();
    ShowRange();
}

void TfrmExportDialog::BuildForm() {
    outputDateFormat_ = new QComboBox(this);
    outputDateFormat_->setObjectName(QStringLiteral("OutputDateFormat"));
    // Each entry is added in full, example included; ChosenDateFormat later cuts the pattern back
    // out.
    for (const char* format : kDateFormats) outputDateFormat_->addItem(QString::fromUtf8(format));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("日付の形式"), this));
    formatRow->addWidget(outputDateFormat_, 1);

    resultLabel_ = new QLabel(QString::fromUtf8(kReadyText), this);
    resultLabel_->setObjectName(QStringLiteral("ResultLabel"));
    auto* saveBtn = MakeButton(QStringLiteral("ファイルへ出力(&S) ..."), "btnSaveToFile", this);
    auto* copyBtn = MakeButton(QStringLiteral("クリップボードへコピー(&C)"), "btnCopyToClipboard", this);
    auto* closeBtn = MakeButton(QStringLiteral("閉じる"), "btnClose", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveBtn);
    buttons->addWidget(copyBtn);
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildOptions());
    layout->addWidget(BuildRange());
    layout->addLayout(formatRow);
    layout->addLayout(buttons);
    layout->addWidget(resultLabel_);

    connect(saveBtn, &QPushButton::clicked, this, &TfrmExportDialog::SaveToFile);
    connect(copyBtn, &QPushButton::clicked, this, &TfrmExportDialog::CopyToClipboard);
    // Closing accepts the dialog. Exports happen through the other two buttons, so one dialog can
    // run several exports.
    connect(closeBtn, &QPushButton::clicked, this, &TfrmExportDialog::accept);
}

QWidget* TfrmExportDialog::BuildOptions() {
    auto* group = new QGroupBox(QStringLiteral("出力形式"), this);
    exportStyle_ = new QComboBox(group);
    exportStyle_->setObjectName(QStringLiteral("ExportStyle"));
    // In the order of TExportFormat.
    exportStyle_->addItems({QStringLiteral("テキスト"), QStringLiteral("CSV形式"), QStringLiteral("タブ区切りCSV"),
                            QStringLiteral("iCalendar (.ics)")});
    exportWithRangeSeriesTodo_ =
        MakeCheckBox(QStringLiteral("期間・周期予定，TODO項目を含める"), "ExportWithRangeSeriesTodo", group);
    exportWithReferences_ = MakeCheckBox(QStringLiteral("参照ファイルの内容も含める"), "ExportWithReferences", group);
    exportEmptyItem_ = MakeCheckBox(QStringLiteral("予定のない日も日付だけ出力する"), "ExportEmptyItem", group);
    exportCsvWithDateHead_ =
        MakeCheckBox(QStringLiteral("(CSV・タブ区切り出力用) 各日付データの先頭行だけに日付を付加する"),
                     "ExportCSVWithDateHead", group);
    exportWithDayName_ = MakeCheckBox(QStringLiteral("曜日を出力する"), "ExportWithDayName", group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(exportStyle_);
    for (QCheckBox* box : {exportWithRangeSeriesTodo_, exportWithReferences_, exportEmptyItem_, exportCsvWithDateHead_,
                           exportWithDayName_})
        layout->addWidget(box);
    // StyleChosen runs only on changes. The first entry is a line form, so the controls start
    // enabled, as that form needs.
    connect(exportStyle_, &QComboBox::currentIndexChanged, this, &TfrmExportDialog::StyleChosen);
    return group;
}

QWidget* TfrmExportDialog::BuildRange() {
    auto* group = new QGroupBox(QStringLiteral("出力範囲"), this);
    startDatePicker_ = MakeDatePicker("StartDatePicker", manager_, asker_, group);
    endDatePicker_ = MakeDatePicker("EndDatePicker", manager_, asker_, group);
    daysInputBox_ = MakeDaysBox("DaysInputBox", group);
    diffDaysInputBox_ = MakeDaysBox("DiffDaysInputBox", group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("開始日"), group), 0, 0);
    layout->addWidget(startDatePicker_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("全"), group), 0, 2);
    layout->addWidget(daysInputBox_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("日間"), group), 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("終了日"), group), 1, 0);
    layout->addWidget(endDatePicker_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("から"), group), 1, 2);
    layout->addWidget(diffDaysInputBox_, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("日"), group), 1, 4);

    // Both pickers share one handler, which reads the two dates together.
    connect(startDatePicker_, &TDateField::dateChanged, this, &TfrmExportDialog::PickerChanged);
    connect(endDatePicker_, &TDateField::dateChanged, this, &TfrmExportDialog::PickerChanged);
    // textChanged passes on each piece of typed text. Text that SetLengthText or SetDifferenceText
    // refuses leaves range_ and the other controls as they are.
    connect(daysInputBox_, &QSpinBox::textChanged, this, &TfrmExportDialog::LengthTyped);
    connect(diffDaysInputBox_, &QSpinBox::textChanged, this, &TfrmExportDialog::DifferenceTyped);
    return group;
}

// While updating_ is set, the pickers' and boxes' signals return early. Without it, each setter
// would rewrite range_ from controls that are only half updated.
void TfrmExportDialog::ShowRange() {
    updating_ = true;
    startDatePicker_->setDate(ToQDate(range_.Start()));
    endDatePicker_->setDate(ToQDate(range_.End()));
    daysInputBox_->setValue(range_.Length());
    diffDaysInputBox_->setValue(range_.Difference());
    updating_ = false;
}

// Both dates are taken as they stand; ShowRange then shows the length and difference they give.
void TfrmExportDialog::PickerChanged() {
    if (updating_) return;
    range_.SetStart(FromQDate(startDatePicker_->date()));
    range_.SetEnd(FromQDate(endDatePicker_->date()));
    ShowRange();
}

// Only the end is clamped to the calendar span. ShowRange then shows the length worked out from
// that clamped end, not the typed length.
void TfrmExportDialog::LengthTyped(const QString& text) {
    if (updating_ || !range_.SetLengthText(ToStdString(text))) return;
    range_.SetEnd(std::clamp(range_.End(), MinCalendarDate, MaxCalendarDate));
    ShowRange();
}

void TfrmExportDialog::DifferenceTyped(const QString& text) {
    if (updating_ || !range_.SetDifferenceText(ToStdString(text))) return;
    range_.SetEnd(std::clamp(range_.End(), MinCalendarDate, MaxCalendarDate));
    ShowRange();
}

// Takes the text before "(" and trims it: "yyyy/mm/dd (例: 2004/01/01)" gives "yyyy/mm/dd". For
// "mm/dd" indexOf returns -1, and left(-1) returns the whole string.
std::string TfrmExportDialog::ChosenDateFormat() const {
    const QString entry = outputDateFormat_->currentText();
    return ToStdString(entry.left(entry.indexOf(QLatin1Char('('))).trimmed());
}

// ORs together the flags of the checked boxes, giving 0 when none is checked. A disabled box still
// counts when it is checked.
TExportFlags TfrmExportDialog::ChosenFlags() const {
    const std::pair<const QCheckBox*, TExportFlags> boxes[] = {
        {exportWithReferences_, ExportFlag::References},
        {exportEmptyItem_, ExportFlag::EmptyDays},
        {exportWithRangeSeriesTodo_, ExportFlag::RangeSeriesTodo},
        {exportCsvWithDateHead_, ExportFlag::DateOnFirstRow},
        {exportWithDayName_, ExportFlag::Weekday},
    };
    TExportFlags flags = 0;
    for (const auto& [box, flag] : boxes)
        if (box->isChecked()) flags |= flag;
    return flags;
}

// Relies on the combo entries being in TExportFormat order, so an index can be compared with the
// enum value.
bool TfrmExportDialog::IsICalendarChosen() const {
    return exportStyle_->currentIndex() == static_cast<int>(TExportFormat::ICalendar);
}

// Turns off the date format, empty-day, date-head and weekday controls for iCalendar, because that
// form does not use them.
void TfrmExportDialog::StyleChosen() {
    const bool lineForm = !IsICalendarChosen();
    for (QWidget* control : std::initializer_list<QWidget*>{outputDateFormat_, exportEmptyItem_,
                                                             exportCsvWithDateHead_, exportWithDayName_})
        control->setEnabled(lineForm);
}

// iCalendar yields a day count of 0. The line forms take the count that Export returns. max(0, …)
// treats an index of -1 as the first format.
TfrmExportDialog::TOutput TfrmExportDialog::RunExport() const {
    if (IsICalendarChosen())
        return {ExportICalendar(manager_, ChosenFlags(), range_.Start(), range_.End()), 0};
    const auto format = static_cast<TExportFormat>(std::max(0, exportStyle_->currentIndex()));
    std::vector<std::string> lines;
    const int days = Export(manager_, ChosenDateFormat(), format, lines, ChosenFlags(), range_.Start(), range_.End());
    // Each line ends in CR LF, as in the file, so that the clipboard and
    // the file hold the same text.
    return {JoinLinesCrLf(lines), days};
}

// The filter and default suffix follow the chosen form: "ics" for iCalendar and "txt" otherwise.
TFileDialogRequest TfrmExportDialog::FileDialogRequest() const {
    const QString title = QStringLiteral("出力ファイルの指定");
    if (IsICalendarChosen())
        return {title, QStringLiteral("iCalendar ファイル (*.ics);;すべてのファイル (*)"), QStringLiteral("ics"),
                startFolder_};
    return {title, QStringLiteral("テキストファイル (*.txt *.csv);;すべてのファイル (*)"), QStringLiteral("txt"),
            startFolder_};
}

// A false result from ReadTypedDates stops either export before anything is asked or written.
bool TfrmExportDialog::ReadRange() { return ReadTypedDates({startDatePicker_, endDatePicker_}); }

// The steps run in order: read the range, ask for a file name (none means cancelled), build the
// text and write it. A write error is shown as a message, and the result label keeps its old text.
void TfrmExportDialog::SaveToFile() {
    if (!ReadRange()) return;
    const auto fileName = asker_.ChooseSaveFile(this, FileDialogRequest());
    if (!fileName) return;
    const TOutput output = RunExport();
    const std::string error = WriteFile(ToStdString(*fileName), output);
    if (!error.empty()) {
        asker_.Show(this, TMessageKind::Error, ToQString(error));
        return;
    }
    ShowResult(QStringLiteral("ファイルへ"), output);
}

// Checks the main document's file, its reference list file and every reference's file. When the
// main file name is empty, only the references are compared.
bool TfrmExportDialog::IsCalendarFileInUse(const std::string& fileName) const {
    const std::string& mainFile = manager_.MainDocument().GetFileName();
    if (!mainFile.empty() && (IsSameFile(fileName, mainFile) ||
                              IsSameFile(fileName, TReferenceList::ListFileName(mainFile))))
        return true;
    const TReferenceList& references = manager_.References();
    for (int i = 0; i < references.Count(); ++i)
        if (IsSameFile(fileName, references.At(i).GetFileName())) return true;
    return false;
}

// Returns an empty string on success and a message to show otherwise.
std::string TfrmExportDialog::WriteFile(const std::string& fileName, const TOutput& output) const {
    // Writing the export over a calendar file in use would destroy it.
    if (IsCalendarFileInUse(fileName))
        return "カレンダーファイルとして使用中のファイルには出力できません．";
    try {
        // iCalendar files are UTF-8 by their definition; the text forms keep
        // the encoding of the data files.
        WriteFileAtomically(fileName, IsICalendarChosen() ? output.Text : EncodeCp932(output.Text));
    } catch (const Cp932EncodeException& error) {
        // The message names the character that could not be encoded.
        return "ファイルに保存できない文字「" + error.Character() + "」があるため，出力できませんでした．";
    } catch (const std::system_error& error) {
        // The system's error text follows the file name on a new line.
        return "ファイル \"" + fileName + "\" へ出力できませんでした．\n" + error.what();
    }
    return std::string();
}

// The clipboard gets the text as it is, without the encoding a file would get.
void TfrmExportDialog::CopyToClipboard() {
    if (!ReadRange()) return;
    const TOutput output = RunExport();
    QGuiApplication::clipboard()->setText(ToQString(output.Text));
    ShowResult(QStringLiteral("クリップボードへ"), output);
}

// For example, 31 exported days give "31日分のデータを出力しました．" after the destination. iCalendar shows no
// count because its day count is 0.
void TfrmExportDialog::ShowResult(const QString& where, const TOutput& output) {
    if (IsICalendarChosen()) resultLabel_->setText(where + QStringLiteral("iCalendar 形式で出力しました．"));
    else resultLabel_->setText(where + QString::number(output.Days) + QStringLiteral("日分のデータを出力しました．"));
}

}  // namespace morivo
