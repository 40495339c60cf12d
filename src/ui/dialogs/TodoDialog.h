#pragma once
// TfrmTodoDialog ("TODO管理"): the todo list in a window of its own, for
// users who hide the panel under the calendar.  Its list is a second view
// of the todo update manager, which keeps it and the panel alike; every
// command goes to the manager.  The window stays open beside the main
// window and offers every key to the main window's shortcuts.

#include <QDialog>

#include "ui/common/WindowServices.h"

class QCheckBox;

namespace morivo {

class TTodoListView;
class TTodoUpdateManager;

class TfrmTodoDialog : public QDialog {
    Q_OBJECT
public:
    // A child of the services' window, showing a view of `todos`.
    TfrmTodoDialog(const TWindowServices& services, TTodoUpdateManager& todos);

    TTodoListView& ListView() const { return *list_; }
    // Shows the dialog in front.  (The window's menu entry closes it instead
    // when it is the active window.)
    void ShowAndActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildButtons();

    TWindowHost& window_;
    TTodoUpdateManager& todos_;
    TTodoListView* list_ = nullptr;
    QCheckBox* hideChecked_ = nullptr;
};

}  // namespace morivo
