/*
 * Edits one range item of the main document in a modal dialog. Its date pickers, length box and
 * difference box are kept consistent through a TCoupledDateRange. An edit in any of them updates
 * range_, and ShowRange then writes the others back while coupling_ blocks re-entry. ShowNew or
 * ShowItem fills the form, Run executes it and leaves a result code, and the two ByDialog entry
 * points hand Values to the document manager.
 */
#include "ui/editors/RangeItemEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/RangeItem.h"
#include "ui/common/ColorBox.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/EditorDatePicker.h"

namespace morivo {
namespace {

// The length and difference boxes share the coupled range's largest distance as their bound, in
// both signs.
constexpr int kMaxDays = TCoupledDateRange::kMaxDistance;

// The length box takes any typed number, negative ones included (they put
// the end before the start), while its arrows stay within 1..3660.
class TLengthSpinBox : public QSpinBox {
public:
    TLengthSpinBox() { setRange(-kMaxDays, kMaxDays); }
    // A step from a negative value jumps into 1..kMaxDays. For example, at -5 one up step gives
    // clamp(-4, 1, kMaxDays) = 1.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, 1, kMaxDays)); }

protected:
    // The arrows are greyed at the ends of 1..kMaxDays to match stepBy. At 1 only up is offered,
    // and at a negative value such as -3 only up is offered too.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() > 1) enabled |= StepDownEnabled;
        if (value() < kMaxDays) enabled |= StepUpEnabled;
        return enabled;
    }
};

QCheckBox* NewCheck(const char* name, const char* caption) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

QPushButton* NewButton(const char* name, const char* caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    return row;
}

}  // namespace

// An integer within the limits comes back as the very same text, so PenWidthEdited sees no change
// and keeps what was typed; anything else is replaced by a limit written as text.
std::string ClampedPenWidthText(const std::string& text) {
    const auto value = ParseBoxInteger(text);
    if (!value || *value < kMinRangePenWidth) return std::to_string(kMinRangePenWidth);
    if (*value > kMaxRangePenWidth) return std::to_string(kMaxRangePenWidth);
    return text;
}

// The dialog keeps references taken from the services rather than a copy of the services object.
TfrmRangeItemEditDialog::TfrmRangeItemEditDialog(const TWindowServices& services, QWidget* parent)
    : QDialog(parent),
      manager_(services.Manager),
      configuration_(services.Configuration),
      asker_(services.Asker) {
    setObjectName("frmRangeItemEditDialog");
    BuildForm();
}

void TfrmRangeItemEditDialog::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    startPicker_ = NewEditorDatePicker("StartDatePicker", asker_, configuration_, manager_);
    endPicker_ = NewEditorDatePicker("EndDatePicker", asker_, configuration_, manager_);
    grid->addWidget(new QLabel("期間予定開始日"), row, 0);
    grid->addLayout(Row({startPicker_}), row++, 1);
    grid->addWidget(new QLabel("期間予定終了日"), row, 0);
    grid->addLayout(Row({endPicker_}), row++, 1);
    // The difference box is a plain spin box, so its arrows run over the whole signed range,
    // unlike the length box.
    daysBox_ = new TLengthSpinBox;
    daysBox_->setObjectName("DaysInputBox");
    diffDaysBox_ = new QSpinBox;
    diffDaysBox_->setObjectName("DiffDaysInputBox");
    diffDaysBox_->setRange(-kMaxDays, kMaxDays);
    grid->addLayout(Row({new QLabel("全"), daysBox_, new QLabel("日間"), new QLabel("から"), diffDaysBox_,
                         new QLabel("日")}),
                    row++, 1);

    titleBox_ = new QLineEdit;
    titleBox_->setObjectName("TextInputBox");
    grid->addWidget(new QLabel("表示文字列"), row, 0);
    grid->addWidget(titleBox_, row++, 1);
    lineColorBox_ = new TColorBox;
    lineColorBox_->setObjectName("LineColorBox");
    grid->addWidget(new QLabel("範囲表示色"), row, 0);
    grid->addLayout(Row({lineColorBox_}), row++, 1);
    textColorBox_ = new TColorBox;
    textColorBox_->setObjectName("TextColorBox");
    dayTextColorCheck_ = NewCheck("IsDayTextColorCheck", "標準設定を使用");
    grid->addWidget(new QLabel("文字列表示色"), row, 0);
    grid->addLayout(Row({textColorBox_, dayTextColorCheck_}), row++, 1);

    penWidthEdit_ = new QLineEdit;
    penWidthEdit_->setObjectName("PenWidthEdit");
    // At most two characters can be typed; PenWidthEdited narrows the value further after each
    // edit.
    penWidthEdit_->setMaxLength(2);
    penWidthEdit_->setFixedWidth(40);
    // The arrows are separate tool buttons beside the line edit, not a spin box; StepPenWidth
    // handles their clicks.
    auto* upDown = new QWidget;
    upDown->setObjectName("UpDown1");
    auto* upDownLayout = new QVBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    auto* up = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton;
    down->setArrowType(Qt::DownArrow);
    upDownLayout->addWidget(up);
    upDownLayout->addWidget(down);
    grid->addWidget(new QLabel("線の幅"), row, 0);
    grid->addLayout(Row({penWidthEdit_, upDown}), row++, 1);
    penStyleBox_ = new QComboBox;
    penStyleBox_->setObjectName("PenStyleBox");
    // The index of each entry is the pen style code: ShowItem selects by GetPenStyleCode and
    // Values stores the index, and the arrow box below works the same way.
    penStyleBox_->addItems({"実線", "点線", "破線", "一点鎖線", "二点鎖線"});
    grid->addWidget(new QLabel("線の種類"), row, 0);
    grid->addLayout(Row({penStyleBox_}), row++, 1);
    arrowTypeBox_ = new QComboBox;
    arrowTypeBox_->setObjectName("ArrowTypeBox");
    arrowTypeBox_->addItems({"←→ （両方あり）", "←－ （左のみ）", "－→ （右のみ）", "－－ （両方なし）"});
    grid->addWidget(new QLabel("左右端の矢印"), row, 0);
    grid->addLayout(Row({arrowTypeBox_}), row++, 1);
    skipSaturdayCheck_ = NewCheck("SkipSaturdayCheck", "土曜日");
    skipSundayCheck_ = NewCheck("SkipSundayCheck", "日曜日");
    skipHolidayCheck_ = NewCheck("SkipHolidayCheck", "祝日");
    grid->addWidget(new QLabel("表示を飛ばす曜日"), row, 0);
    grid->addLayout(Row({skipSaturdayCheck_, skipSundayCheck_, skipHolidayCheck_}), row++, 1);

    okButton_ = NewButton("OKBtn", "確定");
    okButton_->setDefault(true);
    QPushButton* cancel = NewButton("CancelBtn", "キャンセル");
    deleteButton_ = NewButton("DeleteBtn", "削除");
    dupButton_ = NewButton("DupBtn", "複製");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton_);
    buttons->addWidget(dupButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(startPicker_, &TDateField::dateChanged, this, &TfrmRangeItemEditDialog::DatesChanged);
    connect(endPicker_, &TDateField::dateChanged, this, &TfrmRangeItemEditDialog::DatesChanged);
    // A spin box's valueChanged also fires while typing, so each keystroke that forms a new number
    // recomputes the range.
    connect(daysBox_, &QSpinBox::valueChanged, this, &TfrmRangeItemEditDialog::LengthTyped);
    connect(diffDaysBox_, &QSpinBox::valueChanged, this, &TfrmRangeItemEditDialog::DifferenceTyped);
    // textEdited is not raised by setText, so the clamping in PenWidthEdited does not re-enter
    // itself, and the texts set by ShowNew and ShowItem are not clamped here.
    connect(penWidthEdit_, &QLineEdit::textEdited, this, &TfrmRangeItemEditDialog::PenWidthEdited);
    connect(up, &QToolButton::clicked, this, [this] { StepPenWidth(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepPenWidth(-1); });
    connect(dayTextColorCheck_, &QCheckBox::toggled, textColorBox_, &QWidget::setDisabled);
    // An empty title disables OK. ShowNew and ShowItem also set the enabled state themselves,
    // because clearing an already empty box emits no textChanged.
    connect(titleBox_, &QLineEdit::textChanged, this, &TfrmRangeItemEditDialog::TitleChanged);
    connect(okButton_, &QPushButton::clicked, this, &TfrmRangeItemEditDialog::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton_, &QPushButton::clicked, this, &TfrmRangeItemEditDialog::DeleteClicked);
    connect(dupButton_, &QPushButton::clicked, this, &TfrmRangeItemEditDialog::DuplicateClicked);
}

// ---- the date boxes ----

void TfrmRangeItemEditDialog::DatesChanged() {
    // Ignores the signals raised while ShowRange or the Show methods set the boxes.
    if (coupling_) return;
    range_.SetStart(FromQDate(startPicker_->date()));
    range_.SetEnd(FromQDate(endPicker_->date()));
    ShowRange();
}

void TfrmRangeItemEditDialog::LengthTyped(int length) {
    if (coupling_) return;
    // ShowRange then shows the range's end, length and difference. The start picker is never
    // rewritten on this path, so the start stays as typed.
    range_.SetLength(length);
    ShowRange();
}

void TfrmRangeItemEditDialog::DifferenceTyped(int difference) {
    if (coupling_) return;
    range_.SetDifference(difference);
    ShowRange();
}

void TfrmRangeItemEditDialog::ShowRange() {
    // coupling_ stays set across all three writes, since each write may emit a change signal that
    // would otherwise run a handler on half-updated boxes.
    coupling_ = true;
    endPicker_->setDate(ToQDate(range_.End()));
    daysBox_->setValue(range_.Length());
    diffDaysBox_->setValue(range_.Difference());
    coupling_ = false;
}

// ---- the other controls ----

void TfrmRangeItemEditDialog::PenWidthEdited(const QString& text) {
    // The text is replaced only when clamping changed it, for example a width above the maximum
    // becomes the maximum; typing within the limits is left as it is.
    const QString clamped = ToQString(ClampedPenWidthText(ToStdString(text)));
    if (clamped != text) penWidthEdit_->setText(clamped);
}

void TfrmRangeItemEditDialog::StepPenWidth(int step) {
    // The current text is clamped first, so an empty or non-numeric box steps from the minimum
    // width: an up step on empty text gives the minimum plus one.
    const int width = std::stoi(ClampedPenWidthText(ToStdString(penWidthEdit_->text())));
    penWidthEdit_->setText(QString::number(std::clamp(width + step, kMinRangePenWidth, kMaxRangePenWidth)));
}

void TfrmRangeItemEditDialog::TitleChanged(const QString& text) { okButton_->setEnabled(!text.isEmpty()); }

void TfrmRangeItemEditDialog::OkClicked() {
    // If reading the pickers' typed dates fails, the dialog stays open.
    if (!ReadTypedDates({startPicker_, endPicker_})) return;
    // Dates outside the span this software handles bring up the message and keep the dialog open,
    // with no result set.
    if (!TCoupledDateRange(FromQDate(startPicker_->date()), FromQDate(endPicker_->date())).IsAcceptable()) {
        asker_.Show(this, TMessageKind::Information, kOutOfSpanMessage);
        return;
    }
    resultCode_ = kAccepted;
    accept();
}

void TfrmRangeItemEditDialog::DeleteClicked() {
    // Only an OK answer closes the dialog, with kDeleteRequested; the caller carries out the
    // deletion.
    if (asker_.Ask(this, "この予定を削除します．よろしいですか？", TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    resultCode_ = kDeleteRequested;
    accept();
}

void TfrmRangeItemEditDialog::DuplicateClicked() {
    // Duplicating only switches the dialog to adding a copy: on OK the values are saved as a new
    // item and the original stays unchanged.
    deleteButton_->hide();
    dupButton_->hide();
    duplicated_ = true;
    setWindowTitle("複製された期間予定の追加");
}

// ---- showing ----

void TfrmRangeItemEditDialog::ShowNew(TDate date) {
    setWindowTitle("期間予定の追加");
    deleteButton_->hide();
    dupButton_->hide();
    titleBox_->clear();
    // With coupling_ set, neither setDate triggers DatesChanged on a half-set pair; the explicit
    // call then computes the range from both dates.
    coupling_ = true;
    startPicker_->setDate(ToQDate(date));
    endPicker_->setDate(ToQDate(date));
    coupling_ = false;
    DatesChanged();
    lineColorBox_->SetColor(clBlack);
    textColorBox_->SetColor(clBlack);
    dayTextColorCheck_->setChecked(true);
    textColorBox_->setEnabled(false);
    penStyleBox_->setCurrentIndex(0);
    penWidthEdit_->setText("1");
    arrowTypeBox_->setCurrentIndex(0);
    for (QCheckBox* check : {skipSaturdayCheck_, skipSundayCheck_, skipHolidayCheck_}) check->setChecked(false);
    okButton_->setEnabled(false);
}

void TfrmRangeItemEditDialog::ShowItem(const TRangeItem& item) {
    setWindowTitle("期間予定の編集");
    deleteButton_->show();
    dupButton_->show();
    titleBox_->setText(ToQString(item.Title));
    coupling_ = true;
    startPicker_->setDate(ToQDate(item.StartDate));
    endPicker_->setDate(ToQDate(item.EndDate));
    coupling_ = false;
    DatesChanged();
    lineColorBox_->SetColor(item.LineColor);
    textColorBox_->SetColor(item.TextColor);
    dayTextColorCheck_->setChecked(item.IsDayTextColor);
    textColorBox_->setEnabled(!item.IsDayTextColor);
    penWidthEdit_->setText(QString::number(item.PenWidth));
    penStyleBox_->setCurrentIndex(item.GetPenStyleCode());
    // An arrow type outside the box's entries, such as -1 or 4, shows as the first entry.
    const bool knownArrow = item.ArrowType >= 0 && item.ArrowType < arrowTypeBox_->count();
    arrowTypeBox_->setCurrentIndex(knownArrow ? item.ArrowType : 0);
    // The skip checks use weekday number 7 for Saturday and 1 for Sunday; Values writes the same
    // numbers through SkipWeekdayBit.
    skipSaturdayCheck_->setChecked(item.IsSkipWeekday(7));
    skipSundayCheck_->setChecked(item.IsSkipWeekday(1));
    skipHolidayCheck_->setChecked(item.IsSkipHoliday());
    okButton_->setEnabled(!item.Title.empty());
}

int TfrmRangeItemEditDialog::Run() {
    // The code is reset before exec, so closing by Cancel, Escape or the window's close button
    // leaves kCancelled.
    resultCode_ = kCancelled;
    // duplicated_ is cleared on each run, so a copy made in one run does not turn the next OK into
    // an add.
    duplicated_ = false;
    startPicker_->setFocus();
    exec();
    return resultCode_;
}

TRangeItemValues TfrmRangeItemEditDialog::Values() const {
    const TCoupledDateRange range(FromQDate(startPicker_->date()), FromQDate(endPicker_->date()));
    TRangeItemValues values;
    values.Title = ToStdString(titleBox_->text());
    values.StartDate = range.Earlier();
    values.EndDate = range.Later();
    values.LineColor = lineColorBox_->Color();
    values.TextColor = textColorBox_->Color();
    values.IsDayTextColor = dayTextColorCheck_->isChecked();
    // The width is clamped again here, because ShowItem sets the text without going through
    // PenWidthEdited.
    values.PenWidth = std::stoi(ClampedPenWidthText(ToStdString(penWidthEdit_->text())));
    values.PenStyleCode = penStyleBox_->currentIndex();
    // SkipDays is a bit set: Saturday, Sunday and holidays each add their own bit when checked,
    // and 0 when unchecked.
    values.SkipDays = (skipSaturdayCheck_->isChecked() ? SkipWeekdayBit(7) : 0) |
                      (skipSundayCheck_->isChecked() ? SkipWeekdayBit(1) : 0) |
                      (skipHolidayCheck_->isChecked() ? kSkipHolidayBit : 0);
    values.ArrowType = arrowTypeBox_->currentIndex();
    return values;
}

int TfrmRangeItemEditDialog::CreateRangeItemByDialog(TDate date) {
    ShowNew(date);
    const int result = Run();
    if (result == kAccepted) {
        manager_.NewRangeItem(Values());
        manager_.MainDocument().SetModified(true);
    }
    return result;
}

int TfrmRangeItemEditDialog::EditRangeItemByDialog(const TRangeItem& item) {
    // Items of referenced files are never offered for editing; one that
    // reaches here anyway is left alone.
    if (!manager_.IsMainFileName(item.OwnerFileName)) return kCancelled;
    ShowItem(item);
    const int result = Run();
    // After a delete request the manager removes the item. After OK it either adds a new item
    // (following Duplicate) or updates the original with the form's values.
    if (result == kDeleteRequested) {
        manager_.DeleteRangeItem(item);
    } else if (result == kAccepted) {
        if (duplicated_) manager_.NewRangeItem(Values());
        else manager_.UpdateRangeItem(item, Values());
        manager_.MainDocument().SetModified(true);
    }
    return result;
}

}  // namespace morivo
