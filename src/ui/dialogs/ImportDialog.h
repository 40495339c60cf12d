#pragma once
// TfrmImportDialog: what an import of day memos would do, shown before
// anything changes.  It lists the errors and, per day, the number of lines
// that would be added; the user applies the result to the document or
// cancels.  The encoding of the file is guessed and can be overridden.

#include <QDialog>
#include <memory>

#include "core/exchange/ImportText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowServices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morivo {

class TCalendarDocument;

class TfrmImportDialog : public QDialog {
    Q_OBJECT
public:
    TfrmImportDialog(TAsker& asker, TCalendarDocument& document, QWidget* parent = nullptr);
    ~TfrmImportDialog() override;

    // The open dialog for the text file to import, starting at `start`.
    static TFileDialogRequest FileDialogRequest(const QString& start = QString());

    // Puts the file name into the dialog and reads the file.
    void LoadFile(const QString& fileName);
    // Reads the named file anew in the chosen encoding.
    void Reload();

private:
    void BuildForm();
    void Browse();
    void ApplyImport();
    void ShowResult();
    TTextEncoding ChosenEncoding() const;

    TAsker& asker_;
    TCalendarDocument& document_;
    std::unique_ptr<TImportText> import_;

    QLineEdit* fileNameEdit_ = nullptr;
    QComboBox* encodingBox_ = nullptr;
    QLabel* encodingLabel_ = nullptr;
    QListWidget* messageListBox_ = nullptr;
    QPushButton* applyBtn_ = nullptr;
};

// The import into the main document: a text file chosen, the effect of
// importing it shown, and applied on the user's word.  True when applied.
bool RunImportDialog(const TWindowServices& services);

}  // namespace morivo
