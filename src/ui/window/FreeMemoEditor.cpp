/*
 * Every path that could change text (keys, input method, pasted or dropped data, the context menu)
 * asks MayEdit, which compares the cursor or selection with ProtectedStart. ProtectedStart is
 * recomputed from the current length minus referenceLength_, so edits before the protected part
 * leave it intact. Load fills the text and colours the tail while loading_ keeps userEdited
 * silent, then clears the undo history. Dropped local files skip the check: their text goes to
 * position 0, ahead of the protected part.
 */
#include "ui/window/FreeMemoEditor.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/common/QtConversions.h"
#include "ui/grid/GridPointer.h"
#include "ui/window/FreeMemoText.h"

namespace morivo {

TFreeMemoEditor::TFreeMemoEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("FreeMemoEditor"));
    setAccessibleName(QStringLiteral("フリーメモ"));
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab inserts a tab character instead of moving focus; keyPressEvent checks it like any other
    // typed text.
    setTabChangesFocus(false);
    // textChanged also fires for Load's setPlainText and colouring; loading_ keeps those from
    // counting as the user's edit.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!loading_) emit userEdited();
    });
}

void TFreeMemoEditor::Load(const TFreeMemoEditorText& text, const QColor& referenceColor) {
    loading_ = true;
    setPlainText(ToQString(text.Text));
    referenceLength_ = text.ReferenceLength;
    // With no referenced part nothing is coloured. Example: 12 units of text with referenceLength_
    // 5 colours positions 7 to 12.
    if (referenceLength_ > 0) {
        QTextCursor cursor(document());
        cursor.setPosition(ProtectedStart());
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(referenceColor);
        cursor.mergeCharFormat(format);
    }
    // Clearing the stacks keeps the user from undoing the load itself back to the previous memo.
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    loading_ = false;
}

std::string TFreeMemoEditor::Text() const { return ToStdString(toPlainText()); }

std::vector<std::string> TFreeMemoEditor::MainFreeMemo() const { return MainFreeMemoLines(Text(), referenceLength_); }

// Derived from the current length, so text typed or removed before it moves the start along: after
// 3 characters are typed in the main part, a start of 7 becomes 10.
int TFreeMemoEditor::ProtectedStart() const {
    return static_cast<int>(toPlainText().size()) - referenceLength_;
}

// Example with no selection, cursor at 10, ProtectedStart 10: Backspace checks 9..10 and passes,
// Delete checks 10..11 and is refused, typing checks 10..10 and passes, inserting just before the
// protected part.
bool TFreeMemoEditor::MayEdit(int before, int after) const {
    if (referenceLength_ == 0) return true;
    const QTextCursor cursor = textCursor();
    const int end = cursor.hasSelection() ? cursor.selectionEnd() : cursor.position() + after;
    const int start = cursor.hasSelection() ? cursor.selectionStart() : cursor.position() - before;
    return start <= ProtectedStart() && end <= ProtectedStart();
}

void TFreeMemoEditor::keyPressEvent(QKeyEvent* event) {
    // Only Backspace and Delete remove a character beside the cursor; any other changing key
    // inserts at the cursor or replaces the selection, hence zero widths for them.
    const bool removesBefore = event->key() == Qt::Key_Backspace;
    const bool removesAfter = event->key() == Qt::Key_Delete;
    const bool changesText = removesBefore || removesAfter || !event->text().isEmpty() ||
                             event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste);
    // Copy and Select All are let through even when the key carries text.
    const bool navigates = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll);
    if (changesText && !navigates && !MayEdit(removesBefore ? 1 : 0, removesAfter ? 1 : 0)) {
        // Accepting the refused key ends it here, so neither QTextEdit nor a parent acts on it.
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TFreeMemoEditor::inputMethodEvent(QInputMethodEvent* event) {
    // Composed input lands at the cursor or replaces the selection, so the same zero-width check
    // applies.
    if (!MayEdit(0, 0)) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void TFreeMemoEditor::insertFromMimeData(const QMimeData* source) {
    // Covers pasted and dropped text; data that would touch the protected part is dropped without
    // a message.
    if (MayEdit(0, 0)) QTextEdit::insertFromMimeData(source);
}

bool TFreeMemoEditor::TakesFiles(const QDropEvent& event) const {
    // A read-only editor leaves file drops to QTextEdit's own handling.
    return !isReadOnly() && HoldsLocalFiles(*event.mimeData());
}

void TFreeMemoEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesFiles(*event)) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

// The drop caret would suggest a place the files do not go to.
void TFreeMemoEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesFiles(*event)) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void TFreeMemoEditor::dropEvent(QDropEvent* event) {
    if (!TakesFiles(*event)) {
        QTextEdit::dropEvent(event);
        return;
    }
    QString links = ToQString(DroppedText(*event->mimeData()));
    // Line breaks become "\n" to match the editor's line break; the added "\n" separates the links
    // from the memo that follows.
    links.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor start(document());
    start.insertText(links + QLatin1Char('\n'));
    // The cursor ends just after the inserted links.
    setTextCursor(start);
    setFocus(Qt::OtherFocusReason);
    event->acceptProposedAction();
}

void TFreeMemoEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* cut = menu.addAction(QStringLiteral("切り取り(&X)"), this, &QTextEdit::cut);
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), this, &QTextEdit::copy);
    QAction* paste = menu.addAction(QStringLiteral("貼り付け(&V)"), this, &QTextEdit::paste);
    const bool selected = textCursor().hasSelection();
    // Cut and paste are disabled where the selection or cursor touches the protected part; copy
    // needs only a selection.
    cut->setEnabled(selected && MayEdit(0, 0));
    copy->setEnabled(selected);
    paste->setEnabled(canPaste() && MayEdit(0, 0));
    menu.exec(event->globalPos());
}

}  // namespace morivo
