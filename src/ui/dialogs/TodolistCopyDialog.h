#pragma once
// TfrmTodolistCopyDialog ("TODOリストをクリップボードへコピーする"): how the
// todo list is copied to the clipboard.  Its four choices live in the
// settings; the copy commands of the todo panel, the main menu and the todo
// dialog all ask through it.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;

class TfrmTodolistCopyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTodolistCopyDialog(QWidget* parent = nullptr);

    // Fills the controls from the settings and runs modally; on "コピーする"
    // stores them back and answers true, on cancel changes nothing.
    bool Execute(TCalendarConfiguration& settings);

private:
    QCheckBox* copyAll_ = nullptr;
    QCheckBox* withHead_ = nullptr;
    QLineEdit* head_ = nullptr;
    QLineEdit* headForCompleted_ = nullptr;
};

// The whole copy command: the dialog, then the text on the clipboard (also
// when it is empty).  False when the dialog was cancelled.
bool CopyTodoListToClipboard(TfrmTodolistCopyDialog& dialog, TCalendarConfiguration& settings,
                             const TDocumentManager& manager);

}  // namespace morivo
