#pragma once
// TfrmTodolistCopyDialog ("TODOリストをクリップボードへコピーする"): how the
// todo list is copied to the clipboard.  Its four choices live in the
// settings; the todo manager's copy command (todo panel, main menu, todo
// dialog) asks through it.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace morivo {

class TCalendarConfiguration;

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

}  // namespace morivo
