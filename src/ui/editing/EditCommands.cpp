#include "ui/editing/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/document/CalendarAction.h"
#include "core/document/CalendarCallback.h"
#include "core/document/CalendarDocument.h"
#include "core/exchange/ClipboardText.h"
#include "core/references/DocumentManager.h"
#include "core/document/UndoBuffer.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/editing/EditorMemoText.h"
#include "ui/editing/ItemEdit.h"

namespace morivo {
namespace {

// Where a typed memo that empties the day "cuts" its text to: nowhere, so
// that the step leaves the clipboard alone.
class TNoClipboard : public TClipboardText {
public:
    std::string GetText() const override { return {}; }
    void SetText(std::string_view) override {}
};
TNoClipboard noClipboard;

// Cut and copy leave plain text only on the clipboard.
void KeepPlainClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(clipboard->text());
}

// The text control's own edit operation, for the kinds of text control the
// program has; false when the control is none of them.
template <class Operation>
bool WithTextControl(QWidget* control, Operation operation) {
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) control = box->lineEdit();
    if (auto* editor = qobject_cast<QPlainTextEdit*>(control)) {
        operation(*editor);
    } else if (auto* editor = qobject_cast<QTextEdit*>(control)) {
        operation(*editor);
    } else if (auto* editor = qobject_cast<QLineEdit*>(control)) {
        operation(*editor);
    } else {
        return false;
    }
    return true;
}

}  // namespace

TEditCommands::TEditCommands(TParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), document_(parts_.Manager.MainDocument()) {
    connect(qApp, &QApplication::focusChanged, this, &TEditCommands::UpdateUndoActions);
    connect(&parts_.ItemEdit, &QPlainTextEdit::undoAvailable, this, &TEditCommands::UpdateUndoActions);
}

void TEditCommands::BuildEditMenu(QMenu& menu) {
    const auto add = [&](const char* caption, const char* name, void (TEditCommands::*command)(),
                         const QKeySequence& shortcut) {
        QAction* action = menu.addAction(QString::fromUtf8(caption), this, command);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    undoAction_ = add("元に戻す(&U)", "mnuUndo", &TEditCommands::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = add("やり直し(&R)", "mnuRedo", &TEditCommands::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    add("切り取り(&T)", "mnuCutToClipboard", &TEditCommands::Cut, QKeySequence(Qt::CTRL | Qt::Key_X));
    add("テキストのコピー(&C)", "mnuCopyToClipboard", &TEditCommands::Copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    add("貼り付け(&P)", "mnuPasteFromClipboard", &TEditCommands::Paste, QKeySequence(Qt::CTRL | Qt::Key_V));
    add("追加貼り付け(&A)", "mnuAppendPaste", &TEditCommands::AppendPaste,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    menu.addSeparator();
    add("ポップアップ表示される予定文字列をコピー", "mnuCopyPopupStringToClipboard", &TEditCommands::CopyPopupText,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    UpdateUndoActions();
}

QWidget* TEditCommands::FocusedControl() { return QApplication::focusWidget(); }

bool TEditCommands::GridHasFocus() const {
    QWidget* focused = FocusedControl();
    return focused && (focused == &parts_.Grid || focused == parts_.Grid.viewport());
}

// ---- the Edit menu ----

void TEditCommands::Undo() {
    if (GridHasFocus()) {
        if (parts_.UndoBuffer.CanUndo()) parts_.UndoBuffer.Undo(1);
        UpdateUndoActions();
        return;
    }
    WithTextControl(FocusedControl(), [](auto& editor) { editor.undo(); });
    UpdateUndoActions();
}

void TEditCommands::Redo() {
    if (!GridHasFocus()) return;
    if (parts_.UndoBuffer.CanRedo()) parts_.UndoBuffer.Redo(1);
    UpdateUndoActions();
}

void TEditCommands::Cut() {
    if (GridHasFocus()) {
        CutDay(parts_.Grid.CursorDate());
        return;
    }
    if (WithTextControl(FocusedControl(), [](auto& editor) { editor.cut(); })) KeepPlainClipboardText();
}

void TEditCommands::Copy() {
    if (GridHasFocus()) {
        CopyDay(parts_.Grid.CursorDate());
        return;
    }
    if (WithTextControl(FocusedControl(), [](auto& editor) { editor.copy(); })) KeepPlainClipboardText();
}

void TEditCommands::Paste() {
    if (GridHasFocus()) {
        PasteDay(parts_.Grid.CursorDate());
        return;
    }
    WithTextControl(FocusedControl(), [](auto& editor) { editor.paste(); });
}

void TEditCommands::AppendPaste() {
    if (GridHasFocus()) {
        AppendPasteDay(parts_.Grid.CursorDate());
        return;
    }
    // Only the in-place editor appends; the other controls paste.
    if (FocusedControl() == &parts_.ItemEdit) parts_.ItemEdit.AppendMemoText(parts_.Clipboard.GetText());
    else Paste();
}

void TEditCommands::CopyPopupText() { CopyDayText(parts_.Grid.CursorDate()); }

// ---- whole memos ----

void TEditCommands::CutDay(TDate date) {
    parts_.UndoBuffer.Perform(CreateCutAction(parts_.Callback, parts_.Clipboard, document_, date));
    UpdateUndoActions();
}

void TEditCommands::CopyDay(TDate date) {
    const std::string memo = document_.GetMemoText(date);  // empty outside 1980..2099
    if (!memo.empty()) parts_.Clipboard.SetText(memo);
}

void TEditCommands::PasteDay(TDate date) {
    if (!IsInCalendarSpan(date)) return;
    parts_.UndoBuffer.Perform(CreatePasteAction(parts_.Callback, document_, StorableClipboardText(), date));
    UpdateUndoActions();
}

void TEditCommands::AppendPasteDay(TDate date) {
    if (!IsInCalendarSpan(date)) return;
    AppendTextToDay(date, parts_.Clipboard.GetText());
}

void TEditCommands::AppendTextToDay(TDate date, std::string text) {
    if (!IsInCalendarSpan(date)) return;
    parts_.UndoBuffer.Perform(
        CreateAppendPasteAction(parts_.Callback, document_, StorableText(ToCrLfLineEnds(text)), date));
    UpdateUndoActions();
}

void TEditCommands::CopyDayText(TDate date) {
    if (IsInCalendarSpan(date)) parts_.Clipboard.SetText(parts_.Manager.GetDayText(date));
}

void TEditCommands::RecordTypedMemo(TDate date, std::string text) {
    if (!IsInCalendarSpan(date)) return;
    // The step is made before the change, from the memo as it was.
    std::unique_ptr<TCalendarAction> step = text.empty()
                                                ? CreateCutAction(parts_.Callback, noClipboard, document_, date)
                                                : CreatePasteAction(parts_.Callback, document_, text, date);
    document_.SetMemoText(date, std::move(text));
    parts_.Callback.MarkModified();
    parts_.Callback.RefreshCalendar();
    parts_.UndoBuffer.Push(std::move(step));
    UpdateUndoActions();
}

std::string TEditCommands::StorableClipboardText() { return StorableText(parts_.Clipboard.GetText()); }

std::string TEditCommands::StorableText(std::string text) {
    TStorableText storable = RemoveUnstorableCharacters(text);
    if (!storable.Removed.empty() && parts_.ReportUnstorable) parts_.ReportUnstorable(storable.Removed);
    return std::move(storable.Text);
}

void TEditCommands::UpdateUndoActions() {
    if (!undoAction_) return;
    QWidget* focused = FocusedControl();
    bool canUndo = false;
    bool canRedo = false;
    if (GridHasFocus()) {
        canUndo = parts_.UndoBuffer.CanUndo();
        canRedo = parts_.UndoBuffer.CanRedo();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
        canUndo = plain->document()->isUndoAvailable();
    } else if (auto* rich = qobject_cast<QTextEdit*>(focused)) {
        canUndo = rich->document()->isUndoAvailable();
    } else {
        canUndo = focused != nullptr;  // a line edit or drop-down box decides itself
    }
    undoAction_->setEnabled(canUndo);
    redoAction_->setEnabled(canRedo);
}

}  // namespace morivo
