#include "core/document/TodoItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace morivo {
namespace {

TDate Day(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The dates as text, so a mismatch prints readable dates.
std::vector<std::string> DateTexts(const TTodoItem& item) {
    std::vector<std::string> texts;
    for (const TDate date : item.Dates()) texts.push_back(DateToText(date));
    return texts;
}

// "name|True|yyyy/mm/dd" per entry, in list order.
std::vector<std::string> Describe(const TTodoList& list) {
    std::vector<std::string> lines;
    for (const auto& item : list)
        lines.push_back(item->GetName() + "|" + (item->Checked ? "True" : "False") + "|" +
                        DateToText(item->GetLastUpdated()));
    return lines;
}

// ---- The dates named in an entry ----

struct TDatesCase {
    const char* Name;
    TDate LastUpdated;
    std::vector<std::string> Expected;
};

// A date without a year takes the last update's year: 12/24 is 2008/12/24 for an entry updated
// 2008/11/2 and 2009/12/24 for one updated 2009/1/3.
TEST(TodoItem, DatesComeFromTheNameInTheYearOfTheLastUpdate) {
    // A two-digit year such as 08 counts as 2008 whatever the update year; dates outside the span,
    // and 2/29 in a year without one, are dropped; a repeated date is kept twice; nine dates give
    // only the first eight.
    const TDatesCase cases[] = {
        {"Call A 12/24", Day(2008, 11, 2), {"2008/12/24"}},
        {"Call A 12/24", Day(2009, 1, 3), {"2009/12/24"}},
        {"Trip 2010/3/4 back 5/6", Day(2008, 1, 1), {"2010/03/04", "2008/05/06"}},
        {"two-digit year 08/12/24", Day(2031, 6, 1), {"2008/12/24"}},
        {"two-digit year 60/1/1 lies before 1980", Day(2008, 6, 1), {}},
        {"Pay 12/24, remind 12/24", Day(2008, 1, 1), {"2008/12/24", "2008/12/24"}},
        {"1/1 1/2 1/3 1/4 1/5 1/6 1/7 1/8 1/9", Day(2008, 1, 1),
         {"2008/01/01", "2008/01/02", "2008/01/03", "2008/01/04", "2008/01/05", "2008/01/06", "2008/01/07",
          "2008/01/08"}},
        {"leap day 2/29", Day(2008, 3, 1), {"2008/02/29"}},
        {"leap day 2/29", Day(2009, 3, 1), {}},
        {"out of the span 1979/12/31 2100/1/1", Day(2008, 1, 1), {}},
        {"see http://example.com/x?a=1 on 3/3", Day(2008, 1, 1), {"2008/03/03"}},
        {"締切は 4/1 です", Day(2012, 2, 1), {"2012/04/01"}},
        {"", Day(2008, 1, 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " / " + DateToText(c.LastUpdated));
        const TTodoItem item(c.Name, c.LastUpdated);
        EXPECT_EQ(DateTexts(item), c.Expected);
        // ASSERT, not EXPECT, so the loop below never indexes past the dates when the count is
        // wrong.
        ASSERT_EQ(item.GetDateCount(), static_cast<std::int32_t>(c.Expected.size()));
        // Indexed access must agree with the vector Dates gives.
        for (std::int32_t i = 0; i < item.GetDateCount(); ++i) EXPECT_EQ(item.GetDate(i), item.Dates()[i]);
        EXPECT_EQ(item.GetLastUpdated(), c.LastUpdated);
    }
}

// Dates stop at kMaxTodoDates, which the nine-date case above puts at eight, but links keep them
// all: the address first, then the nine dates, so the last link is the ninth date.
TEST(TodoItem, AllDatesStayLinksBeyondTheEighth) {
    const TTodoItem item("1/1 1/2 1/3 1/4 1/5 1/6 1/7 1/8 1/9 http://a.example", Day(2008, 1, 1));
    EXPECT_EQ(item.GetDateCount(), kMaxTodoDates);
    ASSERT_EQ(item.LinkCount(), 10);
    EXPECT_EQ(item.GetLink(0), "http://a.example");
    EXPECT_EQ(item.GetLink(9), "2008/01/09");
}

// Both bounds are checked: -1 and one past the single date throw std::out_of_range, for dates and
// for links alike.
TEST(TodoItem, IndexesOutsideTheDatesAndLinksThrow) {
    const TTodoItem item("Call 12/24", Day(2008, 1, 1));
    EXPECT_THROW(item.GetDate(1), std::out_of_range);
    EXPECT_THROW(item.GetDate(-1), std::out_of_range);
    EXPECT_THROW(item.GetLink(1), std::out_of_range);
    EXPECT_EQ(item.GetLink(0), "2008/12/24");
}

TEST(TodoItem, ANewEntryIsEmptyAndLastUpdatedToday) {
    // Today is read before and after the entry is made, so the test still holds if the day changes
    // while it runs.
    const TDate before = TDate::Today();
    const TTodoItem item;
    EXPECT_EQ(item.GetName(), "");
    EXPECT_FALSE(item.Checked);
    EXPECT_GE(item.GetLastUpdated(), before);
    EXPECT_LE(item.GetLastUpdated(), TDate::Today());
    EXPECT_EQ(item.GetDateCount(), 0);
    EXPECT_EQ(item.LinkCount(), 0);
}

TEST(TodoItem, RenamingMovesTheDatesToTheYearOfTheRename) {
    TTodoItem item("Call A 12/24", Day(2008, 11, 2));
    ASSERT_EQ(DateTexts(item), std::vector<std::string>{"2008/12/24"});

    // The rename brings its own date: the stamp becomes 2009/1/3 and 12/24 moves into 2009.
    item.SetName("Call B 12/24", Day(2009, 1, 3));
    EXPECT_EQ(item.GetLastUpdated(), Day(2009, 1, 3));
    EXPECT_EQ(DateTexts(item), std::vector<std::string>{"2009/12/24"});

    // The same text again is no change.
    item.SetName("Call B 12/24", Day(2010, 5, 5));
    // The later date passed with the unchanged text is not taken.
    EXPECT_EQ(item.GetLastUpdated(), Day(2009, 1, 3));
    EXPECT_EQ(DateTexts(item), std::vector<std::string>{"2009/12/24"});

    // A change of letter case is a change.
    item.SetName("call b 12/24", Day(2010, 5, 5));
    // Names are compared with letter case, so this counts as a change and both stamp and year move
    // to 2010.
    EXPECT_EQ(item.GetLastUpdated(), Day(2010, 5, 5));
    EXPECT_EQ(DateTexts(item), std::vector<std::string>{"2010/12/24"});
}

TEST(TodoItem, CheckingChangesNeitherTheLastUpdateNorTheDates) {
    TTodoItem item("Call A 12/24", Day(2008, 11, 2));
    // Checked is a plain field; setting it runs no update of the stamp or the dates.
    item.Checked = true;
    EXPECT_EQ(item.GetLastUpdated(), Day(2008, 11, 2));
    EXPECT_EQ(DateTexts(item), std::vector<std::string>{"2008/12/24"});
}

// ---- The list ----

// Fills the list with the entries "a", "b", "c", "d" and returns them.
std::vector<TTodoItem*> FillAbcd(TTodoList& list) {
    list.Clear();
    std::vector<TTodoItem*> items;
    for (const char* name : {"a", "b", "c", "d"})
        items.push_back(&list.GetItem(list.Add(std::make_unique<TTodoItem>(name, Day(2008, 1, 1)))));
    return items;
}

std::string Order(const TTodoList& list) {
    std::string order;
    for (const auto& item : list) order += item->GetName();
    return order;
}

TEST(TodoList, AddReturnsTheIndexAndRemoveFreesOnlyItsOwnEntries) {
    TTodoList list;
    const auto items = FillAbcd(list);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf(*items[2]), 2);
    // A fifth entry gets index 4, one past the last of a, b, c and d.
    EXPECT_EQ(list.Add(std::make_unique<TTodoItem>()), 4);

    const TTodoItem stranger("x", Day(2008, 1, 1));
    // An entry the list does not hold is neither removed nor found.
    EXPECT_FALSE(list.Remove(stranger));
    EXPECT_EQ(list.IndexOf(stranger), -1);
    EXPECT_TRUE(list.Remove(*items[1]));
    EXPECT_EQ(Order(list), "acd");
    // After b is removed four entries remain, so 4 is past the end and GetItem throws.
    EXPECT_THROW(list.GetItem(4), std::out_of_range);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The moved entry ends at the index its target held before the move, and with no target at the
// end. Moving a to c: without a the list is bcd, and inserting at c's old index 2 gives bcad;
// moving d to b inserts at 1 into abc, giving adbc.
TEST(TodoList, MoveItemTakesTheIndexTheTargetHolds) {
    struct TMoveCase {
        int Item;
        int Target;  // -1: no target
        const char* Expected;
    };
    const TMoveCase cases[] = {
        {0, 2, "bcad"}, {3, 1, "adbc"}, {1, 1, "abcd"}, {0, -1, "bcda"}, {3, -1, "abcd"}, {3, 0, "dabc"},
    };
    TTodoList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Item << " to " << c.Target);
        // Refilled so that each case starts from abcd.
        const auto items = FillAbcd(list);
        list.MoveItem(*items[c.Item], c.Target < 0 ? nullptr : items[c.Target]);
        EXPECT_EQ(Order(list), c.Expected);
    }
}

TEST(TodoList, MoveItemIgnoresEntriesOfOtherLists) {
    TTodoList list;
    const auto items = FillAbcd(list);
    const TTodoItem stranger("x", Day(2008, 1, 1));
    // One call moves an entry the list does not hold, the other targets one; both leave the order
    // as it was.
    list.MoveItem(stranger, items[0]);
    list.MoveItem(*items[0], &stranger);
    EXPECT_EQ(Order(list), "abcd");
}

// ---- The todo section ----

std::vector<std::string> ReadSectionFile(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("#")) lines.push_back(line);
    return lines;
}

TEST(TodoSection, WritesFiveLinesPerEntryAndReadsThemBack) {
    const std::vector<std::string> expected = ReadSectionFile(MORIVO_TEST_DATA_DIR "/todo_section.txt");
    // An empty expectation means the file was not read; stop rather than compare against nothing.
    ASSERT_FALSE(expected.empty());

    struct TEntry {
        const char* Name;
        bool Checked;
        TDate LastUpdated;
    };
    // The entries cover a date with its own year, '=' signs and a comma in a name, an empty name,
    // and both ends of the calendar span.
    const TEntry entries[] = {
        {"Call A 12/24", false, Day(2008, 11, 2)},
        {"請求書を送る 2009/1/5", true, Day(2008, 12, 20)},
        {"a=b, key=value", false, MinCalendarDate},
        {"", true, MaxCalendarDate},
    };
    TTodoList list;
    for (const auto& e : entries) {
        auto item = std::make_unique<TTodoItem>(e.Name, e.LastUpdated);
        item->Checked = e.Checked;
        list.Add(std::move(item));
    }
    // A line already in the vector shows that WriteSection appends after it; it is removed before
    // comparing.
    std::vector<std::string> written{"__TODO_HEADER__"};
    list.WriteSection(written);
    written.erase(written.begin());  // the section writer appends
    EXPECT_EQ(written, expected);

    // The last index is inclusive, hence size minus one; 2020/1/1 is the reading day, used only
    // where a record lacks a usable date.
    const auto read = ReadTodoList(written, 0, static_cast<std::int32_t>(written.size()) - 1, Day(2020, 1, 1));
    EXPECT_EQ(Describe(*read), Describe(list));
    // The dates come back in the stored year, not the reading day's.
    EXPECT_EQ(DateTexts(read->GetItem(0)), std::vector<std::string>{"2008/12/24"});
    std::vector<std::string> rewritten;
    read->WriteSection(rewritten);
    // Writing the read list again gives the same lines, so a round trip keeps every field.
    EXPECT_EQ(rewritten, expected);
}

TEST(TodoSection, AnEmptyListWritesNothing) {
    std::vector<std::string> lines{"__TODO_HEADER__"};
    TTodoList().WriteSection(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"__TODO_HEADER__"});
}

TEST(TodoSection, LineBreaksInANameAreWrittenAsBlanks) {
    TTodoList list;
    // Each break, whether CRLF, CR or LF, becomes one blank, so "one\r\ntwo" turns into "one two"
    // and the name stays on its single Name= line.
    list.Add(std::make_unique<TTodoItem>("one\r\ntwo\rthree\nfour\n", Day(2008, 1, 1)));
    list.Add(std::make_unique<TTodoItem>("\r\n__END_TODO_ITEM__", Day(2008, 1, 1)));
    std::vector<std::string> lines;
    list.WriteSection(lines);
    // Two entries at five lines each; the Name lines are the second of each group.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Name=one two three four ");
    // The leading break turns into a blank, so this line is never read as the end marker and the
    // entry's own end line still closes it.
    EXPECT_EQ(lines[6], "Name= __END_TODO_ITEM__");
    // Read back without a reading day; the stored dates are all present, so none is needed.
    const auto read = ReadTodoList(lines, 0, 9);
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->GetItem(1).GetName(), " __END_TODO_ITEM__");
}

struct TReadCase {
    const char* What;
    std::vector<std::string> Lines;
    std::vector<std::string> Expected;  // as Describe gives them; today is 2020/01/01
};

TEST(TodoSection, ReaderCopesWithMalformedRecords) {
    // A begin line inside an open record drops what that record had read, so "lost" vanishes;
    // "unfinished" never meets an end line. Checked is true for any nonzero whole number or true
    // in any letter case, and false for yes, an empty value, 1x or no line.
    const TReadCase cases[] = {
        {"no LastUpdated line gives today",
         {"__BEGIN_TODO_ITEM__", "Name=a", "Checked=False", "__END_TODO_ITEM__"},
         {"a|False|2020/01/01"}},
        {"a bad date gives today",
         {"__BEGIN_TODO_ITEM__", "Name=a", "LastUpdated=2008/2/30", "__END_TODO_ITEM__", "__BEGIN_TODO_ITEM__",
          "Name=b", "LastUpdated=", "__END_TODO_ITEM__"},
         {"a|False|2020/01/01", "b|False|2020/01/01"}},
        {"done marks as numbers or in any letter case",
         {"__BEGIN_TODO_ITEM__", "Checked=1", "Name=one", "__END_TODO_ITEM__",   //
          "__BEGIN_TODO_ITEM__", "Checked=-1", "Name=minus", "__END_TODO_ITEM__",  //
          "__BEGIN_TODO_ITEM__", "Checked=0", "Name=zero", "__END_TODO_ITEM__",    //
          "__BEGIN_TODO_ITEM__", "Checked=tRUE", "Name=true", "__END_TODO_ITEM__", //
          "__BEGIN_TODO_ITEM__", "Checked=FALSE", "Name=false", "__END_TODO_ITEM__"},
         {"one|True|2020/01/01", "minus|True|2020/01/01", "zero|False|2020/01/01", "true|True|2020/01/01",
          "false|False|2020/01/01"}},
        {"an unreadable or missing done mark is false",
         {"__BEGIN_TODO_ITEM__", "Checked=yes", "Name=yes", "__END_TODO_ITEM__",  //
          "__BEGIN_TODO_ITEM__", "Checked=", "Name=empty", "__END_TODO_ITEM__",   //
          "__BEGIN_TODO_ITEM__", "Checked=1x", "Name=1x", "__END_TODO_ITEM__",    //
          "__BEGIN_TODO_ITEM__", "Name=none", "__END_TODO_ITEM__"},
         {"yes|False|2020/01/01", "empty|False|2020/01/01", "1x|False|2020/01/01", "none|False|2020/01/01"}},
        {"keys in any letter case; the first matching line wins; the value keeps its '='",
         {"__BEGIN_TODO_ITEM__", "NAME=x=y=z", "name=second", "checked=true", "LASTUPDATED=2001/2/3",
          "__END_TODO_ITEM__"},
         {"x=y=z|True|2001/02/03"}},
        {"no name line gives an empty name; blanks around a key make another key",
         {"__BEGIN_TODO_ITEM__", " Name=spaced", "Checked", "__END_TODO_ITEM__"},
         {"|False|2020/01/01"}},
        {"an entry without its end line is not made; stray lines are dropped",
         {"stray", "__BEGIN_TODO_ITEM__", "Name=lost", "__BEGIN_TODO_ITEM__", "Name=kept", "__END_TODO_ITEM__",
          "Name=after", "__BEGIN_TODO_ITEM__", "Name=unfinished"},
         {"kept|False|2020/01/01"}},
        {"an end line keeps the lines it read, so a second one repeats the entry",
         {"__BEGIN_TODO_ITEM__", "Name=twice", "__END_TODO_ITEM__", "__END_TODO_ITEM__"},
         {"twice|False|2020/01/01", "twice|False|2020/01/01"}},
        {"marker lines are exact", {"__begin_todo_item__", "Name=x", "__END_TODO_ITEM__ "}, {}},
        {"nothing at all", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case is read with 2020/01/01 as the reading day, which is where the expected
        // 2020/01/01 stamps come from.
        const auto list =
            ReadTodoList(c.Lines, 0, static_cast<std::int32_t>(c.Lines.size()) - 1, Day(2020, 1, 1));
        EXPECT_EQ(Describe(*list), c.Expected);
    }
}

// Ranges are inclusive at both ends and clamped to the lines: -5 starts at the first line and 100
// stops at the last, while a first index past the last reads nothing.
TEST(TodoSection, ReaderTakesOnlyItsRangeOfLines) {
    const std::vector<std::string> lines{
        "__BEGIN_TODO_ITEM__", "Name=before", "__END_TODO_ITEM__",  // 0..2
        "__BEGIN_TODO_ITEM__", "Name=inside", "__END_TODO_ITEM__",  // 3..5
        "__BEGIN_TODO_ITEM__", "Name=after", "__END_TODO_ITEM__",   // 6..8
    };
    struct TRangeCase {
        std::int32_t First;
        std::int32_t Last;
        std::vector<std::string> Names;
    };
    const TRangeCase cases[] = {
        {3, 5, {"inside"}},
        {3, 7, {"inside"}},
        {1, 5, {"before", "inside"}},  // a record cut off from its begin line still ends at its end line
        {6, 100, {"after"}},           // a last index past the end reads to the end
        {-5, 2, {"before"}},
        {5, 4, {}},
        {9, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << ".." << c.Last);
        const auto list = ReadTodoList(lines, c.First, c.Last);
        std::vector<std::string> names;
        for (const auto& item : *list) names.push_back(item->GetName());
        EXPECT_EQ(names, c.Names);
    }
}

}  // namespace
}  // namespace morivo
