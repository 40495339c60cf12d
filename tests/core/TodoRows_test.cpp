// The rules of the todo lists: rows of the main document first, then of
// the enabled referenced files; where new rows go; moves that change the
// document's order only between own entries; lists kept in the document's
// order; the copy text and the printer's list.

#include "core/document/TodoRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../config/TempFolder.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/document/TodoItem.h"

namespace morivo {
namespace {

struct TEntry {
    std::string Name;
    bool Checked = false;
};

void AddEntries(TCalendarDocument& document, const std::vector<TEntry>& entries) {
    for (const TEntry& entry : entries) {
        auto item = std::make_unique<TTodoItem>();
        item->SetName(entry.Name);
        item->Checked = entry.Checked;
        document.TodoItems().Add(std::move(item));
    }
}

std::vector<std::string> Names(const std::vector<TTodoRow>& rows) {
    std::vector<std::string> names;
    for (const TTodoRow& row : rows) names.push_back((row.Own ? "" : "ref:") + row.Item->GetName());
    return names;
}

std::vector<std::string> DocumentOrder(const TCalendarDocument& document) {
    std::vector<std::string> names;
    for (const auto& item : document.TodoItems()) names.push_back(item->GetName());
    return names;
}

// A main document with A, B (done), C; an enabled reference with R1, R2
// (done); a disabled reference with D.
class TodoRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteReference("enabled.cal", {{"R1"}, {"R2", true}});
        WriteReference("disabled.cal", {{"D"}});
        ASSERT_TRUE(manager_.References().Add(folder_.File("enabled.cal")));
        ASSERT_TRUE(manager_.References().Add(folder_.File("disabled.cal") + "|False"));
        AddEntries(manager_.MainDocument(), {{"A"}, {"B", true}, {"C"}});
    }

    void WriteReference(const std::string& name, const std::vector<TEntry>& entries) {
        TCalendarDocument document;
        AddEntries(document, entries);
        document.SaveToFile(folder_.File(name));
    }

    test::TempFolder folder_;
    TDocumentManager manager_{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
};

TEST_F(TodoRowsTest, OwnRowsComeFirstThenEnabledReferences) {
    EXPECT_EQ(Names(TodoRows(manager_, false)), (std::vector<std::string>{"A", "B", "C", "ref:R1", "ref:R2"}));
    EXPECT_EQ(Names(TodoRows(manager_, true)), (std::vector<std::string>{"A", "C", "ref:R1"}));
    std::vector<std::string> printed;
    for (const TTodoItem* item : CollectAllTodoItems(manager_)) printed.push_back(item->GetName());
    EXPECT_EQ(printed, (std::vector<std::string>{"A", "B", "C", "R1", "R2"}));
}

TEST_F(TodoRowsTest, NewRowsGoAfterTheLastOwnRow) {
    EXPECT_EQ(NewTodoRowIndex(TodoRows(manager_, false)), 3);
    EXPECT_EQ(NewTodoRowIndex(TodoRows(manager_, true)), 2);
    TDocumentManager empty(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    EXPECT_EQ(NewTodoRowIndex(TodoRows(empty, false)), 0);
    const std::vector<TTodoRow> onlyReferenced{{TodoRows(manager_, false).back().Item, false}};
    EXPECT_EQ(NewTodoRowIndex(onlyReferenced), 0);
}

TEST_F(TodoRowsTest, MovesChangeTheOrderOnlyBetweenOwnEntries) {
    struct TCase {
        bool HideCompleted;
        int Row;
        int Direction;
        bool Moved;
        std::vector<std::string> Order;
    };
    const TCase cases[] = {
        {false, 0, -1, false, {"A", "B", "C"}},  // the first row up: no neighbour
        {false, 0, +1, true, {"B", "A", "C"}},
        {false, 2, -1, true, {"A", "C", "B"}},
        {false, 2, +1, false, {"A", "B", "C"}},  // the last own row down: a referenced neighbour
        {false, 3, -1, false, {"A", "B", "C"}},  // a referenced row never moves
        {true, 0, +1, true, {"B", "C", "A"}},    // the neighbour shown is C: A takes C's place
        {false, 7, -1, false, {"A", "B", "C"}},  // no such row
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.Row << " direction " << c.Direction);
        TCalendarDocument& document = manager_.MainDocument();
        document.TodoItems().Clear();
        AddEntries(document, {{"A"}, {"B", true}, {"C"}});
        const std::vector<TTodoRow> rows = TodoRows(manager_, c.HideCompleted);
        EXPECT_EQ(MoveTodoRow(document, rows, c.Row, c.Direction), c.Moved);
        EXPECT_EQ(DocumentOrder(document), c.Order);
    }
}

// Every list follows the document after a move, whatever it hides: a list
// that hides B and one that shows it both end in the document's order.
TEST_F(TodoRowsTest, ListsFollowTheDocumentsOrder) {
    std::vector<TTodoRow> full = TodoRows(manager_, false);
    std::vector<TTodoRow> hiding = TodoRows(manager_, true);
    ASSERT_TRUE(MoveTodoRow(manager_.MainDocument(), hiding, 0, +1));
    SortOwnTodoRows(manager_.MainDocument(), full);
    SortOwnTodoRows(manager_.MainDocument(), hiding);
    EXPECT_EQ(Names(full), (std::vector<std::string>{"B", "C", "A", "ref:R1", "ref:R2"}));
    EXPECT_EQ(Names(hiding), (std::vector<std::string>{"C", "A", "ref:R1"}));
}

TEST_F(TodoRowsTest, CopyTextCoversEveryReferencedFile) {
    struct TCase {
        TTodoCopyOptions Options;
        std::string Text;
    };
    const TCase cases[] = {
        {{false, false, "[ ]", "[x]"}, "A\r\nC\r\nR1\r\nD\r\n"},
        {{false, true, "[ ]", "[x]"}, "[ ]A\r\n[ ]C\r\n[ ]R1\r\n[ ]D\r\n"},
        {{true, true, "[ ]", "[x]"}, "[ ]A\r\n[x]B\r\n[ ]C\r\n[ ]R1\r\n[x]R2\r\n[ ]D\r\n"},
        {{true, false, "-", "+"}, "A\r\nB\r\nC\r\nR1\r\nR2\r\nD\r\n"},
    };
    for (const TCase& c : cases) EXPECT_EQ(TodoListCopyText(manager_, c.Options), c.Text);
    TDocumentManager empty(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    EXPECT_EQ(TodoListCopyText(empty, {true, true, "[ ]", "[x]"}), "");
}

}  // namespace
}  // namespace morivo
