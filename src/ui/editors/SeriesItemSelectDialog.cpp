/*
 * Builds a list dialog of series items and returns the one picked, or an item freshly appended to
 * the list when the optional first entry is chosen. SelectSeriesItem refills the list box and
 * entries_ together, so row i of the list is entries_[i], then runs the dialog modally. The row
 * preselected on each call is the one left current by the previous call. The read-only name box
 * mirrors the current row through ShowChosenName.
 */
#include "ui/editors/SeriesItemSelectDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "series/SeriesItemList.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"

namespace morivo {

TfrmSeriesItemSelectDialog::TfrmSeriesItemSelectDialog(TAsker& asker, QWidget* parent)
    : QDialog(parent), asker_(asker) {
    setObjectName("frmSeriesItemSelectDialog");
    setWindowTitle("周期予定の選択");
    auto* layout = new QVBoxLayout(this);
    listBox_ = new QListWidget;
    listBox_->setObjectName("SeriesItemListBox");
    layout->addWidget(listBox_);
    nameBox_ = new QLineEdit;
    nameBox_->setObjectName("SelectedNameBox");
    nameBox_->setReadOnly(true);
    layout->addWidget(nameBox_);
    auto* buttons = new QDialogButtonBox;
    QPushButton* select = buttons->addButton("選択", QDialogButtonBox::AcceptRole);
    select->setObjectName("SelectBtn");
    buttons->addButton("キャンセル", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    layout->addWidget(buttons);
    // The select button accepts only while a row is current; without one the click leaves the
    // dialog open. A double click on an entry accepts directly.
    connect(select, &QPushButton::clicked, this, [this] {
        if (listBox_->currentRow() >= 0) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(listBox_, &QListWidget::currentRowChanged, this, &TfrmSeriesItemSelectDialog::ShowChosenName);
    connect(listBox_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfrmSeriesItemSelectDialog::ShowChosenName() {
    const QListWidgetItem* item = listBox_->currentItem();
    nameBox_->setText(item ? item->text() : QString());
}

TSeriesItem* TfrmSeriesItemSelectDialog::SelectSeriesItem(TSeriesItemList& list, bool allowNew) {
    // Read before clear(), which drops the current row; e.g. row 3 chosen last time is preselected
    // again at the setCurrentRow below if the new list has at least 4 rows, else row 0 is.
    if (listBox_->currentRow() >= 0) lastPosition_ = listBox_->currentRow();
    listBox_->clear();
    entries_.clear();
    if (allowNew) {
        listBox_->addItem(kNewItemEntry);
        entries_.push_back(nullptr);
    }
    for (int i = 0; i < list.Count(); ++i) {
        listBox_->addItem(ToQString(list.GetItem(i)->Name()));
        entries_.push_back(list.GetItem(i));
    }
    // Empty only when allowNew is false and the list has no items; the dialog is then not shown at
    // all.
    if (listBox_->count() == 0) {
        asker_.Show(parentWidget(), TMessageKind::Information, "周期予定がありません．");
        return nullptr;
    }
    listBox_->setCurrentRow(lastPosition_ < listBox_->count() ? lastPosition_ : 0);
    ShowChosenName();
    if (exec() != QDialog::Accepted || listBox_->currentRow() < 0) return nullptr;
    // The list rows and entries_ were filled in the same order, so the row indexes entries_
    // directly; a null entry is the new-item entry.
    TSeriesItem* chosen = entries_[static_cast<std::size_t>(listBox_->currentRow())];
    if (chosen) return chosen;
    // The new item is appended to the list only once the user has accepted the new-item entry.
    TSeriesItem* created = list.AddNew();
    created->SetName(std::string(TSeriesItem::kNewItemName));
    return created;
}

}  // namespace morivo
