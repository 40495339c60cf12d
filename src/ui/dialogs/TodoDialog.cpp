#include "ui/dialogs/TodoDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/common/DialogCommands.h"
#include "ui/todo/TodoListView.h"
#include "ui/todo/TodoUpdateManager.h"

namespace morivo {

TfrmTodoDialog::TfrmTodoDialog(const TWindowServices& services, TTodoUpdateManager& todos)
    : QDialog(services.Window.DialogParent()), window_(services.Window), todos_(todos) {
    setObjectName(QStringLiteral("frmTodoDialog"));
    setWindowTitle(QStringLiteral("TODO管理"));
    setModal(false);
    list_ = new TTodoListView(todos, this);  // registered and filled
    list_->setObjectName(QStringLiteral("TodoListView"));
    list_->setAttribute(Qt::WA_InputMethodEnabled, false);
    hideChecked_ = new QCheckBox(QStringLiteral("チェック済みTODOを隠す"));
    hideChecked_->setObjectName(QStringLiteral("HideCheckedTodo"));
    // Uses clicked, not toggled: only the user's click writes the setting, so showEvent's
    // setChecked does not send it back.
    connect(hideChecked_, &QCheckBox::clicked, this,
            [this](bool on) { todos_.SetHideCompleted(on); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(hideChecked_);
    layout->addWidget(BuildButtons());
    resize(360, 420);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window on the primary screen's available area. For example, a 1920x1040 area
        // at the origin and the 360x420 window give a top left corner of (780, 310).
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* TfrmTodoDialog::BuildButtons() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    TTodoUpdateManager& manager = todos_;
    const auto add = [&](const QString& caption, const char* name, int row, int column, auto slot) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString::fromLatin1(name));
        // Without auto-default, Enter is not turned into a click on whichever button has focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        grid->addWidget(button, row, column);
    };
    add(QStringLiteral("追加(&A)"), "AddBtn", 0, 0, [this] { list_->AddNewItem(); });
    add(QStringLiteral("削除(&D)"), "DeleteBtn", 0, 1, [this] { list_->DeleteSelected(); });
    add(QStringLiteral("再表示"), "RefreshBtn", 0, 2, [&manager] { manager.RefreshAll(); });
    add(QStringLiteral("上へ移動"), "MoveUpBtn", 1, 0, [this] { list_->MoveSelectedUp(); });
    add(QStringLiteral("下へ移動"), "MoveDownBtn", 1, 1, [this] { list_->MoveSelectedDown(); });
    add(QStringLiteral("クリップボードへコピー"), "CopyListToClipboardBtn", 1, 2,
        [&manager] { manager.CopyListToClipboard(); });
    return area;
}

void TfrmTodoDialog::ShowAndActivate() {
    show();
    raise();
    activateWindow();
}

void TfrmTodoDialog::showEvent(QShowEvent* event) {
    hideChecked_->setChecked(todos_.HideCompleted());
    QDialog::showEvent(event);
}

void TfrmTodoDialog::keyPressEvent(QKeyEvent* event) {
    // A shortcut the main window takes ends here. Any other key falls through to the dialog's own
    // handling, such as Escape.
    if (window_.RouteDialogShortcut(TDialogCommand::Todo, *this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace morivo
