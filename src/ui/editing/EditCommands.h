#pragma once
// The commands of the Edit menu.  Each acts on the focused control: a text
// editor does its own cut, copy, paste and undo; on the grid they act on the
// cursor's day as undoable actions (cut, paste and append paste of whole
// memos), and undo and redo walk the undo buffer.  The cell menu calls the
// day operations with its context date.
//
// Undo is enabled as far as the focused control can undo (the editor's own
// undo, or the buffer on the grid); Redo only on the grid.

#include <QObject>
#include <functional>
#include <string>

#include "lib/CalendarDate.h"

class QAction;
class QMenu;
class QWidget;

namespace morivo {

class TCalendarCallback;
class TCalendarDocument;
class TCalendarGrid;
class TClipboardText;
class TDocumentManager;
class TItemEdit;
class TUndoBuffer;

class TEditCommands : public QObject {
    Q_OBJECT
public:
    // Told the characters that pasted text lost because they cannot be stored.
    using TUnstorableReport = std::function<void(const std::string& removed)>;

    struct TParts {
        TCalendarGrid& Grid;
        TItemEdit& ItemEdit;
        TDocumentManager& Manager;
        TUndoBuffer& UndoBuffer;
        TCalendarCallback& Callback;
        TClipboardText& Clipboard;
        TUnstorableReport ReportUnstorable;
    };

    explicit TEditCommands(TParts parts, QObject* parent = nullptr);

    // Adds the Edit menu's entries to the menu (the todo list copy stays
    // disabled here; it belongs to the todo panel).
    void BuildEditMenu(QMenu& menu);

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void AppendPaste();
    // "ポップアップ表示される予定文字列をコピー": the cursor day's popup text.
    void CopyPopupText();

    // ---- whole-memo operations on a day (nothing outside 1980..2099) ----
    void CutDay(TDate date);
    void CopyDay(TDate date);
    void PasteDay(TDate date);
    void AppendPasteDay(TDate date);
    // Appends text (dropped on the day) as one undoable action.
    void AppendTextToDay(TDate date, std::string text);
    void CopyDayText(TDate date);
    // Stores text typed into the day (differing from its memo) and records
    // it as an undoable step, so that undoing an earlier action on the day
    // does not silently drop what was typed after it.  The selection stays.
    void RecordTypedMemo(TDate date, std::string text);

    // Sets Undo and Redo from the focused control.
    void UpdateUndoActions();

private:
    bool GridHasFocus() const;
    static QWidget* FocusedControl();
    // The clipboard's text without what cannot be stored; empty when none.
    std::string StorableClipboardText();
    std::string StorableText(std::string text);

    TParts parts_;
    TCalendarDocument& document_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
};

}  // namespace morivo
