/*
 * Shows the document manager's references as a three-column tree, one row per reference in the
 * same order, with the check box in the display-name column standing for whether the reference is
 * enabled. The rows are rebuilt from the references on each show and after a reload. Add and
 * release change the reference list and then only the row concerned, so row index and reference
 * index stay equal. A user tick reaches the list through itemChanged and RowChanged, while
 * filling_ keeps the changes made while building rows from being sent back.
 */
#include "ui/dialogs/ReferenceDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/references/DocumentReference.h"
#include "core/references/ReferenceList.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/DialogControls.h"

namespace morivo {
namespace {

enum TColumn { colDisplayName, colFileName, colStatus };

// The full-width space toggles a row as the space bar does.
constexpr char16_t kIdeographicSpace = u'\u3000';

}  // namespace

TfrmReferenceDialog::TfrmReferenceDialog(TReferenceList& references, TAsker& asker, QWidget* parent)
    : QDialog(parent), references_(references), asker_(asker) {
    setObjectName(QStringLiteral("frmReferenceDialog"));
    setWindowTitle(QStringLiteral("参照ファイルの設定"));
    BuildForm();
}

// The filter offers calendar files, external modules and all files, in that order.
TFileDialogRequest TfrmReferenceDialog::FileDialogRequest() {
    // Modules are shared libraries here; "*.dll" stays as a name users know.
    return {QStringLiteral("参照するファイル"),
            QStringLiteral("カレンダーファイル (*.cal);;Morivo 外部モジュール (*.so *.dll);;すべてのファイル (*)"),
            QString(), QString()};
}

void TfrmReferenceDialog::BuildForm() {
    referenceListView_ = new QTreeWidget(this);
    referenceListView_->setObjectName(QStringLiteral("ReferenceListView"));
    referenceListView_->setHeaderLabels({QStringLiteral("表示名"), QStringLiteral("ファイル名"), QStringLiteral("状態")});
    referenceListView_->setRootIsDecorated(false);
    referenceListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With the input method off, typed keys reach the event filter as plain key presses, the
    // full-width space included.
    referenceListView_->setAttribute(Qt::WA_InputMethodEnabled, false);
    referenceListView_->header()->resizeSection(colDisplayName, 140);
    referenceListView_->header()->resizeSection(colFileName, 280);
    referenceListView_->installEventFilter(this);

    auto* addBtn = MakeButton(QStringLiteral("新しい参照を追加 ..."), "AddBtn", this);
    auto* deleteBtn = MakeButton(QStringLiteral("参照の解除"), "DeleteBtn", this);
    auto* reloadBtn = MakeButton(QStringLiteral("参照ファイルを読み込み直す"), "btnReferenceReload", this);
    auto* closeBtn = MakeButton(QStringLiteral("閉じる"), "CloseBtn", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addBtn);
    buttons->addWidget(deleteBtn);
    buttons->addWidget(reloadBtn);
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(referenceListView_, 1);
    layout->addLayout(buttons);
    resize(620, 320);

    connect(addBtn, &QPushButton::clicked, this, &TfrmReferenceDialog::AddNewReference);
    connect(deleteBtn, &QPushButton::clicked, this, &TfrmReferenceDialog::ReleaseSelected);
    connect(reloadBtn, &QPushButton::clicked, this, &TfrmReferenceDialog::ReloadReferences);
    connect(closeBtn, &QPushButton::clicked, this, &TfrmReferenceDialog::accept);
    connect(referenceListView_, &QTreeWidget::itemChanged, this, &TfrmReferenceDialog::RowChanged);
}

void TfrmReferenceDialog::showEvent(QShowEvent* event) {
    // Refilled on every show, so reopening the dialog lists the references as they are now rather
    // than as last shown.
    FillList();
    QDialog::showEvent(event);
}

void TfrmReferenceDialog::FillList() {
    // Clearing and adding rows raises itemChanged; with filling_ set, RowChanged ignores those
    // signals.
    filling_ = true;
    referenceListView_->clear();
    for (int i = 0; i < references_.Count(); ++i) AddRow(i);
    filling_ = false;
}

void TfrmReferenceDialog::AddRow(int index) {
    const TDocumentReference& reference = references_.At(index);
    auto* row = new QTreeWidgetItem(referenceListView_, {ToQString(reference.DisplayName()),
                                                         ToQString(reference.GetFileName()),
                                                         ToQString(reference.Status)});
    // Makes the row checkable. The tick mirrors Enabled() and is the only part of a row the user
    // can change.
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(colDisplayName, reference.Enabled() ? Qt::Checked : Qt::Unchecked);
}

// Rows stand in the order of the references, so a row's index is its
// reference's.
void TfrmReferenceDialog::RowChanged(QTreeWidgetItem* row, int column) {
    // Skips signals raised while rows are built and changes to other columns. For example, a tick
    // on the second row leads to SetEnabled(1, true).
    if (filling_ || column != colDisplayName) return;
    const int index = referenceListView_->indexOfTopLevelItem(row);
    // Guards against a row that is not in the tree, where indexOfTopLevelItem gives -1.
    if (index < 0 || index >= references_.Count()) return;
    references_.SetEnabled(index, row->checkState(colDisplayName) == Qt::Checked);
}

void TfrmReferenceDialog::AddNewReference() {
    const auto chosen = asker_.ChooseExistingFile(this, FileDialogRequest());
    if (!chosen) return;
    // When Add answers false, no row is added and only kRefusedText is shown.
    if (!references_.Add(ToStdString(*chosen))) {
        asker_.Show(this, TMessageKind::Information, QString::fromUtf8(kRefusedText));
        return;
    }
    // The new reference is the last one, so its row is appended at the end. filling_ keeps the
    // tick set by AddRow from being written back.
    filling_ = true;
    AddRow(references_.Count() - 1);
    filling_ = false;
}

void TfrmReferenceDialog::ReleaseSelected() {
    QTreeWidgetItem* row = referenceListView_->currentItem();
    if (!row) return;
    const QString question = row->text(colDisplayName) + QStringLiteral(" への参照を解除します．よろしいですか？");
    if (asker_.Ask(this, question, TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    // The reference is removed by the row's index before the row is deleted, so the following rows
    // and references still line up.
    references_.Remove(referenceListView_->indexOfTopLevelItem(row));
    delete row;
}

void TfrmReferenceDialog::ReloadReferences() {
    // The rows are rebuilt after the reload, so the name, file and status columns come from the
    // reloaded references.
    references_.Reload();
    FillList();
}

bool TfrmReferenceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == referenceListView_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* row = referenceListView_->currentItem();
        if (row && key->text() == QString(QChar(kIdeographicSpace))) {
            // Flips the tick. This raises itemChanged, so RowChanged passes the new state to the
            // reference list just as a mouse click would.
            row->setCheckState(colDisplayName,
                               row->checkState(colDisplayName) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// F5 reloads wherever the focus is; the controls leave the key to the dialog.
void TfrmReferenceDialog::keyPressEvent(QKeyEvent* event) {
    // Only a plain F5 is taken. With a modifier, the key goes on to the dialog's default handling.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        ReloadReferences();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace morivo
