#include "core/TodoListCopy.h"

#include <gtest/gtest.h>

#include "../config/TempFolder.h"
#include "core/CalendarDocument.h"
#include "core/DocumentManager.h"
#include "core/TodoItem.h"

namespace morivo {
namespace {

const TDate kDay = TDate::FromYmd(2024, 5, 10);

// Each item gets the same fixed date, which no expected text contains, and the list takes
// ownership of it.
void AddTodo(TTodoList& list, const std::string& name, bool checked) {
    auto item = std::make_unique<TTodoItem>(name, kDay);
    item->Checked = checked;
    list.Add(std::move(item));
}

TEST(TodoListCopy, LinesOfOneList) {
    TTodoList list;
    AddTodo(list, "A", false);
    AddTodo(list, "B", true);
    const struct {
        TTodoCopyOptions options;
        const char* text;
    } cases[] = {
        {{false, false, "[ ]", "[x]"}, "A\r\n"},
        {{false, true, "[ ]", "[x]"}, "[ ]A\r\n"},
        {{true, false, "[ ]", "[x]"}, "A\r\nB\r\n"},
        {{true, true, "[ ]", "[x]"}, "[ ]A\r\n[x]B\r\n"},
        {{true, true, "・", "済 "}, "・A\r\n済 B\r\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        AppendTodoCopyLines(list, c.options, text);
        EXPECT_EQ(text, c.text) << c.options.All << c.options.WithHead << c.options.Head;
    }
    std::string empty;
    // An empty list adds nothing, not even a line break.
    AppendTodoCopyLines(TTodoList(), TTodoCopyOptions{true, true}, empty);
    EXPECT_EQ(empty, "");
}

// The main document's entries first, then each referenced file's, whether
// the reference is switched on or not.
TEST(TodoListCopy, MainDocumentThenEveryReferencedFile) {
    test::TempFolder folder;
    TCalendarDocument referenced;
    AddTodo(referenced.TodoItems(), "参照1", false);
    AddTodo(referenced.TodoItems(), "参照2", true);
    referenced.SaveToFile(folder.File("other.cal"));

    TDocumentManager manager(folder.File("no-holidays.txt"));
    ASSERT_TRUE(manager.OpenFile(""));
    AddTodo(manager.MainDocument().TodoItems(), "主", false);
    ASSERT_TRUE(manager.AddReference(folder.File("other.cal")));
    // Reference 0 is switched off, yet both texts below still hold its entries.
    manager.GetReference(0).Enabled = false;

    EXPECT_EQ(TodoListCopyText(manager, TTodoCopyOptions{true, true, "[ ]", "[x]"}),
              "[ ]主\r\n[ ]参照1\r\n[x]参照2\r\n");
    // Default options copy neither checked entries nor heads, so the checked entry 参照2 is left
    // out.
    EXPECT_EQ(TodoListCopyText(manager, TTodoCopyOptions{}), "主\r\n参照1\r\n");
}

}  // namespace
}  // namespace morivo
