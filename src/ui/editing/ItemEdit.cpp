/*
 * Provides the in-place memo editor that opens over a grid cell, together with the rectangle it
 * opens in. Open loads a day's memo as editor text, shows the editor and gives it the focus. Close
 * hides it and hands the focus back to the parent grid. Text arrives by typing, input method
 * commits, paste or drop, InsertMemoText and AppendMemoText. On each of these paths it is passed
 * through RemoveUnstorableCharacters, and whatever was dropped is reported through
 * unstorableRemoved. Esc or Alt+Enter emits leaveRequested, and losing the focus while open emits
 * focusLost, so the owner can store MemoText.
 */
#include "ui/editing/ItemEdit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

#include "ui/editing/EditorMemoText.h"
#include "ui/common/QtConversions.h"

namespace morivo {

TItemEdit::TItemEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("ItemEdit"));
    setAccessibleName(QStringLiteral("日付メモ"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab is typed into the memo instead of moving the focus to the next widget.
    setTabChangesFocus(false);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // The editor stays hidden until Open shows it over a cell.
    hide();
}

void TItemEdit::Open(TDate date, std::string_view memo, const QRect& geometry) {
    editedDate_ = date;
    open_ = true;
    // A composition left pending from an earlier session must not go on swallowing Alt+Enter.
    composing_ = false;
    setPlainText(MemoToEditorText(memo));  // also forgets the editor's undo
    moveCursor(QTextCursor::End);
    setGeometry(geometry);
    // Close made the grid the focus proxy; clearing it here makes setFocus below land on the
    // editor itself.
    setFocusProxy(nullptr);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void TItemEdit::Close() {
    open_ = false;
    // Read before hiding, because hiding moves the focus away and hasFocus would then be false.
    const bool hadFocus = hasFocus();
    // The viewport's focus proxy is the grid.
    setFocusProxy(parentWidget());
    hide();
    // The focus is handed back only if the editor had it, so a focus the user moved elsewhere
    // stays there.
    if (hadFocus) parentWidget()->setFocus(Qt::OtherFocusReason);
}

bool TItemEdit::event(QEvent* event) {
    // A lone Alt tap would put the menu bar into menu navigation, taking the
    // keyboard from the open editor (an input method passes on just the Alt
    // of its own Alt+Return).  Taken here, it never reaches the menu bar;
    // Alt with a letter still opens its menu.
    if (event->type() == QEvent::ShortcutOverride && open_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Alt press counts; the keypad flag is masked out, and Alt with any other
        // modifier passes on to the base class.
        if (key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

std::string TItemEdit::MemoText() const { return EditorTextToMemo(toPlainText()); }

QString TItemEdit::StorableEditorText(std::string_view text) {
    // Line ends are made CR LF first, so the check sees the text in memo form; it is then turned
    // back into editor text.
    const TStorableText storable = RemoveUnstorableCharacters(ToCrLfLineEnds(text));
    if (!storable.Removed.empty()) emit unstorableRemoved(ToQString(storable.Removed));
    return MemoToEditorText(storable.Text);
}

void TItemEdit::InsertMemoText(std::string_view text) { insertPlainText(StorableEditorText(text)); }

void TItemEdit::AppendMemoText(std::string_view text) {
    const QString appended = StorableEditorText(text);
    const QString present = toPlainText();
    // A cursor of its own at the end, so the user's caret and selection play no part in where the
    // text goes.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // For example, "a" becomes "a\n" plus the new text, while "" or "a\n" get no extra line end.
    if (!present.isEmpty() && !present.endsWith(QLatin1Char('\n'))) cursor.insertText(QStringLiteral("\n"));
    cursor.insertText(appended);
    cursor.endEditBlock();
    // The visible caret moves to the end of the appended text.
    setTextCursor(cursor);
}

void TItemEdit::keyPressEvent(QKeyEvent* event) {
    // The Alt bit is tested alone, so Alt+Shift+Enter counts as well.
    const bool altEnter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::AltModifier);
    if (altEnter && composing_) {
        event->accept();  // the conversion is not finished: neither leave nor break the line
        return;
    }
    if (event->key() == Qt::Key_Escape || altEnter) {
        event->accept();
        emit leaveRequested();
        return;
    }
    const std::string typed = ToStdString(event->text());
    // A key whose text holds an unstorable character is routed through InsertMemoText, which drops
    // and reports it; every other key goes to the base class unchanged.
    if (!RemoveUnstorableCharacters(typed).Removed.empty()) {
        event->accept();
        InsertMemoText(typed);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TItemEdit::inputMethodEvent(QInputMethodEvent* event) {
    // The flag follows the preedit of each event and is cleared by the event that ends the
    // composition.
    composing_ = !event->preeditString().isEmpty();
    const std::string committed = ToStdString(event->commitString());
    const TStorableText storable = RemoveUnstorableCharacters(committed);
    if (storable.Removed.empty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A copy keeps the preedit, attributes and replacement range; only the commit string is
    // replaced by its storable part.
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(ToQString(storable.Text), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cleaned);
    emit unstorableRemoved(ToQString(storable.Removed));
}

// Any data with a text form is accepted; other formats in it are ignored.
bool TItemEdit::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TItemEdit::insertFromMimeData(const QMimeData* source) {
    // Drops and pastes go through the same filtering as InsertMemoText.
    if (source->hasText()) InsertMemoText(ToStdString(source->text()));
}

void TItemEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Close clears open_ before hiding, so its own focus change emits nothing; a popup (the
    // context menu below) does not count as leaving.
    if (open_ && event->reason() != Qt::PopupFocusReason) emit focusLost();
}

void TItemEdit::contextMenuEvent(QContextMenuEvent* event) {
    // A menu on the stack: exec blocks until it closes, and the menu is destroyed on return.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ItemEditPopupMenu"));
    const bool selected = textCursor().hasSelection();
    menu.addAction(QStringLiteral("切り取り(&X)"), this, &QPlainTextEdit::cut)->setEnabled(selected);
    menu.addAction(QStringLiteral("コピー(&C)"), this, &QPlainTextEdit::copy)->setEnabled(selected);
    menu.addAction(QStringLiteral("貼り付け(&V)"), this, &QPlainTextEdit::paste)->setEnabled(canPaste());
    menu.exec(event->globalPos());
}

QRect ItemEditGeometry(const QRect& cell, const QSize& grid, int lineHeight) {
    // Example: a 120x60 cell in an 800x500 grid with lineHeight 16 gives width max(224, 200) = 224
    // and height max(104, 140) = 140.
    const int width = std::min(std::max(2 * cell.width() - 16, TItemEdit::kMinWidth), grid.width());
    const int height = std::min(std::max(2 * cell.height() - 16, TItemEdit::kMinHeight), grid.height());
    // Continuing the example, a cell at (700, 400) gets left min(700, 576) = 576 and top min(416,
    // 360) = 360, keeping the editor inside the grid.
    const int left = std::min(cell.left(), grid.width() - width);
    const int top = std::min(cell.top() + lineHeight, grid.height() - height);
    return QRect(left, top, width, height);
}

}  // namespace morivo
