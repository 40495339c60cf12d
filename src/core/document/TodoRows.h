#pragma once
// The rules of the todo lists of the window, without any widget: which
// entries get a row and in which order, where a new entry's row goes, how a
// row moves, and the texts that the copy command and the printer take.
//
// A list shows the main document's entries first, then those of the enabled
// referenced data files.  Only the main document's entries ("own" rows) can
// be changed; they always stand together at the top of a list.

#include <span>
#include <string>
#include <vector>

namespace morivo {

class TCalendarDocument;
class TDocumentManager;
class TTodoItem;

struct TTodoRow {
    const TTodoItem* Item = nullptr;
    bool Own = false;  // an entry of the main document

    bool operator==(const TTodoRow&) const = default;
};

// The rows of a freshly filled list; done entries are left out with
// `hideCompleted`.
std::vector<TTodoRow> TodoRows(const TDocumentManager& manager, bool hideCompleted);

// Every entry, done or not, in list order: what the printer lists.
std::vector<const TTodoItem*> CollectAllTodoItems(const TDocumentManager& manager);

// Where the row of a new own entry goes: right after the last own row.
int NewTodoRowIndex(std::span<const TTodoRow> rows);

// Moves the own entry of rows[row] one row up (-1) or down (+1) in the main
// document's list, to the place of the neighbouring row's entry.  Nothing
// moves when the row is not own, has no neighbour there or the neighbour is
// a referenced entry.  Returns whether the document's order changed.
bool MoveTodoRow(TCalendarDocument& document, std::span<const TTodoRow> rows, int row, int direction);

// Puts the own rows of a list into the order of the main document's list
// (after a move); rows of entries no longer in the list keep their place
// at the end of the own rows.
void SortOwnTodoRows(const TCalendarDocument& document, std::vector<TTodoRow>& rows);

// How the copy command writes each entry.
struct TTodoCopyOptions {
    bool All = false;          // done entries too
    bool WithHead = false;     // a head before each name
    std::string Head;          // before an open entry
    std::string CompletedHead; // before a done entry
};

// The clipboard text of the copy command: the main document's entries, then
// those of every referenced data file, enabled or not, in reference order;
// one line per entry, each ending in CR LF.
std::string TodoListCopyText(const TDocumentManager& manager, const TTodoCopyOptions& options);

}  // namespace morivo
