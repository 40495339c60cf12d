/*
 * Shows a logical node's combining mode in a four-entry combo box and its disabled flag in a check
 * box. Load fills them from a node or from defaults, Store writes both back, and showing the
 * dialog puts the focus on the mode box.
 */
#include "ui/editors/LogicalExprPropertyEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "series/LogicalExprNode.h"
#include "ui/editors/EditorDialogButtons.h"

namespace morivo {

TfrmLogicalExprPropertyEditDialog::TfrmLogicalExprPropertyEditDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLogicalExprPropertyEditDialog");
    setWindowTitle("条件式の設定");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("条件式の種別"));
    modeBox_ = new QComboBox;
    modeBox_->setObjectName("LogicalExprBox");
    modeBox_->addItems({"条件をすべて満たす (AND)", "条件のいずれかに該当する (OR)",
                        "条件のすべてを満たすものは除く (NAND)", "条件のいずれかに該当するものは除く (NOR)"});
    layout->addWidget(modeBox_);
    disabledCheck_ = new QCheckBox("条件を無効にする");
    disabledCheck_->setObjectName("ConditionDisabled");
    layout->addWidget(disabledCheck_);
    okButton_ = AddEditorDialogButtons(*this, *layout);
}

void TfrmLogicalExprPropertyEditDialog::Load(const TLogicalExprNode* node) {
    okButton_->setText(node ? kUpdateCaption : kAddCaption);
    const int mode = node ? node->Mode() : 0;
    // A mode outside the box's entries, such as -1 or 4, falls back to the first entry (AND)
    // rather than leaving nothing selected.
    modeBox_->setCurrentIndex(mode >= 0 && mode < modeBox_->count() ? mode : 0);
    disabledCheck_->setChecked(node && node->Disabled());
}

void TfrmLogicalExprPropertyEditDialog::Store(TLogicalExprNode& node) const {
    // Load and Store both treat the combo index as the mode number, so the order of the entries
    // carries the meaning.
    node.SetMode(modeBox_->currentIndex());
    node.SetDisabled(disabledCheck_->isChecked());
}

void TfrmLogicalExprPropertyEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    modeBox_->setFocus();
}

}  // namespace morivo
