#pragma once
// TfrmReferenceDialog: the referenced files of the document manager (other
// data files and rokuyo modules shown read-only beside the main document).
// The user adds and releases references, switches them on and off with the
// check boxes, and reloads them.  The reference list rebuilds the merged view
// with each change, so the calendar shows exactly the ticked references.

#include <QDialog>

#include "ui/common/MessageBoxes.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace morivo {

class TReferenceList;

class TfrmReferenceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kRefusedText =
        "そのファイルは参照リストに加えることができません．現在編集中か，既に参照されています．";

    TfrmReferenceDialog(TReferenceList& references, TAsker& asker, QWidget* parent = nullptr);

    // The open dialog for a new reference.
    static TFileDialogRequest FileDialogRequest();

    // Fills the list from the manager's references.
    void FillList();
    void AddNewReference();
    void ReleaseSelected();
    void ReloadReferences();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void AddRow(int index);
    void RowChanged(QTreeWidgetItem* row, int column);

    TReferenceList& references_;
    TAsker& asker_;
    QTreeWidget* referenceListView_ = nullptr;
    bool filling_ = false;  // the list is being filled, not ticked by the user
};

}  // namespace morivo
