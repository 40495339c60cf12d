#pragma once
// ItemEdit: the in-place memo editor that opens over a day cell of the grid.
// It holds one day's memo while open; whoever opened it stores the text
// when it closes.  Text typed, composed by the input method, pasted or
// dropped comes in with "\n" line ends (CR LF in the memo) and without the
// characters that the data file cannot hold, which are reported through
// unstorableRemoved.

#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

class TItemEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 140;

    explicit TItemEdit(QWidget* parent = nullptr);

    // Shows the memo over `geometry` (the parent's coordinates), caret at the
    // end, nothing selected, with no undo of its own yet; takes the focus.
    void Open(TDate date, std::string_view memo, const QRect& geometry);
    // Hides the editor; it holds no day afterwards.  The keyboard focus that
    // the editor had, or that is given to it while closed (as the menu bar
    // gives it back after menu navigation), goes to the grid.
    void Close();
    bool IsOpen() const { return open_; }
    TDate EditedDate() const { return editedDate_; }
    // The text as a memo: lines end in CR LF.
    std::string MemoText() const;
    // An input method composition is pending.
    bool IsComposing() const { return composing_; }

    // Inserts text at the caret as a paste does.
    void InsertMemoText(std::string_view text);
    // Appends text to the whole text, on a new line unless the text is empty
    // or ends with a line end already; one step of the editor's undo.
    void AppendMemoText(std::string_view text);

signals:
    // Esc, or Alt+Enter without a pending composition: the focus is to go
    // back to the grid.
    void leaveRequested();
    // The focus went elsewhere (not to the editor's own context menu): the
    // edit is to be stored.
    void focusLost();
    // Characters that cannot be stored were left out of the text that came in.
    void unstorableRemoved(const QString& removed);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The text without what cannot be stored, as the editor holds it.
    QString StorableEditorText(std::string_view text);

    TDate editedDate_;
    bool open_ = false;
    bool composing_ = false;
};

// Where the editor opens for a cell, all in the grid's coordinates: at least
// kMinWidth x kMinHeight (twice the cell less 16 when larger), at most the
// grid; at the cell's left, one text line below its top, pushed back inside
// the grid.
QRect ItemEditGeometry(const QRect& cell, const QSize& grid, int lineHeight);

}  // namespace morivo
