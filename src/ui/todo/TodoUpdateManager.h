#pragma once
// Keeps every todo list view of the program in step with the documents and
// with each other, and turns every change the user makes in one of them
// into a change of the main document: it marks the document modified and
// repaints the calendar when the entry's text names dates, so that the
// dated todo lines in the day cells follow.
//
// The main window owns the one manager and registers its todo panel.  A
// second view (the todo dialog's list) is a TTodoListView made on the same
// manager, which registers it:
//
//     auto* list = new TTodoListView(window.TodoManager(), dialog);  // registered and filled
//     connect(addButton, &QPushButton::clicked, list, &TTodoListView::AddNewItem);
//
// A destroyed view simply drops out (the manager never outlives the window,
// a view may).  Rows hold the entries they show; the rules about rows live
// in core/TodoRows.h.

#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/TodoRows.h"
#include "lib/CalendarDate.h"

class QMenu;
class QWidget;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TCommandGuard;
class TDocumentManager;
class TTodoListView;

class TTodoUpdateManager {
public:
    static constexpr std::string_view kNewItemName = "新しいTodoItem";
    static constexpr std::string_view kDeleteQuestionEnd = " を削除します．よろしいですか？";

    struct TParts {
        TDocumentManager& Manager;
        TCalendarConfiguration& Settings;
        TAsker& Asker;
        TCommandGuard& Guard;
        QWidget* QuestionParent;
        std::function<void()> MarkModified;
        std::function<void()> RepaintCalendar;
        std::function<void(std::string_view link)> OpenLink;
    };

    explicit TTodoUpdateManager(TParts parts);
    ~TTodoUpdateManager();
    TTodoUpdateManager(const TTodoUpdateManager&) = delete;
    TTodoUpdateManager& operator=(const TTodoUpdateManager&) = delete;

    // ---- views ----

    // Adds the view and fills it.  TTodoListView registers itself.
    void RegisterView(TTodoListView& view);
    // Fills every view anew from the documents (after a file was opened,
    // the settings or references changed, and on the user's request).
    void RefreshAll();
    void FillView(TTodoListView& view) const;

    // Done entries get no row.  Turning it on removes the checked rows of
    // every view; turning it off fills them anew.  Kept in the settings.
    bool HideCompleted() const { return hideCompleted_; }
    void SetHideCompleted(bool on);

    // ---- the user's changes, from a view ----

    bool CanEditRow(const TTodoListView& view, int row) const;
    // The LastUpdated of the row's entry; its year completes dates without
    // one in the row's text.  Today for no row.
    TDate DateOfRow(const TTodoListView& view, int row) const;
    // The check box of the row was clicked: an own entry takes the check in
    // every view, a referenced row's check is put back.
    void CheckChanged(TTodoListView& view, int row);
    // The row's caption was edited: an own entry takes the text in every
    // view, a referenced row gets its caption back.
    void RenameItem(TTodoListView& view, int row, const QString& text);
    // Appends "新しいTodoItem" to the main document, adds its row after the
    // last own row of every view and starts editing it in `view`.
    void AddNewItem(TTodoListView& view);
    // After the user's OK, removes an own row's entry everywhere.
    void DeleteItem(TTodoListView& view, int row);
    // Moves an own row's entry one row up (-1) or down (+1) when its
    // neighbour is an own entry; the neighbour row is selected either way.
    void MoveRow(TTodoListView& view, int row, int direction);

    // ---- commands ----

    // Copies the lists as the copy options in the settings say, after the
    // copy dialog (when one is given) was confirmed.
    void CopyListToClipboard();
    // The copy dialog: fills itself from the settings, stores the user's
    // choices back there and returns true when confirmed, false when
    // cancelled.
    void SetCopyDialog(std::function<bool()> dialog) { copyDialog_ = std::move(dialog); }
    // Adds the selected row's links to the end of the view's menu (after
    // the fixed entries, which the caller keeps).
    void AddLinkEntries(const TTodoListView& view, QMenu& menu) const;
    // Every todo entry, done or not, in list order (for printing).
    std::vector<const TTodoItem*> CollectAll() const;

private:
    // The main document's entry that an own row shows.
    TTodoItem& OwnItem(const TTodoItem& shown);
    void EntryChanged(const TTodoItem& item);
    template <class Change>
    void ForEachView(Change change);

    TParts parts_;
    std::vector<QPointer<TTodoListView>> views_;
    bool hideCompleted_ = false;
    std::function<bool()> copyDialog_;
};

}  // namespace morivo
