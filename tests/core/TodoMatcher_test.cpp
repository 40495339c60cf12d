/*
 * Checks TTodoMatcher, which reads the list that Source points to. For every month/day in an
 * entry's text that names the asked date, read in the entry's own year, it appends the entry's
 * name once. The fixture's four entries all carry 2008-11-02, so "12/24" means 2008-12-24, and the
 * entry naming 12/24 twice yields two lines. The calendar settings passed in decide which entries
 * show and with what head: HideCompletedTodoOnCalendar, ShowTodoLiteral and the two head literals.
 */
#include "core/search/TodoMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/TodoItem.h"

namespace morivo {
namespace {

TDate Day(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

void AddEntry(TTodoList& list, const char* name, bool checked) {
    auto item = std::make_unique<TTodoItem>(name, Day(2008, 11, 2));
    item->Checked = checked;
    list.Add(std::move(item));
}

class TodoMatcherTest : public testing::Test {
protected:
    TodoMatcherTest() {
        AddEntry(list_, "Call A 12/24", false);
        AddEntry(list_, "Pay 12/24, remind 12/24", true);
        AddEntry(list_, "Party 12/25", false);
        AddEntry(list_, "No date at all", false);
        // The matcher keeps only a pointer; list_ is declared before matcher_ and so outlives it.
        matcher_.Source = &list_;
    }

    std::vector<std::string> Collect(TDate day) const {
        std::vector<std::string> lines;
        matcher_.CollectForDate(settings_, lines, day);
        return lines;
    }

    TTodoList list_;
    TTodoMatcher matcher_;
    TCalendarConfiguration settings_{""};  // defaults, never loaded
};

struct TSettingsCase {
    const char* What;
    bool HideCompletedTodoOnCalendar;
    bool ShowTodoLiteral;
    const char* TodoHeadLiteral;  // nullptr: the default
    const char* DoneHeadLiteral;
    std::vector<std::string> Expected;  // lines for 2008-12-24
};

TEST_F(TodoMatcherTest, CollectForDateFollowsTheTodoListSettings) {
    const TSettingsCase cases[] = {
        {"defaults", false, false, nullptr, nullptr,
         {"Call A 12/24", "Pay 12/24, remind 12/24", "Pay 12/24, remind 12/24"}},
        {"done entries hidden", true, false, nullptr, nullptr, {"Call A 12/24"}},
        {"head literals", false, true, nullptr, nullptr,
         {"TODO: Call A 12/24", "DONE: Pay 12/24, remind 12/24", "DONE: Pay 12/24, remind 12/24"}},
        {"own head literals", false, true, "[ ]", "", {"[ ]Call A 12/24", "Pay 12/24, remind 12/24",
                                                       "Pay 12/24, remind 12/24"}},
        {"literals unused while they are off", false, false, "[ ]", "[x]",
         {"Call A 12/24", "Pay 12/24, remind 12/24", "Pay 12/24, remind 12/24"}},
        {"done entries hidden, head literals", true, true, nullptr, nullptr, {"TODO: Call A 12/24"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from fresh defaults, so literals set by an earlier case do not carry
        // over.
        settings_ = TCalendarConfiguration("");
        settings_.HideCompletedTodoOnCalendar = c.HideCompletedTodoOnCalendar;
        settings_.ShowTodoLiteral = c.ShowTodoLiteral;
        if (c.TodoHeadLiteral) settings_.TodoHeadLiteral = c.TodoHeadLiteral;
        if (c.DoneHeadLiteral) settings_.DoneHeadLiteral = c.DoneHeadLiteral;
        EXPECT_EQ(Collect(Day(2008, 12, 24)), c.Expected);
    }
}

// The 2009 date misses because 12/24 is read in 2008, the entry's year.
TEST_F(TodoMatcherTest, OnlyTheNamedDaysOfTheEntrysYearMatch) {
    EXPECT_EQ(Collect(Day(2008, 12, 25)), std::vector<std::string>{"Party 12/25"});
    EXPECT_TRUE(Collect(Day(2009, 12, 24)).empty());
    EXPECT_TRUE(Collect(Day(2008, 12, 23)).empty());
}

TEST_F(TodoMatcherTest, TheCallersSettingsForTodoItemsAreNotLookedAt) {
    const auto expected = Collect(Day(2008, 12, 24));
    settings_.ShowTodoItems = !settings_.ShowTodoItems;
    settings_.HideDaystringTodoOnCalendar = !settings_.HideDaystringTodoOnCalendar;
    settings_.HideCompletedTodo = !settings_.HideCompletedTodo;
    EXPECT_EQ(Collect(Day(2008, 12, 24)), expected);
}

TEST_F(TodoMatcherTest, LinesAreAppendedAndOneMatcherServesSeveralLists) {
    TTodoList other;
    AddEntry(other, "Other 12/24", false);

    // The vector keeps "kept" and each call appends to it; with Source null, the third call adds
    // nothing.
    std::vector<std::string> lines{"kept"};
    matcher_.CollectForDate(settings_, lines, Day(2008, 12, 24));
    matcher_.Source = &other;
    matcher_.CollectForDate(settings_, lines, Day(2008, 12, 24));
    matcher_.Source = nullptr;
    matcher_.CollectForDate(settings_, lines, Day(2008, 12, 24));
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "Call A 12/24", "Pay 12/24, remind 12/24",
                                               "Pay 12/24, remind 12/24", "Other 12/24"}));
}

TEST_F(TodoMatcherTest, ARenamedEntryMovesToTheDayOfItsNewText) {
    // The new date makes 12/24 read in 2009, so the entry leaves 2008-12-24.
    list_.GetItem(0).SetName("Call B 12/24", Day(2009, 1, 3));
    EXPECT_EQ(Collect(Day(2009, 12, 24)), std::vector<std::string>{"Call B 12/24"});
    EXPECT_EQ(Collect(Day(2008, 12, 24)),
              (std::vector<std::string>{"Pay 12/24, remind 12/24", "Pay 12/24, remind 12/24"}));
}

}  // namespace
}  // namespace morivo
