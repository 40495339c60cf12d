/*
 * Previews an import of day memos from a text file and applies it only on request. Reload reads
 * the named file with the chosen encoding into a fresh TImportText, and ShowResult lists its
 * errors and summary lines and shows which encoding was used. Reload runs on LoadFile, on Browse,
 * on the reload button and whenever an encoding is picked. The apply button is enabled only when
 * the read found items. RunImportDialog asks for a file first and returns whether the import was
 * applied.
 */
#include "ui/dialogs/ImportDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/DialogControls.h"

namespace morivo {
namespace {

// The entries of the encoding box, in order.
constexpr TTextEncoding kEncodings[] = {TTextEncoding::Auto, TTextEncoding::Cp932, TTextEncoding::Utf8};

// The same text serves as both the entry in the encoding box and the label, so it must follow
// kEncodings. Auto falls through to the shared text at the end.
QString EncodingName(TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Cp932: return QStringLiteral("Shift_JIS");
        case TTextEncoding::Utf8: return QStringLiteral("UTF-8");
        case TTextEncoding::Auto: break;
    }
    return QStringLiteral("自動");
}

}  // namespace

// The document is changed only in ApplyImport; reading and reloading leave it untouched.
TfrmImportDialog::TfrmImportDialog(TAsker& asker, TCalendarDocument& document, QWidget* parent)
    : QDialog(parent), asker_(asker), document_(document) {
    setObjectName(QStringLiteral("frmImportDialog"));
    setWindowTitle(QStringLiteral("日付メモのインポート効果の確認"));
    BuildForm();
}

TfrmImportDialog::~TfrmImportDialog() = default;

// Text files come first in the filter, and "txt" is the default suffix; start sets the folder the
// dialog opens in.
TFileDialogRequest TfrmImportDialog::FileDialogRequest(const QString& start) {
    return {QStringLiteral("インポートするファイル"), QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"),
            QStringLiteral("txt"), start};
}

void TfrmImportDialog::BuildForm() {
    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName(QStringLiteral("FileNameEdit"));
    auto* browseBtn = MakeButton(QStringLiteral("参照"), "FileNameBrowseBtn", this);
    auto* reloadBtn = MakeButton(QStringLiteral("再読み込み"), "ReloadBtn", this);
    encodingBox_ = new QComboBox(this);
    encodingBox_->setObjectName(QStringLiteral("EncodingBox"));
    for (TTextEncoding encoding : kEncodings) encodingBox_->addItem(EncodingName(encoding));
    encodingLabel_ = new QLabel(this);
    encodingLabel_->setObjectName(QStringLiteral("EncodingLabel"));

    auto* fileRow = new QGridLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("ファイル名"), this), 0, 0);
    fileRow->addWidget(fileNameEdit_, 0, 1);
    fileRow->addWidget(browseBtn, 0, 2);
    fileRow->addWidget(reloadBtn, 0, 3);
    fileRow->addWidget(new QLabel(QStringLiteral("文字コード"), this), 1, 0);
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(encodingBox_);
    encodingRow->addWidget(encodingLabel_, 1);
    fileRow->addLayout(encodingRow, 1, 1, 1, 3);

    messageListBox_ = new QListWidget(this);
    messageListBox_->setObjectName(QStringLiteral("MessageListBox"));

    applyBtn_ = MakeButton(QStringLiteral("以下の結果を適用する"), "ApplyBtn", this);
    // As the default button, Apply is what Enter presses.
    applyBtn_->setDefault(true);
    auto* cancelBtn = MakeButton(QStringLiteral("キャンセル"), "CancelBtn", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(applyBtn_);
    buttons->addWidget(cancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(QStringLiteral("読み込み結果"), this));
    layout->addWidget(messageListBox_, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(browseBtn, &QPushButton::clicked, this, &TfrmImportDialog::Browse);
    connect(reloadBtn, &QPushButton::clicked, this, &TfrmImportDialog::Reload);
    // activated fires on every choice the user makes, even a repeat of the current entry, so
    // choosing an encoding always reads the file again.
    connect(encodingBox_, &QComboBox::activated, this, &TfrmImportDialog::Reload);
    connect(applyBtn_, &QPushButton::clicked, this, &TfrmImportDialog::ApplyImport);
    connect(cancelBtn, &QPushButton::clicked, this, &TfrmImportDialog::reject);
    // With nothing read yet, the list is empty and Apply is disabled.
    ShowResult();
}

void TfrmImportDialog::LoadFile(const QString& fileName) {
    fileNameEdit_->setText(fileName);
    Reload();
}

void TfrmImportDialog::Reload() {
    // Each reload replaces the previous read entirely; the file name is taken from the edit field
    // as it stands.
    import_ = std::make_unique<TImportText>(ToStdString(fileNameEdit_->text()), ChosenEncoding());
    ShowResult();
}

TTextEncoding TfrmImportDialog::ChosenEncoding() const {
    // max(0, …) maps the -1 of a box with no current entry to Auto.
    return kEncodings[std::max(0, encodingBox_->currentIndex())];
}

void TfrmImportDialog::ShowResult() {
    messageListBox_->clear();
    applyBtn_->setEnabled(import_ && import_->ItemCount() > 0);
    encodingLabel_->clear();
    if (!import_) return;
    for (const std::string& line : import_->Errors()) messageListBox_->addItem(ToQString(line));
    // Errors are listed before the summary lines.
    for (const std::string& line : import_->Summary()) messageListBox_->addItem(ToQString(line));
    if (import_->Encoding() == TTextEncoding::Auto) return;  // the file could not be read
    const QString read = EncodingName(import_->Encoding());
    // When the user chose Auto, the label reports the detected encoding; otherwise it confirms the
    // encoding that was forced.
    encodingLabel_->setText(ChosenEncoding() == TTextEncoding::Auto ? QStringLiteral("%1 と判定しました").arg(read)
                                                                    : QStringLiteral("%1 として読みました").arg(read));
}

void TfrmImportDialog::Browse() {
    const QString current = fileNameEdit_->text();
    // The file dialog opens in the folder of the name now in the edit field; if the user cancels,
    // the current read is kept.
    const auto chosen = asker_.ChooseExistingFile(this, FileDialogRequest(QFileInfo(current).absolutePath()));
    if (chosen) LoadFile(*chosen);
}

void TfrmImportDialog::ApplyImport() {
    // The check on the item count is repeated, so an empty or missing read never reaches the
    // document.
    if (!import_ || import_->ItemCount() == 0) return;
    import_->Apply(document_);
    // accept ends the dialog with Accepted, which is the result RunImportDialog reports.
    accept();
}

bool RunImportDialog(const TWindowServices& services) {
    QWidget* parent = services.Window.DialogParent();
    const auto fileName = services.Asker.ChooseExistingFile(parent, TfrmImportDialog::FileDialogRequest());
    // Cancelling the first file dialog ends the import without showing the preview.
    if (!fileName) return false;
    TfrmImportDialog dialog(services.Asker, services.Manager.MainDocument(), parent);
    dialog.LoadFile(*fileName);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace morivo
