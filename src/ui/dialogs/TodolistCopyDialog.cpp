/*
 * Edits the four clipboard-copy settings in a modal form. Execute copies them into the controls,
 * runs the dialog, and writes them back only when the copy button accepts it.
 */
#include "ui/dialogs/TodolistCopyDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CalendarConfiguration.h"
#include "ui/common/QtConversions.h"

namespace morivo {

// Only builds and lays out the controls; their values come from Execute.
TfrmTodolistCopyDialog::TfrmTodolistCopyDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTodolistCopyDialog"));
    setWindowTitle(QStringLiteral("TODOリストをクリップボードへコピーする"));
    copyAll_ = new QCheckBox(QStringLiteral("終了済みアイテムもすべてコピーする"));
    copyAll_->setObjectName(QStringLiteral("CopyAllItemCheck"));
    withHead_ = new QCheckBox(QStringLiteral("各アイテムの先頭に文字列を付加する"));
    withHead_->setObjectName(QStringLiteral("AddHeadTextCheck"));
    head_ = new QLineEdit;
    head_->setObjectName(QStringLiteral("TodoItemHeadText"));
    headForCompleted_ = new QLineEdit;
    headForCompleted_->setObjectName(QStringLiteral("TodoCompletedItemHeadText"));
    auto* heads = new QFormLayout;
    heads->addRow(QStringLiteral("未終了アイテムの先頭"), head_);
    heads->addRow(QStringLiteral("終了アイテムの先頭"), headForCompleted_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* copy = buttons->addButton(QStringLiteral("コピーする"), QDialogButtonBox::AcceptRole);
    copy->setObjectName(QStringLiteral("CopyListToClipboardBtn"));
    // The copy button is the default, so Enter in either text field accepts the dialog.
    copy->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(copyAll_);
    layout->addWidget(withHead_);
    layout->addLayout(heads);
    layout->addWidget(buttons);
}

bool TfrmTodolistCopyDialog::Execute(TCalendarConfiguration& settings) {
    // The controls are filled on every call, so text typed in an earlier cancelled run is replaced
    // by the stored settings.
    copyAll_->setChecked(settings.CopyTodoAll);
    withHead_->setChecked(settings.CopyTodoWithHeadString);
    head_->setText(ToQString(settings.CopyTodoHead));
    headForCompleted_->setText(ToQString(settings.CopyTodoHeadForCompleted));
    // Any close other than accept, Escape and the window's close button included, returns false
    // and leaves the settings untouched.
    if (exec() != QDialog::Accepted) return false;
    settings.CopyTodoAll = copyAll_->isChecked();
    settings.CopyTodoWithHeadString = withHead_->isChecked();
    // Head texts are stored exactly as typed, empty ones included.
    settings.CopyTodoHead = ToStdString(head_->text());
    settings.CopyTodoHeadForCompleted = ToStdString(headForCompleted_->text());
    return true;
}

}  // namespace morivo
