/*
 * Provides a dialog that edits the values of one day condition of a series item. The constructor
 * builds the groups of controls and wires the kind radios and the counting style to
 * UpdateKindControls. It also connects every control to RefreshPreview, which asks the callback
 * given by SetPreview for the dates to list. A caller gives the reference choices first, since
 * Load looks the node's referenced item up among them. It then calls Load with the node, or null
 * for a new one, runs the dialog, and writes the result back with Store. The loading_ flag keeps
 * the preview from being rebuilt for each control that Load sets.
 */
#include "ui/editors/DayConditionPropertyEditDialog.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "series/DayConditionNode.h"
#include "series/SeriesItem.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/EditorDatePicker.h"
#include "ui/editors/EditorDialogButtons.h"
#include "ui/editors/SeriesPreviewList.h"

namespace morivo {
namespace {

// Row indexes of referDiffKindBox_, in the order its entries are added in BuildDateGroup.
constexpr int kAfterIndex = 0;   // "後"
constexpr int kBeforeIndex = 1;  // "前"

// N comes from the caption array, so any fixed-size list of holiday handling captions can fill a
// box.
template <std::size_t N>
QComboBox* NewCaptionBox(const char* name, const std::array<std::string_view, N>& captions) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (auto caption : captions) box->addItem(ToQString(caption));
    return box;
}

QComboBox* NewListBox(const char* name, const QStringList& entries) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

QLineEdit* NewExpressionBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // Expressions are typed directly, with no input method composition in these boxes.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

QCheckBox* NewCheck(const char* name, const QString& caption) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

QRadioButton* NewRadio(const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(name);
    return radio;
}

QSpinBox* NewSpin(const char* name, int minimum, int maximum) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    return spin;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    // The trailing stretch keeps the row's widgets packed to the left.
    row->addStretch();
    return row;
}

// Both dates follow the current year at the moment Reset runs.
TDate FirstOfThisYear() { return TDate::FromYmd(TDate::Today().Year(), 1, 1); }
TDate LastOfThisYear() { return TDate::FromYmd(TDate::Today().Year(), 12, 31); }

}  // namespace

TfrmDayConditionPropertyEditDialog::TfrmDayConditionPropertyEditDialog(const TCalendarConfiguration& configuration,
                                                                       TDocumentManager& manager, QWidget* parent)
    : QDialog(parent), configuration_(configuration), manager_(manager) {
    setObjectName("frmDayConditionPropertyEditDialog");
    setWindowTitle("条件の編集");
    auto* layout = new QVBoxLayout(this);

    monthBox_ = NewExpressionBox("MonthBox");
    layout->addLayout(Row({new QLabel("月"), monthBox_}));
    auto* help = new QLabel(QStringLiteral("\"-2,4,6-8\" 形式．\"z\" は単体で月末日・週，未記入なら無条件．"));
    help->setObjectName("ExpressionHelp");
    layout->addWidget(help);
    layout->addWidget(BuildDateGroup());
    layout->addWidget(BuildWeekdayRow());
    layout->addWidget(BuildHolidayRow());
    layout->addWidget(BuildRangeRows());
    disabledCheck_ = NewCheck("ConditionDisabled", "この条件を無効にする");
    exclusionCheck_ = NewCheck("ExclusionCheck", "この条件を「除外条件」にする");
    layout->addWidget(disabledCheck_);
    layout->addLayout(Row({exclusionCheck_, new QLabel("（条件にマッチした日付は周期予定から除外される）")}));

    layout->addWidget(new QLabel("この条件で予定が表示される日（今日以降）"));
    preview_ = new TSeriesPreviewList;
    preview_->setMaximumHeight(120);
    layout->addWidget(preview_);

    // The OK button is kept so Load can switch its caption between adding and updating.
    okButton_ = AddEditorDialogButtons(*this, *layout);

    // Connected after the build functions, because kindGroup_ and dayCountStyle_ only exist once
    // BuildDateGroup has run.
    connect(kindGroup_, &QButtonGroup::idClicked, this, &TfrmDayConditionPropertyEditDialog::UpdateKindControls);
    connect(dayCountStyle_, &QComboBox::currentIndexChanged, this,
            &TfrmDayConditionPropertyEditDialog::UpdateKindControls);
    ConnectPreviewTriggers();
    // Reset runs last and shows the values of a new condition. With no preview source yet,
    // RefreshPreview hides the list.
    Reset();
}

QWidget* TfrmDayConditionPropertyEditDialog::BuildDateGroup() {
    auto* group = new QGroupBox("日付の指定");
    auto* grid = new QGridLayout(group);
    // A QButtonGroup is not a widget, so it is parented to the dialog to be owned by it.
    kindGroup_ = new QButtonGroup(this);

    radioDay_ = NewRadio("RadioDayCondition", "日");
    dayBox_ = NewExpressionBox("DayBox");
    grid->addWidget(radioDay_, 0, 0);
    grid->addLayout(Row({dayBox_}), 0, 1);

    radioWeek_ = NewRadio("RadioWeekCondition", "週");
    weekBox_ = NewExpressionBox("WeekBox");
    weekCountMethodBox_ = NewListBox("WeekCountMethodBox", {"指定曜日が何度目かで数える",
                                                            "４日以上ある週を第一週とする（ISO8601準拠）"});
    grid->addWidget(radioWeek_, 1, 0);
    grid->addLayout(Row({weekBox_, weekCountMethodBox_}), 1, 1);

    radioBiweek_ = NewRadio("RadioBiweekCondition", "隔週");
    biweekBaseDate_ = NewEditorDatePicker("BiweekBaseDate", configuration_, manager_);
    grid->addWidget(radioBiweek_, 2, 0);
    grid->addLayout(Row({new QLabel("基準日"), biweekBaseDate_, new QLabel("から1, 3, 5, ...週目")}), 2, 1);

    radioDayCount_ = NewRadio("RadioDayCountCondition", "一定日数間隔");
    dayCountBaseDate_ = NewEditorDatePicker("DayCountBaseDate", configuration_, manager_);
    // The spin range comes from the value limits, so the control cannot hold a count outside them.
    dayCountBox_ =
        NewSpin("DayCountBox", TDayConditionValues::kMinDayCount, TDayConditionValues::kMaxDayCount);
    dayCountStyle_ = NewListBox("DayCountStyle", {"指定の曜日だけを数える", "すべての日を数えて指定の曜日にだけ表示"});
    grid->addWidget(radioDayCount_, 3, 0);
    grid->addLayout(Row({new QLabel("基準日"), dayCountBaseDate_, new QLabel("から"), dayCountBox_,
                         new QLabel("日に１日")}),
                    3, 1);
    // The counting style sits alone on row 4, under the day count row it belongs to.
    grid->addLayout(Row({dayCountStyle_}), 4, 1);

    radioRefer_ = NewRadio("RadioOtherSeriesRef", "選択した予定");
    referListBox_ = new QListWidget;
    referListBox_->setObjectName("OtherSeriesRefListBox");
    referListBox_->setMaximumHeight(90);
    // The spin only holds the distance, zero or more; its sign comes from referDiffKindBox_.
    referDiffBox_ = NewSpin("OtherSeriesRefDiffBox", 0, TDayConditionValues::kMaxReferDistance);
    referDiffKindBox_ = NewListBox("OtherSeriesRefDiffKindBox", {"後", "前"});
    // Aligned to the top, because the list beside it is taller than the radio.
    grid->addWidget(radioRefer_, 5, 0, Qt::AlignTop);
    grid->addWidget(referListBox_, 5, 1);
    grid->addLayout(Row({new QLabel("から"), referDiffBox_, new QLabel("日"), referDiffKindBox_}), 6, 1);

    // Button ids are the kind values, so checkedId gives the kind and SelectKindRadio finds its
    // radio by that value.
    kindGroup_->addButton(radioDay_, static_cast<int>(TDayConditionKind::DayOfMonth));
    kindGroup_->addButton(radioWeek_, static_cast<int>(TDayConditionKind::WeekOfMonth));
    kindGroup_->addButton(radioBiweek_, static_cast<int>(TDayConditionKind::Biweekly));
    kindGroup_->addButton(radioRefer_, static_cast<int>(TDayConditionKind::Reference));
    kindGroup_->addButton(radioDayCount_, static_cast<int>(TDayConditionKind::DayCount));
    return group;
}

QWidget* TfrmDayConditionPropertyEditDialog::BuildWeekdayRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("曜日"));
    static constexpr const char* kNames[] = {"SundayCheck",   "MondayCheck", "TuesdayCheck", "WednesdayCheck",
                                             "ThursdayCheck", "FridayCheck", "SaturdayCheck"};
    // weekdayChecks_[day - 1] is the check for day number day; ShowValues and Values index it the
    // same way.
    for (int day = 1; day <= 7; ++day) {
        weekdayChecks_.push_back(NewCheck(kNames[day - 1], ToQString(JapaneseWeekdayName(WeekdayOfNumber(day)))));
        layout->addWidget(weekdayChecks_.back());
    }
    layout->addWidget(new QLabel("曜日未記入＝条件なし"));
    layout->addStretch();
    return row;
}

QWidget* TfrmDayConditionPropertyEditDialog::BuildHolidayRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    holidayForDay_ = NewCaptionBox("HolidayHandlingForDay", HolidayHandlingForDay);
    holidayForWeek_ = NewCaptionBox("HolidayHandlingForWeek", HolidayHandlingForWeek);
    holidayForRefer_ = NewCaptionBox("HolidayHandlingForRefer", HolidayHandlingForRefer);
    // One place for the three lists: only the list of the chosen kind shows.
    holidayStack_ = new QStackedWidget;
    holidayStack_->setObjectName("HolidayHandlingPlace");
    // Each list is inserted under its enum value. UpdateKindControls selects the shown page by
    // widget, not by index.
    holidayStack_->insertWidget(static_cast<int>(THolidayHandlingList::Day), holidayForDay_);
    holidayStack_->insertWidget(static_cast<int>(THolidayHandlingList::Week), holidayForWeek_);
    holidayStack_->insertWidget(static_cast<int>(THolidayHandlingList::Refer), holidayForRefer_);
    userDefinedHolidayCheck_ = NewCheck("UserDefinedHolidayCheck", "ユーザー定義の祝日を含める");
    layout->addWidget(new QLabel("曜日の扱い"));
    layout->addWidget(holidayStack_);
    layout->addWidget(userDefinedHolidayCheck_);
    layout->addStretch();
    return row;
}

QWidget* TfrmDayConditionPropertyEditDialog::BuildRangeRows() {
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    rangeStartCheck_ = NewCheck("ConstrainedByRangeStart", "開始日");
    rangeStart_ = NewEditorDatePicker("RangeStart", configuration_, manager_);
    rangeEndCheck_ = NewCheck("ConstrainedByRangeEnd", "終了日");
    rangeEnd_ = NewEditorDatePicker("RangeEnd", configuration_, manager_);
    layout->addLayout(Row({rangeStartCheck_, rangeStart_, new QLabel("から")}));
    layout->addLayout(Row({rangeEndCheck_, rangeEnd_, new QLabel("まで")}));
    return rows;
}

void TfrmDayConditionPropertyEditDialog::ConnectPreviewTriggers() {
    // One handler serves every control, so any change to what the condition matches rebuilds the
    // preview.
    const auto refresh = [this] { RefreshPreview(); };
    for (QLineEdit* box : {monthBox_, dayBox_, weekBox_}) connect(box, &QLineEdit::textChanged, this, refresh);
    for (QComboBox* box : {weekCountMethodBox_, dayCountStyle_, referDiffKindBox_, holidayForDay_, holidayForWeek_,
                           holidayForRefer_})
        connect(box, &QComboBox::currentIndexChanged, this, refresh);
    for (QDateEdit* picker : {biweekBaseDate_, dayCountBaseDate_, rangeStart_, rangeEnd_})
        connect(picker, &QDateEdit::dateChanged, this, refresh);
    for (QSpinBox* spin : {dayCountBox_, referDiffBox_}) connect(spin, &QSpinBox::valueChanged, this, refresh);
    for (QCheckBox* check : weekdayChecks_) connect(check, &QCheckBox::toggled, this, refresh);
    for (QCheckBox* check : {userDefinedHolidayCheck_, rangeStartCheck_, rangeEndCheck_, disabledCheck_, exclusionCheck_})
        connect(check, &QCheckBox::toggled, this, refresh);
    connect(kindGroup_, &QButtonGroup::idToggled, this, refresh);
    connect(referListBox_, &QListWidget::currentRowChanged, this, refresh);
}

void TfrmDayConditionPropertyEditDialog::SetReferenceChoices(std::vector<std::pair<std::string, TSeriesItem*>> choices) {
    referListBox_->clear();
    referenceItems_.clear();
    // referenceItems_ runs parallel to the list rows: row i refers to referenceItems_[i].
    for (auto& [name, item] : choices) {
        referListBox_->addItem(ToQString(name));
        referenceItems_.push_back(item);
    }
    // No row is chosen until ShowValues finds the loaded item.
    referListBox_->setCurrentRow(-1);
}

void TfrmDayConditionPropertyEditDialog::SetPreview(std::function<std::vector<TDate>()> preview) {
    // An empty function hides the preview list instead of filling it.
    previewSource_ = std::move(preview);
    RefreshPreview();
}

void TfrmDayConditionPropertyEditDialog::RefreshPreview() {
    // During Load each control change would rebuild the preview; Load refreshes once at its end
    // through UpdateKindControls.
    if (loading_) return;
    preview_->setVisible(static_cast<bool>(previewSource_));
    if (previewSource_) preview_->ShowDates(previewSource_());
}

// The values of a new condition.  The counting style stays as chosen last.
void TfrmDayConditionPropertyEditDialog::Reset() {
    monthBox_->clear();
    dayBox_->clear();
    weekBox_->clear();
    weekCountMethodBox_->setCurrentIndex(0);
    biweekBaseDate_->setDate(ToQDate(TDate::Today()));
    dayCountBaseDate_->setDate(ToQDate(TDate::Today()));
    // A new condition counts every second day.
    dayCountBox_->setValue(2);
    dayCountStyle_->setCurrentIndex(0);
    referListBox_->setCurrentRow(-1);
    referDiffBox_->setValue(1);
    referDiffKindBox_->setCurrentIndex(kAfterIndex);
    for (QCheckBox* check : weekdayChecks_) check->setChecked(false);
    holidayForDay_->setCurrentIndex(0);
    holidayForWeek_->setCurrentIndex(0);
    // The reference list is only set when it has no current entry, so an earlier choice stays;
    // ShowValues resets all three lists anyway.
    if (holidayForRefer_->currentIndex() < 0) holidayForRefer_->setCurrentIndex(0);
    userDefinedHolidayCheck_->setChecked(false);
    rangeStartCheck_->setChecked(false);
    rangeStart_->setDate(ToQDate(FirstOfThisYear()));
    rangeEndCheck_->setChecked(false);
    rangeEnd_->setDate(ToQDate(LastOfThisYear()));
    disabledCheck_->setChecked(false);
    exclusionCheck_->setChecked(false);
    // Checking the radio also updates which controls are enabled and which holiday list shows.
    SelectKindRadio(static_cast<int>(TDayConditionKind::DayOfMonth));
}

// A null node prepares a new condition: the reset values and the add caption.
void TfrmDayConditionPropertyEditDialog::Load(const TDayConditionNode* node) {
    loading_ = true;
    Reset();
    okButton_->setText(node ? kUpdateCaption : kAddCaption);
    if (node) {
        disabledCheck_->setChecked(node->Disabled());
        ShowValues(node->Values());
    }
    loading_ = false;
    // With loading_ cleared, this enables the controls of the loaded kind and refreshes the
    // preview once.
    UpdateKindControls();
}

// The controls offer only values within the limits; the fields of the other
// kinds keep their reset values.
void TfrmDayConditionPropertyEditDialog::ShowValues(TDayConditionValues values) {
    // The values are a copy, so normalising them leaves the node untouched.
    values.Normalize();
    monthBox_->setText(ToQString(values.Month.Text()));
    // Only the fields of the loaded kind are filled; the others keep the values Reset gave them.
    switch (static_cast<TDayConditionKind>(values.Kind)) {
        case TDayConditionKind::DayOfMonth: dayBox_->setText(ToQString(values.Day.Text())); break;
        case TDayConditionKind::WeekOfMonth:
            weekCountMethodBox_->setCurrentIndex(values.Week.CountMethod());
            weekBox_->setText(ToQString(values.Week.Text()));
            break;
        case TDayConditionKind::Biweekly: biweekBaseDate_->setDate(ToQDate(values.BiweekBaseDate)); break;
        case TDayConditionKind::Reference: {
            // A referenced item that is not among the choices leaves no row selected.
            const auto found = std::find(referenceItems_.begin(), referenceItems_.end(), values.ReferItem);
            referListBox_->setCurrentRow(found == referenceItems_.end() ? -1 : int(found - referenceItems_.begin()));
            // A positive delta shows as after; zero or negative shows as before. For example, -3
            // becomes before and 3, and 0 becomes before and 0.
            referDiffKindBox_->setCurrentIndex(values.ReferItemDelta > 0 ? kAfterIndex : kBeforeIndex);
            referDiffBox_->setValue(std::abs(values.ReferItemDelta));
            break;
        }
        case TDayConditionKind::DayCount:
            dayCountBox_->setValue(values.DayCount);
            dayCountBaseDate_->setDate(ToQDate(values.DayCountBaseDate));
            dayCountStyle_->setCurrentIndex(values.DayCountStyle);
            break;
    }
    SelectKindRadio(values.Kind);
    for (int day = 1; day <= 7; ++day) weekdayChecks_[day - 1]->setChecked(values.Weekdays.GetDay(day));
    rangeStart_->setDate(ToQDate(values.RangeStart));
    rangeEnd_->setDate(ToQDate(values.RangeEnd));
    rangeStartCheck_->setChecked(values.RangeStartEnabled);
    rangeEndCheck_->setChecked(values.RangeEndEnabled);
    userDefinedHolidayCheck_->setChecked(values.UserDefinedHoliday);
    exclusionCheck_->setChecked(values.Exclusion);
    // All three lists go back to their first entry; then the list belonging to the loaded kind and
    // counting style gets the stored handling.
    for (auto other : {THolidayHandlingList::Day, THolidayHandlingList::Week, THolidayHandlingList::Refer})
        HolidayBox(other).setCurrentIndex(0);
    HolidayBox(HolidayHandlingListOf(values.Kind, values.DayCountStyle)).setCurrentIndex(values.HolidayHandling);
}

void TfrmDayConditionPropertyEditDialog::Store(TDayConditionNode& node) const {
    // The disabled flag is kept on the node apart from its values.
    node.SetDisabled(disabledCheck_->isChecked());
    node.SetValues(Values());
}

// Every control, whatever the kind; the holiday handling from the list of
// the chosen kind.
TDayConditionValues TfrmDayConditionPropertyEditDialog::Values() const {
    TDayConditionValues values;
    values.Month.SetText(ToStdString(monthBox_->text()));
    values.Day.SetText(ToStdString(dayBox_->text()));
    values.Week.SetText(ToStdString(weekBox_->text()));
    values.Week.SetCountMethod(weekCountMethodBox_->currentIndex());
    values.Kind = SelectedKind();
    values.BiweekBaseDate = FromQDate(biweekBaseDate_->date());
    values.DayCount = dayCountBox_->value();
    values.DayCountBaseDate = FromQDate(dayCountBaseDate_->date());
    values.DayCountStyle = dayCountStyle_->currentIndex();
    const int row = referListBox_->currentRow();
    // With no row chosen (-1), or a row beyond the choices, no item is referred to.
    values.ReferItem = row >= 0 && row < static_cast<int>(referenceItems_.size()) ? referenceItems_[row] : nullptr;
    const int distance = referDiffBox_->value();
    // For example, a distance of 3 with before chosen stores -3.
    values.ReferItemDelta = referDiffKindBox_->currentIndex() == kBeforeIndex ? -distance : distance;
    for (int day = 1; day <= 7; ++day) values.Weekdays.SetDay(day, weekdayChecks_[day - 1]->isChecked());
    values.RangeStart = FromQDate(rangeStart_->date());
    values.RangeEnd = FromQDate(rangeEnd_->date());
    values.RangeStartEnabled = rangeStartCheck_->isChecked();
    values.RangeEndEnabled = rangeEndCheck_->isChecked();
    values.UserDefinedHoliday = userDefinedHolidayCheck_->isChecked();
    values.Exclusion = exclusionCheck_->isChecked();
    // Only the holiday list of the chosen kind and counting style is read; the other two lists are
    // ignored.
    values.HolidayHandling = HolidayBox(HolidayHandlingListOf(values.Kind, values.DayCountStyle)).currentIndex();
    return values;
}

void TfrmDayConditionPropertyEditDialog::SelectKindRadio(int kind) {
    // kind must be one of the ids added in BuildDateGroup.
    kindGroup_->button(kind)->setChecked(true);
    UpdateKindControls();
}

int TfrmDayConditionPropertyEditDialog::SelectedKind() const { return kindGroup_->checkedId(); }

QComboBox& TfrmDayConditionPropertyEditDialog::HolidayBox(THolidayHandlingList list) const {
    switch (list) {
        case THolidayHandlingList::Day: return *holidayForDay_;
        case THolidayHandlingList::Week: return *holidayForWeek_;
        // Refer, and any value not listed, fall through to the reference list.
        case THolidayHandlingList::Refer: break;
    }
    return *holidayForRefer_;
}

void TfrmDayConditionPropertyEditDialog::UpdateKindControls() {
    const auto kind = static_cast<TDayConditionKind>(SelectedKind());
    // The day and week expression boxes stay enabled for every kind; only the controls listed here
    // follow the kind.
    weekCountMethodBox_->setEnabled(kind == TDayConditionKind::WeekOfMonth);
    biweekBaseDate_->setEnabled(kind == TDayConditionKind::Biweekly);
    const bool dayCount = kind == TDayConditionKind::DayCount;
    for (QWidget* control : std::initializer_list<QWidget*>{dayCountBaseDate_, dayCountBox_, dayCountStyle_})
        control->setEnabled(dayCount);
    const bool refer = kind == TDayConditionKind::Reference;
    for (QWidget* control : std::initializer_list<QWidget*>{referListBox_, referDiffBox_, referDiffKindBox_})
        control->setEnabled(refer);
    // The shown holiday list depends on the counting style as well, which is why dayCountStyle_
    // changes also lead here.
    holidayStack_->setCurrentWidget(&HolidayBox(HolidayHandlingListOf(SelectedKind(), dayCountStyle_->currentIndex())));
    RefreshPreview();
}

void TfrmDayConditionPropertyEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown, the caret starts in the month box.
    monthBox_->setFocus();
}

}  // namespace morivo
