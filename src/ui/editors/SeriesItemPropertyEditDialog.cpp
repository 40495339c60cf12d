/*
 * Edits one series item's name, flags, colour and base date. Load fills the widgets from an item,
 * or defaults when given null, and Store writes every widget back, so the caller decides when an
 * item actually changes. SetPreview installs an optional closure whose dates fill the preview
 * list; the list reruns it when the name or one of the three flag boxes changes. accept closes the
 * dialog only after the base date picker's typed text has been read.
 */
#include "ui/editors/SeriesItemPropertyEditDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "series/SeriesItem.h"
#include "ui/common/ColorBox.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/EditorDatePicker.h"
#include "ui/editors/EditorDialogButtons.h"
#include "ui/editors/SeriesPreviewList.h"

namespace morivo {
namespace {

// The box has no parent; adding it to a layout reparents it.
QCheckBox* NewCheck(const char* name, const char* caption) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

}  // namespace

TfrmSeriesItemPropertyEditDialog::TfrmSeriesItemPropertyEditDialog(const TCalendarConfiguration& configuration,
                                                                   TDocumentManager& manager, TAsker& asker,
                                                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmSeriesItemPropertyEditDialog");
    setWindowTitle("周期予定の情報");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("周期予定の情報");
    auto* groupLayout = new QVBoxLayout(group);
    layout->addWidget(group);

    nameBox_ = new QLineEdit;
    nameBox_->setObjectName("SeriesItemNameBox");
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("名前"));
    nameRow->addWidget(nameBox_);
    groupLayout->addLayout(nameRow);
    groupLayout->addWidget(
        new QLabel(QStringLiteral("特別な名前： 名前の中の \"%d\" は現在の日あるいは基準日からの日数に変換されます")));
    hiddenCheck_ = NewCheck("ItemIsHidden", "この予定を非表示にする");
    dayNameCheck_ = NewCheck("ItemIsShownAsDayName", "この予定は日付の名前として表示する（主に記念日用）");
    holidayCheck_ = NewCheck("ItemIsHoliday", "この予定はユーザー定義の祝日として扱われる");
    for (QCheckBox* check : {hiddenCheck_, dayNameCheck_, holidayCheck_}) groupLayout->addWidget(check);

    useColorCheck_ = NewCheck("UseColorBox", "表示色を変更する");
    colorBox_ = new TColorBox(nullptr, true);
    colorBox_->setObjectName("FontColorBox");
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(useColorCheck_);
    colorRow->addWidget(colorBox_);
    colorRow->addStretch();
    groupLayout->addLayout(colorRow);

    baseDateCheck_ = NewCheck("SpecifyBaseDateCheck", "日数の基準を現在日以外に設定");
    baseDatePicker_ = NewEditorDatePicker("BaseDatePicker", asker, configuration, manager);
    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(baseDateCheck_);
    baseRow->addWidget(baseDatePicker_);
    baseRow->addStretch();
    groupLayout->addLayout(baseRow);

    layout->addWidget(new QLabel("この予定が表示される日（今日以降）"));
    preview_ = new TSeriesPreviewList;
    preview_->setMaximumHeight(120);
    // Stays hidden until SetPreview supplies a source.
    preview_->setVisible(false);
    layout->addWidget(preview_);
    okButton_ = AddEditorDialogButtons(*this, *layout);

    // Only the name and these three boxes refresh the preview; changing the colour or base date
    // leaves the shown dates as they were until one of these changes.
    for (QCheckBox* check : {hiddenCheck_, dayNameCheck_, holidayCheck_})
        connect(check, &QCheckBox::toggled, this, &TfrmSeriesItemPropertyEditDialog::RefreshPreview);
    connect(nameBox_, &QLineEdit::textChanged, this, &TfrmSeriesItemPropertyEditDialog::RefreshPreview);
}

void TfrmSeriesItemPropertyEditDialog::Load(const TSeriesItem* item) {
    // The OK caption tells whether the dialog adds a new item or updates an existing one.
    okButton_->setText(item ? kUpdateCaption : kAddCaption);
    nameBox_->setText(item ? ToQString(item->Name()) : QString());
    hiddenCheck_->setChecked(item && item->IsHidden());
    dayNameCheck_->setChecked(item && item->IsShownAsDayName());
    holidayCheck_->setChecked(item && item->IsHoliday());
    useColorCheck_->setChecked(item && item->HasColor());
    // Without an item the colour box starts at black.
    colorBox_->SetColor(item ? item->Color() : clBlack);
    baseDateCheck_->setChecked(item && item->HasBaseDate());
    // The picker shows the item's base date when it has one and today otherwise, even while the
    // base date box is unchecked.
    baseDatePicker_->setDate(ToQDate(item && item->HasBaseDate() ? item->BaseDate() : TDate::Today()));
}

// Colour and base date are written even when their boxes are off; only the Has flags record
// whether they apply.
void TfrmSeriesItemPropertyEditDialog::Store(TSeriesItem& item) const {
    item.SetName(ToStdString(nameBox_->text()));
    item.SetIsHidden(hiddenCheck_->isChecked());
    item.SetIsShownAsDayName(dayNameCheck_->isChecked());
    item.SetIsHoliday(holidayCheck_->isChecked());
    item.SetHasColor(useColorCheck_->isChecked());
    item.SetColor(colorBox_->Color());
    item.SetHasBaseDate(baseDateCheck_->isChecked());
    item.SetBaseDate(FromQDate(baseDatePicker_->date()));
}

void TfrmSeriesItemPropertyEditDialog::SetPreview(std::function<std::vector<TDate>()> preview) {
    previewSource_ = std::move(preview);
    RefreshPreview();
}

void TfrmSeriesItemPropertyEditDialog::RefreshPreview() {
    // The list is visible exactly when a source is set, and the source runs synchronously on each
    // refresh.
    preview_->setVisible(static_cast<bool>(previewSource_));
    if (previewSource_) preview_->ShowDates(previewSource_());
}

void TfrmSeriesItemPropertyEditDialog::accept() {
    // When the typed date cannot be read, the dialog stays open.
    if (ReadTypedDates({baseDatePicker_})) QDialog::accept();
}

void TfrmSeriesItemPropertyEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the name field after the base class has shown the dialog.
    nameBox_->setFocus();
}

}  // namespace morivo
