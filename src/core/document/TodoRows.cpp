#include "core/document/TodoRows.h"

#include <algorithm>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/document/TodoItem.h"

namespace morivo {
namespace {

void AppendRows(const TTodoList& list, bool own, bool hideCompleted, std::vector<TTodoRow>& rows) {
    for (const auto& item : list) {
        if (!(hideCompleted && item->Checked)) rows.push_back({item.get(), own});
    }
}

// Every referenced data file, enabled or not, in reference order.
std::vector<const TCalendarDocument*> AllReferencedDocuments(const TDocumentManager& manager) {
    std::vector<const TCalendarDocument*> documents;
    for (int i = 0; i < manager.References().Count(); ++i) {
        // References that are not calendar documents are skipped.
        if (const auto* document = dynamic_cast<const TCalendarDocument*>(&manager.References().At(i))) {
            documents.push_back(document);
        }
    }
    return documents;
}

void AppendCopyLines(const TTodoList& list, const TTodoCopyOptions& options, std::string& text) {
    for (const auto& item : list) {
        // Done entries are skipped unless All is set, and the head is chosen by the done mark.
        if (item->Checked && !options.All) continue;
        if (options.WithHead) text += item->Checked ? options.CompletedHead : options.Head;
        text += item->GetName();
        text += "\r\n";
    }
}

}  // namespace

std::vector<TTodoRow> TodoRows(const TDocumentManager& manager, bool hideCompleted) {
    std::vector<TTodoRow> rows;
    AppendRows(manager.MainDocument().TodoItems(), true, hideCompleted, rows);
    for (const TCalendarDocument* document : manager.ActiveCalendarDocuments()) {
        AppendRows(document->TodoItems(), false, hideCompleted, rows);
    }
    return rows;
}

std::vector<const TTodoItem*> CollectAllTodoItems(const TDocumentManager& manager) {
    std::vector<const TTodoItem*> items;
    // hideCompleted is false here, so done entries are included.
    for (const TTodoRow& row : TodoRows(manager, false)) items.push_back(row.Item);
    return items;
}

int NewTodoRowIndex(std::span<const TTodoRow> rows) {
    const auto lastOwn = std::find_if(rows.rbegin(), rows.rend(), [](const TTodoRow& row) { return row.Own; });
    // The distance from rend() to the reverse iterator is one past the last own row. Own, own,
    // referenced gives 2; with no own rows, lastOwn is rend() and the result is 0.
    return static_cast<int>(rows.rend() - lastOwn);
}

bool MoveTodoRow(TCalendarDocument& document, std::span<const TTodoRow> rows, int row, int direction) {
    const int neighbour = row + direction;
    const auto inside = [&](int index) { return index >= 0 && index < static_cast<int>(rows.size()); };
    if (!inside(row) || !inside(neighbour)) return false;
    const TTodoRow& moved = rows[static_cast<std::size_t>(row)];
    const TTodoRow& target = rows[static_cast<std::size_t>(neighbour)];
    // Referenced entries are read-only, so a move into or out of them is refused.
    if (!moved.Own || !target.Own) return false;
    TTodoList& list = document.TodoItems();
    const int before = list.IndexOf(*moved.Item);
    // Rows may skip hidden done entries, so the neighbour can be several list places away. With
    // list A B C and done B hidden, moving C up puts it at A's index, giving C A B.
    list.MoveItem(*moved.Item, target.Item);
    // MoveItem does nothing silently when either entry is no longer in the list, so the result
    // compares the positions before and after.
    return list.IndexOf(*moved.Item) != before;
}

void SortOwnTodoRows(const TCalendarDocument& document, std::vector<TTodoRow>& rows) {
    // Only the own prefix is sorted; rows of referenced entries keep their places.
    const auto ownEnd = std::find_if(rows.begin(), rows.end(), [](const TTodoRow& row) { return !row.Own; });
    const auto position = [&](const TTodoRow& row) {
        const int index = document.TodoItems().IndexOf(*row.Item);
        // Entries missing from the list sort after all present ones, and stable_sort keeps their
        // relative order.
        return index < 0 ? document.TodoItems().Count() : index;
    };
    std::stable_sort(rows.begin(), ownEnd, [&](const TTodoRow& a, const TTodoRow& b) {
        return position(a) < position(b);
    });
}

std::string TodoListCopyText(const TDocumentManager& manager, const TTodoCopyOptions& options) {
    std::string text;
    AppendCopyLines(manager.MainDocument().TodoItems(), options, text);
    for (const TCalendarDocument* document : AllReferencedDocuments(manager)) {
        AppendCopyLines(document->TodoItems(), options, text);
    }
    return text;
}

}  // namespace morivo
