#include "ui/todo/TodoUpdateManager.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/TodoItem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtClipboardText.h"
#include "ui/common/QtConversions.h"
#include "ui/editing/CellMenu.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/todo/TodoListView.h"

namespace morivo {

TTodoUpdateManager::TTodoUpdateManager(TParts parts)
    : parts_(std::move(parts)), hideCompleted_(parts_.Settings.HideCompletedTodo) {}

TTodoUpdateManager::~TTodoUpdateManager() = default;

template <class Change>
void TTodoUpdateManager::ForEachView(Change change) {
    // Views destroyed since the last pass have null QPointers and are dropped here, so a change
    // never reaches a deleted view.
    std::erase_if(views_, [](const QPointer<TTodoListView>& view) { return view.isNull(); });
    for (TTodoListView* view : views_) change(*view);
}

// ---- views ----

void TTodoUpdateManager::RegisterView(TTodoListView& view) {
    views_.push_back(&view);
    FillView(view);
}

void TTodoUpdateManager::RefreshAll() {
    ForEachView([this](TTodoListView& view) { FillView(view); });
}

void TTodoUpdateManager::FillView(TTodoListView& view) const {
    view.SetRows(TodoRows(parts_.Manager, hideCompleted_));
}

void TTodoUpdateManager::SetHideCompleted(bool on) {
    // The setting is stored even when unchanged; the views change only when the flag really flips.
    parts_.Settings.HideCompletedTodo = on;
    if (on == hideCompleted_) return;
    hideCompleted_ = on;
    // Rows hidden as done cannot be brought back one by one, so turning the option off fills every
    // view anew.
    if (!on) {
        RefreshAll();
        return;
    }
    ForEachView([](TTodoListView& view) {
        // The loop runs backwards so a deletion never shifts a row not yet visited: with rows 1
        // and 2 checked out of 3, row 2 goes first and row 1 keeps its index.
        for (int row = view.count() - 1; row >= 0; --row) {
            if (view.item(row)->checkState() == Qt::Checked) delete view.takeItem(row);
        }
    });
}

// ---- questions about rows ----

bool TTodoUpdateManager::CanEditRow(const TTodoListView& view, int row) const { return view.RowAt(row).Own; }

TDate TTodoUpdateManager::DateOfRow(const TTodoListView& view, int row) const {
    const TTodoItem* item = view.RowAt(row).Item;
    // With no entry, today's date supplies the reference year.
    return item ? item->GetLastUpdated() : TDate::Today();
}

// ---- changes ----

TTodoItem& TTodoUpdateManager::OwnItem(const TTodoItem& shown) {
    // A row points to the entry it shows; the writable entry is looked up by position in the main
    // document's list.
    TTodoList& list = parts_.Manager.MainDocument().TodoItems();
    return list.GetItem(list.IndexOf(shown));
}

// The main document changed through `item`: modified, and the day cells
// repainted when the entry stands on days.
void TTodoUpdateManager::EntryChanged(const TTodoItem& item) {
    parts_.MarkModified();
    // Only entries that name dates have lines in the day cells, so only they need the calendar
    // repainted.
    if (item.GetDateCount() > 0) parts_.RepaintCalendar();
}

void TTodoUpdateManager::CheckChanged(TTodoListView& view, int row) {
    const TTodoRow changed = view.RowAt(row);
    if (!changed.Item) return;
    if (!changed.Own) {
        // Referenced entries belong to other documents; the row's check is reset from the entry.
        view.ShowEntry(row);  // a referenced entry keeps its mark
        return;
    }
    TTodoItem& item = OwnItem(*changed.Item);
    const bool checked = view.item(row)->checkState() == Qt::Checked;
    // Another view may have applied this check already, so an equal state changes nothing.
    if (checked == item.Checked) return;
    item.Checked = checked;
    ForEachView([&](TTodoListView& other) {
        const int shown = other.RowOf(item);
        if (shown >= 0) other.ShowEntry(shown);
        else if (!checked) FillView(other);  // it was hidden as done: it comes back
    });
    EntryChanged(item);
}

void TTodoUpdateManager::RenameItem(TTodoListView& view, int row, const QString& text) {
    const TTodoRow changed = view.RowAt(row);
    if (!changed.Item) return;
    if (!changed.Own) {
        view.ShowEntry(row);
        return;
    }
    TTodoItem& item = OwnItem(*changed.Item);
    std::string name = ToStdString(text);
    if (name == item.GetName()) return;
    // Read before SetName, since the old text may have named dates that the new one does not.
    const bool hadDates = item.GetDateCount() > 0;
    item.SetName(std::move(name));
    ForEachView([&](TTodoListView& other) {
        if (const int shown = other.RowOf(item); shown >= 0) other.ShowEntry(shown);
    });
    parts_.MarkModified();
    // Lines leave the days the old text named as well as reach the new ones.
    if (hadDates || item.GetDateCount() > 0) parts_.RepaintCalendar();
}

void TTodoUpdateManager::AddNewItem(TTodoListView& view) {
    auto created = std::make_unique<TTodoItem>();
    created->SetName(std::string(kNewItemName));
    // The address is kept before ownership moves into the list; moving the unique_ptr leaves the
    // entry where it is.
    const TTodoItem& item = *created;
    parts_.Manager.MainDocument().TodoItems().Add(std::move(created));
    ForEachView([&](TTodoListView& other) {
        const std::vector<TTodoRow> rows = other.Rows();
        // Each view's current rows decide where the new row goes, so views with different rows
        // each get the right index.
        other.InsertRow(NewTodoRowIndex(rows), {&item, true});
    });
    parts_.MarkModified();
    // Editing starts only in the view that asked, after every view holds the row.
    const int row = view.RowOf(item);
    view.setCurrentRow(row);
    view.setFocus();
    view.editItem(view.item(row));
}

void TTodoUpdateManager::DeleteItem(TTodoListView& view, int row) {
    const TTodoRow chosen = view.RowAt(row);
    if (!chosen.Item || !chosen.Own) return;
    // The question is the quoted entry name followed by kDeleteQuestionEnd.
    const QString question =
        QStringLiteral("\"%1\"%2").arg(ToQString(chosen.Item->GetName()), ToQString(kDeleteQuestionEnd));
    if (parts_.Asker.Ask(parts_.QuestionParent, question, TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    const TTodoItem& item = *chosen.Item;
    // Rows leave every view before the entry leaves the document, so no row is left pointing at a
    // removed entry.
    ForEachView([&](TTodoListView& other) {
        if (const int shown = other.RowOf(item); shown >= 0) delete other.takeItem(shown);
    });
    // Read while the entry is still in the document's list.
    const bool hadDates = item.GetDateCount() > 0;
    parts_.Manager.MainDocument().TodoItems().Remove(item);
    parts_.MarkModified();
    if (hadDates) parts_.RepaintCalendar();
}

void TTodoUpdateManager::MoveRow(TTodoListView& view, int row, int direction) {
    if (!view.RowAt(row).Own) return;
    const int neighbour = row + direction;
    // A move off either end returns with nothing selected: row 0 moved up gives neighbour -1.
    if (neighbour < 0 || neighbour >= view.count()) return;
    TCalendarDocument& document = parts_.Manager.MainDocument();
    // MoveTodoRow decides whether the swap is allowed, for example whether the neighbour is an own
    // entry; only then are all views re-sorted and modified.
    if (MoveTodoRow(document, view.Rows(), row, direction)) {
        ForEachView([&](TTodoListView& other) {
            std::vector<TTodoRow> rows = other.Rows();
            SortOwnTodoRows(document, rows);
            // The current index is kept across SetRows, which clears the selection along with the
            // rows.
            const int current = other.currentRow();
            other.SetRows(rows);
            other.setCurrentRow(current);
        });
        parts_.MarkModified();
        parts_.RepaintCalendar();
    }
    // The neighbour row is selected even when nothing moved, as the header promises.
    view.setCurrentRow(neighbour);
    view.scrollToItem(view.item(neighbour));
    view.setFocus();
}

// ---- commands ----

void TTodoUpdateManager::CopyListToClipboard() {
    // With no dialog set, the copy happens at once; a dialog that returns false cancels it.
    if (copyDialog_ && !copyDialog_()) return;
    const TCalendarConfiguration& settings = parts_.Settings;
    const TTodoCopyOptions options{settings.CopyTodoAll, settings.CopyTodoWithHeadString, settings.CopyTodoHead,
                                   settings.CopyTodoHeadForCompleted};
    TQtClipboardText().SetText(TodoListCopyText(parts_.Manager, options));
}

void TTodoUpdateManager::AddLinkEntries(const TTodoListView& view, QMenu& menu) const {
    const TTodoItem* item = view.RowAt(view.currentRow()).Item;
    // A row with no entry or no links adds nothing, not even the separator.
    if (!item || item->LinkCount() == 0) return;
    menu.addSeparator();
    for (int i = 0; i < item->LinkCount(); ++i) {
        const std::string link = item->GetLink(i);
        QAction* entry = menu.addAction(MenuCaption(link));
        // The link is captured by value, so the action still opens it after the entry changes; the
        // menu owns the action and is the connection's context.
        QObject::connect(entry, &QAction::triggered, &menu,
                         parts_.Guard.Slot([this, link] { parts_.OpenLink(link); }));
    }
}

std::vector<const TTodoItem*> TTodoUpdateManager::CollectAll() const { return CollectAllTodoItems(parts_.Manager); }

}  // namespace morivo
