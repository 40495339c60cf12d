/*
 * Edits the main document's countdowns in place, with no confirm step. The list on the left holds
 * one line per countdown in document order, so row i always stands for countdown i, and the group
 * on the right shows the countdown at the current row. Each control's signal goes through Edit,
 * which writes into that countdown and redraws its line. The showing_ flag stops those writes
 * while ShowSelection fills the controls. remembered_ holds the series item named in the label,
 * and CheckRememberedSeriesItem drops it once the document's series items no longer contain it.
 * The list commands change the document first and then the list, which keeps rows and countdowns
 * in step.
 */
#include "ui/dialogs/CountdownDialog.h"

#include <QCheckBox>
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
#include <QVBoxLayout>

#include "core/document/CalendarDocument.h"
#include "core/document/CountdownItem.h"
#include "core/references/DocumentManager.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemList.h"
#include "ui/common/DateField.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/editors/SeriesItemSelectDialog.h"

namespace morivo {
namespace {

// The spin box's range; the countdown itself takes more from a file.
constexpr int kLimitBoxMaximum = 366;

// Turns autoDefault off, so a focused button does not become the dialog's default and take an
// Enter pressed in the caption box or the date field.
QPushButton* NamedButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Returns the same pointer it was given, so a control can be made, named and stored in one
// expression.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

// There is one button and it rejects. Execute ignores exec's result, because edits are already in
// the document when the dialog closes.
TfrmCountdown::TfrmCountdown(const TWindowServices& services, QWidget* parent)
    : QDialog(parent), manager_(services.Manager), asker_(services.Asker) {
    setObjectName(QStringLiteral("frmCountdown"));
    setWindowTitle(QStringLiteral("日付カウントダウンの設定"));
    auto* close = new QDialogButtonBox;
    close->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole)->setObjectName("CloseBtn");
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* sides = new QHBoxLayout;
    // Both sides get stretch 1, so they share the width equally.
    sides->addWidget(BuildListSide(), 1);
    sides->addWidget(BuildCounterGroup(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(close);
}

// ---- building ----

QWidget* TfrmCountdown::BuildListSide() {
    auto* group = new QGroupBox(QStringLiteral("設定されているカウンタ"));
    list_ = Named(new QListWidget, "CountdownList");
    // Signals from the list are blocked in FillList and while a line is deleted, so those paths
    // call ShowSelection themselves.
    connect(list_, &QListWidget::currentRowChanged, this, &TfrmCountdown::ShowSelection);
    auto* buttons = new QHBoxLayout;
    // Each entry gives a UTF-8 caption, the button's object name and the member function its click
    // runs.
    for (const auto& [caption, name, slot] :
         {std::tuple{"新規", "btnAdd", &TfrmCountdown::AddCountdown},
          std::tuple{"複製", "btnDup", &TfrmCountdown::DuplicateCountdown},
          std::tuple{"削除", "btnDelete", &TfrmCountdown::DeleteCountdown}}) {
        QPushButton* button = NamedButton(QString::fromUtf8(caption), name);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    }
    QPushButton* up = NamedButton(QStringLiteral("↑上へ"), "btnUp");
    QPushButton* down = NamedButton(QStringLiteral("↓下へ"), "btnDown");
    // A step of -1 moves the selected countdown one line up and +1 moves it one line down;
    // MoveSelected ignores a step that leaves the list.
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    buttons->addWidget(up);
    buttons->addWidget(down);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    return group;
}

QWidget* TfrmCountdown::BuildCounterGroup() {
    counterGroup_ = Named(new QGroupBox(QStringLiteral("カウンタの内容")), "CounterGroup");
    disabled_ = Named(new QCheckBox(QStringLiteral("このカウンタを無効にする")), "DisableCheck");
    toDate_ = Named(new QRadioButton(QStringLiteral("指定日までをカウントする")), "radioSpecifiedDate");
    // Its text is read when the keyboard leaves it, as every change here
    // goes into the countdown at once.
    date_ = MakeDatePicker("DateTimePicker1", manager_, asker_, nullptr);
    toSeriesItem_ = Named(new QRadioButton(QStringLiteral("選択した周期予定の次の日付までをカウントする")),
                          "radioSpecifiedSeriesitem");
    seriesItemLabel_ = Named(new QLabel(QString::fromUtf8(kNoSeriesItemCaption)), "SelectedSeriesItemLabel");
    chooseButton_ = NamedButton(QStringLiteral("参照..."), "btnSelectSeriesitem");
    limit_ = Named(new QSpinBox, "CountDownLimit");
    // A countdown's limit can be larger than this maximum; ShowSelection shows such a limit as 366
    // and does not write the clamped value back.
    limit_->setRange(0, kLimitBoxMaximum);
    useCaption_ = Named(new QCheckBox(QStringLiteral("表示文字列を指定する")), "UseCaptionCheck");
    caption_ = Named(new QLineEdit, "CaptionBox");
    everyYear_ = Named(new QCheckBox(QStringLiteral("指定日を過ぎたら１年単位で延長する")), "EveryYearCheck");

    // The grid has three columns; rows with a single control span all three.
    auto* grid = new QGridLayout(counterGroup_);
    int row = 0;
    grid->addWidget(disabled_, row++, 0, 1, 3);
    grid->addWidget(toDate_, row, 0, 1, 2);
    grid->addWidget(date_, row++, 2);
    grid->addWidget(toSeriesItem_, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("周期予定: ")), row, 0);
    grid->addWidget(seriesItemLabel_, row, 1);
    grid->addWidget(chooseButton_, row++, 2);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(limit_);
    limitRow->addWidget(new QLabel(QStringLiteral("日前になるまでは表示しない")));
    limitRow->addStretch(1);
    grid->addLayout(limitRow, row++, 0, 1, 3);
    grid->addWidget(useCaption_, row++, 0, 1, 3);
    grid->addWidget(caption_, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("表示文字列中の %D は日付に置き換えられます．")), row++, 0, 1, 3);
    grid->addWidget(everyYear_, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("表示例: 「2008/05/05まであと○○日」")), row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("新たなカウンタを追加するには，左の「新規」を選択してください．")), row++,
                    0, 1, 3);
    // The stretch goes on the row after the last control, so the controls stay packed at the top
    // when the dialog grows.
    grid->setRowStretch(row, 1);

    // These toggles also fire from ShowSelection's setChecked calls; Edit drops them then because
    // showing_ is set.
    connect(disabled_, &QCheckBox::toggled, this,
            [this](bool on) { Edit([on](TCountdownItem& c) { c.Disabled = on; }); });
    connect(useCaption_, &QCheckBox::toggled, this,
            [this](bool on) { Edit([on](TCountdownItem& c) { c.UseCaption = on; }); });
    connect(everyYear_, &QCheckBox::toggled, this,
            [this](bool on) { Edit([on](TCountdownItem& c) { c.EveryYear = on; }); });
    // Only textEdited is connected, which fires for typing and not for setText, so filling the box
    // never writes the caption back.
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Edit([&text](TCountdownItem& c) { c.Caption = ToStdString(text); });
    });
    // Both handlers read toSeriesItem_ instead of the signal's argument, so whichever radio emits,
    // UseSeriesItem gets the series-item radio's current state.
    for (QRadioButton* radio : {toDate_, toSeriesItem_}) {
        connect(radio, &QRadioButton::toggled, this, [this] {
            Edit([this](TCountdownItem& c) { c.UseSeriesItem = toSeriesItem_->isChecked(); });
        });
    }
    // Picking a date also chooses counting to a date: the radio is checked and UseSeriesItem is
    // cleared in the same edit. The early return keeps ShowSelection's setDate, and a dialog with
    // no selection, from moving the radio.
    connect(date_, &TDateField::dateChanged, this, [this](const QDate& date) {
        if (showing_ || Selected() == nullptr) return;
        toDate_->setChecked(true);
        Edit([date](TCountdownItem& c) {
            c.UseSeriesItem = false;
            c.TargetDate = FromQDate(date);
        });
    });
    // The box stays within 0..366, so only days in that range reach SetLimit from here.
    connect(limit_, &QSpinBox::valueChanged, this,
            [this](int days) { Edit([days](TCountdownItem& c) { c.SetLimit(days); }); });
    connect(chooseButton_, &QPushButton::clicked, this, &TfrmCountdown::ChooseSeriesItem);
    return counterGroup_;
}

// ---- showing ----

TCalendarDocument& TfrmCountdown::Document() const { return manager_.MainDocument(); }

// Maps the list's current row to the document's countdown at the same index. It returns nullptr
// for row -1 and for a row past the document's count.
TCountdownItem* TfrmCountdown::Selected() const {
    const int row = list_->currentRow();
    return row >= 0 && row < Document().CountdownCount() ? &Document().GetCountdown(row) : nullptr;
}

// Each line is the countdown's own list text, computed against today's date and the manager's
// series items.
QString TfrmCountdown::ListText(const TCountdownItem& countdown) const {
    return ToQString(countdown.GetListText(manager_.SeriesManager(), TDate::Today()));
}

// The remembered item is checked first, so the label never names a series item removed since the
// last run. ShowSelection is called directly because selecting a row that is already current emits
// nothing. For example, an empty document keeps row -1, and the group is disabled.
void TfrmCountdown::Execute() {
    CheckRememberedSeriesItem();
    FillList();
    list_->setCurrentRow(Document().CountdownCount() > 0 ? 0 : -1);
    ShowSelection();
    exec();
}

// Blocks the list's signals so clearing and refilling it does not run ShowSelection for each row.
void TfrmCountdown::FillList() {
    const QSignalBlocker block(list_);
    list_->clear();
    for (int i = 0; i < Document().CountdownCount(); ++i) list_->addItem(ListText(Document().GetCountdown(i)));
}

// Without a selection the group is disabled and the controls keep whatever they last showed. The
// date field is set only for a target inside the calendar span; otherwise it keeps its previous
// date. remembered_ is reloaded from the countdown. When that item is no longer in the document,
// the label shows the placeholder but the countdown's own SeriesItem is left unchanged.
void TfrmCountdown::ShowSelection() {
    TCountdownItem* countdown = Selected();
    counterGroup_->setEnabled(countdown != nullptr);
    if (countdown == nullptr) return;
    showing_ = true;
    disabled_->setChecked(countdown->Disabled);
    if (IsInCalendarSpan(countdown->TargetDate)) date_->setDate(ToQDate(countdown->TargetDate));
    limit_->setValue(std::min<int>(countdown->Limit(), kLimitBoxMaximum));
    (countdown->UseSeriesItem ? toSeriesItem_ : toDate_)->setChecked(true);
    caption_->setText(ToQString(countdown->Caption));
    useCaption_->setChecked(countdown->UseCaption);
    everyYear_->setChecked(countdown->EveryYear);
    remembered_ = countdown->SeriesItem;
    CheckRememberedSeriesItem();
    showing_ = false;
}

// An item counts as present only while the document's series item list still finds it with
// IndexOf.
void TfrmCountdown::CheckRememberedSeriesItem() {
    if (remembered_ != nullptr && Document().SeriesItems().IndexOf(remembered_) >= 0) {
        seriesItemLabel_->setText(ToQString(remembered_->Name()));
    } else {
        remembered_ = nullptr;
        seriesItemLabel_->setText(QString::fromUtf8(kNoSeriesItemCaption));
    }
}

void TfrmCountdown::RefreshSelectedLine() {
    if (const TCountdownItem* countdown = Selected()) list_->currentItem()->setText(ListText(*countdown));
}

void TfrmCountdown::Edit(const std::function<void(TCountdownItem&)>& edit) {
    if (showing_) return;
    TCountdownItem* countdown = Selected();
    if (countdown == nullptr) return;
    edit(*countdown);
    RefreshSelectedLine();
}

// ---- list commands ----

void TfrmCountdown::AppendAndSelect(std::unique_ptr<TCountdownItem> countdown) {
    const TCountdownItem& added = Document().AddCountdown(std::move(countdown));
    list_->addItem(ListText(added));
    list_->setCurrentRow(list_->count() - 1);
}

void TfrmCountdown::AddCountdown() { AppendAndSelect(std::make_unique<TCountdownItem>()); }

// A duplicate is a Clone of the selected countdown, appended after the last line rather than
// beside the original.
void TfrmCountdown::DuplicateCountdown() {
    if (const TCountdownItem* countdown = Selected()) AppendAndSelect(countdown->Clone());
}

// The row is read before the question because the question names the line's current text. After
// removal the line below moves up into the selection, or the new last line is selected. For
// example, deleting row 2 of 3 selects min(2, 1) = 1, and deleting the only line gives -1, so
// nothing is selected. ShowSelection runs directly because the list's signals were blocked.
void TfrmCountdown::DeleteCountdown() {
    const TCountdownItem* countdown = Selected();
    if (countdown == nullptr) return;
    const int row = list_->currentRow();
    const QString question = QStringLiteral("「") + list_->currentItem()->text() +
                             QStringLiteral("」を削除します．よろしいですか？");
    if (asker_.Ask(this, question, TQuestionButtons::YesNo) != TAnswer::Yes) return;
    Document().RemoveCountdown(*countdown);
    {
        const QSignalBlocker block(list_);
        delete list_->takeItem(row);
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    ShowSelection();
}

// For example, row 0 with step -1 gives target -1 and nothing happens. Both lines are rewritten
// from the document after the exchange. The list's signals are blocked, so the controls are not
// refilled while the selection follows the moved line to target.
void TfrmCountdown::MoveSelected(int step) {
    const int row = list_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list_->count()) return;
    Document().ExchangeCountdowns(row, target);
    const QSignalBlocker block(list_);
    list_->item(row)->setText(ListText(Document().GetCountdown(row)));
    list_->item(target)->setText(ListText(Document().GetCountdown(target)));
    list_->setCurrentRow(target);
}

// The series item selection dialog, without the entry for a new item: a
// countdown counts to an item the user already has.
void TfrmCountdown::ChooseSeriesItem() {
    // The selection dialog is made once, as a child of this dialog, and reused. A cancelled choice
    // returns nullptr and changes nothing. Otherwise the chosen item becomes both the remembered
    // item and the countdown's SeriesItem.
    if (Selected() == nullptr) return;
    if (selectDialog_ == nullptr) selectDialog_ = new TfrmSeriesItemSelectDialog(asker_, this);
    TSeriesItem* chosen = selectDialog_->SelectSeriesItem(Document().SeriesItems(), false);
    if (chosen == nullptr) return;
    remembered_ = chosen;
    Selected()->SeriesItem = chosen;
    CheckRememberedSeriesItem();
    if (toSeriesItem_->isChecked()) {
        RefreshSelectedLine();
    } else {
        toSeriesItem_->setChecked(true);  // writes UseSeriesItem and the line
    }
}

}  // namespace morivo
