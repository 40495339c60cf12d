/*
 * Tests the text serializer for series items. WriteSeriesItems appends marker-delimited blocks of
 * "Key=value" lines for a list, and ReadSeriesItems rebuilds a list from an index range of lines,
 * using a given today date for missing or unreadable condition dates. Sections are either built by
 * hand from the block helpers or written from condition trees assembled in memory. The reader's
 * result is checked either field by field or through Shape, which flattens a tree to one string so
 * whole trees compare at once. The tests cover exact output, round trips, value parsing and
 * defaults, rebuilding nesting from Rank lines, references between items, and malformed or
 * truncated sections.
 */
#include "series/SeriesItemSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "SeriesTestSupport.h"
#include "lib/ConvertException.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"

namespace morivo {
namespace {

using test::Ymd;

// Passed to every read as today, so an expectation of kToday shows a date the reader filled in
// rather than one it read.
constexpr TDate kToday = Ymd(2024, 4, 1);

using TLines = std::vector<std::string>;

// Starts from an empty vector, so the result holds only the lines written for the items.
TLines Write(const TSeriesItemList& items) {
    TLines lines;
    WriteSeriesItems(items, lines);
    return lines;
}

// Reads the whole vector. The size is cast to a signed type before subtracting, so an empty vector
// gives the range 0..-1 instead of a wrapped unsigned value.
std::unique_ptr<TSeriesItemList> Read(const TLines& lines) {
    return ReadSeriesItems(lines, 0, static_cast<std::ptrdiff_t>(lines.size()) - 1, kToday);
}

// Appends the parts in order. Tests also grow a vector by assigning Concat of itself plus a new
// block.
TLines Concat(std::initializer_list<TLines> parts) {
    TLines all;
    for (const TLines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// An item block with the given property lines and condition blocks.
TLines ItemBlock(const TLines& properties, const TLines& conditions = {}) {
    // Properties go before the conditions-list marker and conditions after it; with both empty
    // this is a bare item with no conditions.
    return Concat({{"__SERIES_ITEM_START__"}, properties, {"__CONDITIONS_LIST__"}, conditions,
                   {"__SERIES_ITEM_END__"}});
}

// With no Type line in the fields, the reader builds a day condition (see
// OnlyTheExactTypeNameMakesALogicalNode).
TLines ConditionBlock(const TLines& fields) {
    return Concat({{"__SERIES_CONDITION_START__"}, fields, {"__SERIES_CONDITION_END__"}});
}

// Mode defaults to 0, which Shape prints as "L0".
TLines LogicalBlock(int rank, int mode = 0) {
    return ConditionBlock({"Type=LogicalExprNode", "Rank=" + std::to_string(rank), "Mode=" + std::to_string(mode)});
}

// A day condition with nothing but its rank and day text, to tell nodes apart.
TLines DayBlock(int rank, const std::string& day) {
    // IsWeek=0 keeps the node at kind 0, the kind whose day text is written and read back.
    return ConditionBlock({"Type=ConditionNode", "Rank=" + std::to_string(rank), "IsWeek=0", "Day=" + day});
}

// The tree in one line: a day condition as its day text, a logical node as
// "L<mode>(children)"; top-level nodes separated by blanks.
std::string Shape(const TSeriesItemCondition& node) {
    // Anything that is not a day condition must be a logical node; otherwise the reference cast
    // throws std::bad_cast and the test fails.
    if (const auto* day = dynamic_cast<const TDayConditionNode*>(&node)) return day->GetDayText();
    const auto& logical = dynamic_cast<const TLogicalExprNode&>(node);
    std::string text = "L" + std::to_string(logical.Mode()) + "(";
    // Children are joined by commas with no blanks, so an empty logical node prints as "L0()".
    for (int i = 0; i < logical.ChildCount(); ++i) text += (i ? "," : "") + Shape(*logical.GetChild(i));
    return text + ")";
}

// An item with no conditions gives the empty string.
std::string Shape(const TSeriesItem& item) {
    std::string text;
    for (int i = 0; i < item.ConditionCount(); ++i) text += (i ? " " : "") + Shape(*item.GetCondition(i));
    return text;
}

// The node reached from the item's top-level condition path[0] through the
// children path[1], path[2], ...
const TSeriesItemCondition& NodeAt(const TSeriesItem& item, std::initializer_list<int> path) {
    // The path must hold at least one index, and every step but the last must land on a logical
    // node, or the reference cast throws. For example {0, 0, 0, 3} takes top-level condition 0,
    // its child 0, that node's child 0, then child 3.
    const TSeriesItemCondition* node = item.GetCondition(*path.begin());
    for (auto step = path.begin() + 1; step != path.end(); ++step)
        node = dynamic_cast<const TLogicalExprNode&>(*node).GetChild(*step);
    return *node;
}

const TDayConditionNode& DayAt(const TSeriesItem& item, std::initializer_list<int> path) {
    return dynamic_cast<const TDayConditionNode&>(NodeAt(item, path));
}

// EXPECT_EQ records a failure but does not stop, so condition 0 is still cast when the count is
// wrong.
const TDayConditionNode& OnlyDayCondition(const TSeriesItemList& list, int item = 0) {
    EXPECT_EQ(list.GetItem(item)->ConditionCount(), 1);
    return dynamic_cast<const TDayConditionNode&>(*list.GetItem(item)->GetCondition(0));
}

// ---- building trees in memory ----

TDayConditionNode& AddDay(TLogicalExprNode& parent, const std::string& day) {
    // The static_cast relies on AddChild returning the node just handed to it.
    auto node = std::make_unique<TDayConditionNode>();
    node->SetDayText(day);
    return static_cast<TDayConditionNode&>(*parent.AddChild(std::move(node)));
}

template <class TNode>
TNode& AddTop(TSeriesItem& item, std::unique_ptr<TNode> node) {
    // The reference is taken before the move, because the unique_ptr is empty afterwards; the list
    // then owns the node. The test expects AddCondition to return null when it takes the node.
    TNode& added = *node;
    EXPECT_EQ(item.AddCondition(std::move(node)), nullptr);
    return added;
}

TLogicalExprNode& AddLogical(TLogicalExprNode& parent, int mode) {
    auto node = std::make_unique<TLogicalExprNode>();
    node->SetMode(mode);
    return static_cast<TLogicalExprNode&>(*parent.AddChild(std::move(node)));
}

// Day conditions of every kind with every field off its default.
void AddEveryKind(TLogicalExprNode& parent, TSeriesItem* referred) {
    // Kinds 0 to 4 are the values the reader accepts from IsWeek; others read as 0.
    for (int kind = 0; kind <= 4; ++kind) {
        // The day text is written for kind 0 only.
        TDayConditionNode& node = AddDay(parent, kind == 0 ? "1-5,z" : "");
        node.SetKind(kind);
        node.SetMonthText("2,4-");
        node.SetWeekText("-2,z");
        node.SetWeekCountMethod(1);
        node.SetBiweekBaseDate(Ymd(2021, 3, 3));
        node.SetReferItem(referred);
        node.SetReferItemDelta(-3);
        node.SetDayCount(17);
        node.SetDayCountBaseDate(Ymd(2022, 5, 6));
        // Values depend on the kind so that no two kinds look alike. For kind 3: style 1, holiday
        // handling 5, no user-defined holiday, weekdays 3 and 6 set ((3+3)%3 and (6+3)%3 are 0),
        // range start enabled, start 2020/1/4, end 2030/12/28, and exclusion on.
        node.SetDayCountStyle(kind % 2);
        node.SetHolidayHandling(kind + 2);
        node.SetUserDefinedHoliday(kind % 2 == 0);
        for (int day = 1; day <= 7; ++day) node.SetWeekday(day, (day + kind) % 3 == 0);
        node.SetRangeStartEnabled(kind % 2 == 1);
        node.SetRangeEndEnabled(true);
        node.SetRangeStart(Ymd(2020, 1, 1 + kind));
        node.SetRangeEnd(Ymd(2030, 12, 31 - kind));
        node.SetExclusion(kind == 3);
        node.SetDisabled(kind == 4);
    }
}

// Two items: the first plain, the second with nested logical nodes of every
// mode (and an unknown one) holding day conditions of every kind that refer
// to the first item.
std::unique_ptr<TSeriesItemList> EveryKindOfItem() {
    auto list = std::make_unique<TSeriesItemList>();
    TSeriesItem& first = *list->AddNew();
    first.SetName("元日");
    first.SetIsHidden(true);
    first.SetIsShownAsDayName(true);
    auto day = std::make_unique<TDayConditionNode>();
    day->SetMonthText("1");
    day->SetDayText("1");
    // The first item holds a single day condition, month 1 and day 1, and is the target of every
    // reference in the second item.
    AddTop(first, std::move(day));

    TSeriesItem& second = *list->AddNew();
    // The name holds a format directive, blanks and an equals sign, so the reader must take
    // everything after the first '=' as the value.
    second.SetName("給料日 %d 日目 = 25");
    second.SetIsHoliday(true);
    second.SetHasColor(true);
    second.SetColor(static_cast<TColor>(0x00123456));
    second.SetHasBaseDate(true);
    // A leap day, to check that a valid 29 February survives writing and reading.
    second.SetBaseDate(Ymd(2000, 2, 29));
    // Mode 4 is the unknown mode. For each mode, the top node holds a logical node of mode
    // (mode+1)%4, which holds one of the given mode with the five day conditions, followed by a
    // day condition "after". Ranks come out as 0, 1, 2, 3 for the days and 1 for "after"; for mode
    // 4 the shape is "L4(L1(L4(...)),after)".
    for (int mode = 0; mode <= 4; ++mode) {
        auto root = std::make_unique<TLogicalExprNode>();
        root->SetMode(mode);
        // Only the mode-2 root is disabled, so a disabled logical node is also covered.
        root->SetDisabled(mode == 2);
        TLogicalExprNode& top = AddTop(second, std::move(root));
        AddEveryKind(AddLogical(AddLogical(top, (mode + 1) % 4), mode), &first);
        AddDay(top, "after");
    }
    return list;
}

// ---- writing ----

TEST(SeriesItemSerializerWrite, KnownItemGivesTheExpectedLines) {
    // The output is compared line by line with a data file, so any change to the order or format
    // of the written lines must update series_known_item.txt too.
    TSeriesItemList list;
    TSeriesItem& item = *list.AddNew();
    item.SetName("燃えるゴミ（あと%d日）");
    item.SetIsHoliday(true);
    item.SetHasColor(true);
    item.SetColor(clRed);
    item.SetHasBaseDate(true);
    item.SetBaseDate(Ymd(2020, 1, 10));
    auto root = std::make_unique<TLogicalExprNode>();
    root->SetMode(1);
    TLogicalExprNode& either = AddTop(item, std::move(root));
    // A kind-1 node with empty day text, using the week text and weekday 3 instead.
    TDayConditionNode& weeks = AddDay(either, "");
    weeks.SetKind(1);
    weeks.SetWeekText("2,4");
    weeks.SetWeekday(3, true);
    weeks.SetHolidayHandling(2);
    TDayConditionNode& lastDay = AddDay(either, "z");
    lastDay.SetDisabled(true);
    lastDay.SetMonthText("1-3,12");
    lastDay.SetWeekday(1, true);
    lastDay.SetWeekday(7, true);
    lastDay.SetUserDefinedHoliday(true);
    lastDay.SetHolidayHandling(1);
    lastDay.SetRangeStartEnabled(true);
    lastDay.SetRangeEndEnabled(true);
    lastDay.SetRangeStart(Ymd(2020, 1, 1));
    lastDay.SetRangeEnd(Ymd(2020, 12, 31));
    lastDay.SetExclusion(true);

    const TLines expected = SplitLines(ReadFileBytes(MORIVO_TEST_DATA_DIR "/series_known_item.txt"));
    EXPECT_EQ(Write(list), expected);
}

TEST(SeriesItemSerializerWrite, AppendsToTheLinesGivenAndNothingForAnEmptyList) {
    // Writing appends to the lines it is given and leaves earlier lines alone; an empty list adds
    // no line at all.
    TLines lines{"__SERIESITEM_HEADER__"};
    WriteSeriesItems(TSeriesItemList(), lines);
    EXPECT_EQ(lines, TLines{"__SERIESITEM_HEADER__"});
}

TEST(SeriesItemSerializerWrite, TreeIsWrittenInPreOrderWithItsDepthAsRank) {
    // AND(OR(a, b), c)
    TSeriesItemList list;
    TLogicalExprNode& both = AddTop(*list.AddNew(), std::make_unique<TLogicalExprNode>());
    TLogicalExprNode& either = AddLogical(both, 1);
    AddDay(either, "1");
    AddDay(either, "2");
    AddDay(both, "3");
    // The stale rank shows that writing assigns ranks from depth itself; the checks below expect
    // the in-memory nodes to carry the new ranks after Write.
    both.SetRank(7);  // whatever it held before

    TLines ranks;
    // Keeps only the Type, Rank and Day lines, in written order, to show pre-order: parent before
    // its children, and a whole subtree before the next sibling.
    for (const std::string& line : Write(list))
        if (line.starts_with("Rank=") || line.starts_with("Type=") || line.starts_with("Day=")) ranks.push_back(line);
    EXPECT_EQ(ranks, (TLines{"Type=LogicalExprNode", "Rank=0", "Type=LogicalExprNode", "Rank=1",
                             "Type=ConditionNode", "Rank=2", "Day=1", "Type=ConditionNode", "Rank=2", "Day=2",
                             "Type=ConditionNode", "Rank=1", "Day=3"}));
    EXPECT_EQ(both.Rank(), 0);
    EXPECT_EQ(either.Rank(), 1);
    // Reading the ranks back rebuilds the same tree; the default mode of both shows up as 0.
    EXPECT_EQ(Shape(*Read(Write(list))->GetItem(0)), "L0(L1(1,2),3)");
}

TEST(SeriesItemSerializerWrite, LineBreaksInOneLineFieldsBecomeBlanks) {
    TSeriesItemList list;
    TSeriesItem& item = *list.AddNew();
    // Each of CR LF, LF and CR becomes exactly one blank, as the expected "a b c d" shows.
    item.SetName("a\r\nb\nc\rd");
    auto node = std::make_unique<TDayConditionNode>();
    node->SetMonthText("1,\n2");
    node->SetDayText("3\r\n4");
    AddTop(item, std::move(node));

    const TLines lines = Write(list);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Name=a b c d"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Month=1, 2"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Day=3 4"), lines.end());
    // Joining with CR LF and splitting again passes the lines through real line breaks, which
    // would split a field into extra lines if any break had been left in it.
    const auto read = Read(SplitLines(JoinLinesCrLf(lines)));
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->GetItem(0)->Name(), "a b c d");
    EXPECT_EQ(OnlyDayCondition(*read).GetDayText(), "3 4");
}

// An item outside the list and a null reference both write -1. The written node's ReferItemID is
// also updated to the written index.
TEST(SeriesItemSerializerWrite, ReferenceIsWrittenAsTheIndexOfTheReferredItem) {
    TSeriesItemList list;
    TSeriesItem& first = *list.AddNew();
    TSeriesItem& second = *list.AddNew();
    TSeriesItem outsider;
    struct Case {
        TSeriesItem* referred;
        std::string expected;
    };
    for (const Case& c : {Case{&first, "ReferItemID=0"}, Case{&second, "ReferItemID=1"},
                          Case{&outsider, "ReferItemID=-1"}, Case{nullptr, "ReferItemID=-1"}}) {
        // Clearing first leaves exactly one reference in the list for each case.
        second.ClearConditions();
        auto node = std::make_unique<TDayConditionNode>();
        node->SetKind(3);
        node->SetReferItem(c.referred);
        TDayConditionNode& written = AddTop(second, std::move(node));
        const TLines lines = Write(list);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end()) << c.expected;
        // Parses the number after '=' in the expected line and compares it with the ID left on the
        // node.
        EXPECT_EQ(written.ReferItemID(), std::stoi(c.expected.substr(c.expected.find('=') + 1)));
    }
}

// ---- round trip ----

TEST(SeriesItemSerializerRoundTrip, EveryKindOfNodeAndFieldReadsBackAsWritten) {
    const auto original = EveryKindOfItem();
    const TLines written = Write(*original);
    const auto read = Read(written);

    // Rewriting the list that was read gives identical lines, so every written field and the tree
    // survived the trip.
    EXPECT_EQ(Write(*read), written);
    ASSERT_EQ(read->Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Shape(*read->GetItem(i)), Shape(*original->GetItem(i)));
    const TSeriesItem& second = *read->GetItem(1);
    EXPECT_EQ(second.Name(), "給料日 %d 日目 = 25");
    EXPECT_TRUE(second.IsHoliday());
    EXPECT_EQ(second.Color(), 0x00123456);
    EXPECT_EQ(second.BaseDate(), Ymd(2000, 2, 29));
    EXPECT_TRUE(read->GetItem(0)->IsShownAsDayName());
    // Every node hangs under the item read, and the references point into
    // the new list.
    const TDayConditionNode& reference = DayAt(second, {0, 0, 0, 3});
    EXPECT_EQ(reference.Kind(), 3);
    EXPECT_EQ(reference.ReferItem(), read->GetItem(0));
    // Nodes read are owned by the item they were read into, and references point into the new
    // list, not the original.
    EXPECT_EQ(reference.GetOwnerItem(), &second);
}

// On a kind-0 node the fields of other kinds do not survive the trip: they come back as kToday, 1,
// 1, 1 and the empty string.
TEST(SeriesItemSerializerRoundTrip, FieldsOfOtherKindsComeBackAsDefaults) {
    TSeriesItemList list;
    auto node = std::make_unique<TDayConditionNode>();
    node->SetKind(0);
    node->SetBiweekBaseDate(Ymd(2021, 1, 1));
    node->SetDayCount(9);
    node->SetDayCountStyle(0);
    node->SetReferItemDelta(4);
    node->SetWeekText("3");
    AddTop(*list.AddNew(), std::move(node));

    const auto read = Read(Write(list));
    const TDayConditionNode& back = OnlyDayCondition(*read);
    EXPECT_EQ(back.BiweekBaseDate(), kToday);
    EXPECT_EQ(back.DayCount(), 1);
    EXPECT_EQ(back.DayCountStyle(), 1);
    EXPECT_EQ(back.ReferItemDelta(), 1);
    EXPECT_EQ(back.GetWeekText(), "");
}

// ---- reading defaults and values ----

TEST(SeriesItemSerializerRead, EmptySectionGivesEmptyList) {
    // The ranges 0..-1 (empty), 2..1 (reversed), 5..9 (past the last line of three) and -3..-1
    // (negative) all give an empty list without reading out of bounds.
    const TLines lines{"x", "__SERIES_ITEM_START__", "__SERIES_ITEM_END__"};
    for (const auto& [first, last] : {std::pair{0, -1}, std::pair{2, 1}, std::pair{5, 9}, std::pair{-3, -1}})
        EXPECT_EQ(ReadSeriesItems(lines, first, last, kToday)->Count(), 0) << first << ".." << last;
    EXPECT_EQ(Read({})->Count(), 0);
}

TEST(SeriesItemSerializerRead, BareItemTakesTheDefaultsAndHasNoConditions) {
    const auto read = Read(ItemBlock({}));
    ASSERT_EQ(read->Count(), 1);
    const TSeriesItem& item = *read->GetItem(0);
    EXPECT_EQ(item.Name(), "");  // not the name of a new item
    EXPECT_FALSE(item.IsHidden());
    EXPECT_FALSE(item.IsHoliday());
    EXPECT_FALSE(item.IsShownAsDayName());
    EXPECT_FALSE(item.HasColor());
    EXPECT_FALSE(item.HasBaseDate());
    EXPECT_EQ(item.ConditionCount(), 0);
}

TEST(SeriesItemSerializerRead, BareDayConditionTakesTheDefaults) {
    // A condition block with no Type line gives a day condition, whose defaults are checked here.
    const auto read = Read(ItemBlock({}, ConditionBlock({})));
    const TDayConditionNode& node = OnlyDayCondition(*read);
    EXPECT_FALSE(node.Disabled());
    EXPECT_EQ(node.Rank(), 0);
    EXPECT_EQ(node.GetMonthText(), "");
    EXPECT_EQ(node.GetDayText(), "");
    EXPECT_EQ(node.GetWeekText(), "");
    EXPECT_EQ(node.GetWeekCountMethod(), 0);
    EXPECT_EQ(node.Kind(), 0);
    EXPECT_EQ(node.BiweekBaseDate(), kToday);
    EXPECT_EQ(node.DayCount(), 1);
    EXPECT_EQ(node.DayCountBaseDate(), kToday);
    EXPECT_EQ(node.DayCountStyle(), 1);
    EXPECT_EQ(node.HolidayHandling(), 0);
    EXPECT_FALSE(node.UserDefinedHoliday());
    EXPECT_EQ(node.ReferItemID(), -1);
    EXPECT_EQ(node.ReferItem(), nullptr);
    EXPECT_EQ(node.ReferItemDelta(), 1);
    EXPECT_FALSE(node.Weekdays().AnySet());
    EXPECT_FALSE(node.RangeStartEnabled());
    EXPECT_FALSE(node.RangeEndEnabled());
    EXPECT_EQ(node.RangeStart(), kToday);
    EXPECT_EQ(node.RangeEnd(), kToday);
    EXPECT_FALSE(node.Exclusion());
}

// The key matches in any letter case, but the value must be exactly "LogicalExprNode": other case,
// a trailing blank, an empty value or no Type line give a day condition. Mode=3 is checked only on
// logical nodes.
TEST(SeriesItemSerializerRead, OnlyTheExactTypeNameMakesALogicalNode) {
    struct Case {
        TLines typeLine;
        bool logical;
    };
    for (const Case& c : {Case{{"Type=LogicalExprNode"}, true}, Case{{"TYPE=LogicalExprNode"}, true},
                          Case{{"Type=ConditionNode"}, false}, Case{{"Type=logicalexprnode"}, false},
                          Case{{"Type=LogicalExprNode "}, false}, Case{{"Type="}, false}, Case{{}, false}}) {
        const auto read = Read(ItemBlock({}, ConditionBlock(Concat({c.typeLine, {"Mode=3"}}))));
        const TSeriesItemCondition* node = read->GetItem(0)->GetCondition(0);
        const auto* logical = dynamic_cast<const TLogicalExprNode*>(node);
        EXPECT_EQ(logical != nullptr, c.logical) << (c.typeLine.empty() ? "(none)" : c.typeLine[0]);
        if (logical) {
            EXPECT_EQ(logical->Mode(), 3);
        } else {
            EXPECT_NE(dynamic_cast<const TDayConditionNode*>(node), nullptr);
        }
    }
}

// A line without '=' is skipped, the value is everything after the first '=', and for a repeated
// key the first line counts (day=7 over DAY=8). Sunday is weekday 1, the color is hexadecimal
// after '$', and any nonzero number such as 5 or -1 reads as true.
TEST(SeriesItemSerializerRead, KeysIgnoreLetterCaseAndTheFirstLineWins) {
    const auto read = Read(ItemBlock({"junk line", "NAME=a=b", "name=second", "ishidden=TRUE", "IsHoliday=5",
                                      "isshownasdayname=-1", "color=$00010203", "BASEDATE=2001/2/3"},
                                     ConditionBlock({"day=7", "DAY=8", "sunday=true", "EXCLUSION=1"})));
    const TSeriesItem& item = *read->GetItem(0);
    EXPECT_EQ(item.Name(), "a=b");
    EXPECT_TRUE(item.IsHidden());
    EXPECT_TRUE(item.IsHoliday());
    EXPECT_TRUE(item.IsShownAsDayName());
    EXPECT_EQ(item.Color(), 0x00010203);
    EXPECT_EQ(item.BaseDate(), Ymd(2001, 2, 3));
    const TDayConditionNode& node = OnlyDayCondition(*read);
    EXPECT_EQ(node.GetDayText(), "7");
    EXPECT_TRUE(node.GetWeekday(1));
    EXPECT_TRUE(node.Exclusion());
}

// Only numbers and true/false in any letter case count; "yes" and the empty value read as false.
TEST(SeriesItemSerializerRead, BooleansReadAsNumbersOrTrueAndFalse) {
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c : {Case{"-1", true}, Case{"1", true}, Case{"True", true}, Case{"tRUE", true},
                          Case{"0", false}, Case{"False", false}, Case{"yes", false}, Case{"", false}}) {
        const auto read = Read(ItemBlock({std::string("IsHoliday=") + c.text},
                                         ConditionBlock({std::string("Disabled=") + c.text})));
        EXPECT_EQ(read->GetItem(0)->IsHoliday(), c.expected) << c.text;
        EXPECT_EQ(OnlyDayCondition(*read).Disabled(), c.expected) << c.text;
    }
}

// IsWeek values 0 to 4 give that kind, and "+4" is accepted. Values outside the range (5, 7, -1),
// "False" and text give kind 0, while "True" gives kind 1.
TEST(SeriesItemSerializerRead, KindFromTheIsWeekValue) {
    struct Case {
        const char* text;
        std::int32_t kind;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 2}, Case{"3", 3}, Case{"4", 4}, Case{"+4", 4},
                          Case{"5", 0}, Case{"7", 0}, Case{"-1", 0}, Case{"True", 1}, Case{"true", 1},
                          Case{"False", 0}, Case{"abc", 0}, Case{"", 0}}) {
        const auto read = Read(ItemBlock({}, ConditionBlock({std::string("IsWeek=") + c.text})));
        EXPECT_EQ(OnlyDayCondition(*read).Kind(), c.kind) << c.text;
    }
}

// Each value goes to all three fields. DayCount keeps only positive 32-bit numbers and otherwise
// gives 1. DayCountStyle gives 0 only for "0" and 1 in every other case here. HolidayHandling
// keeps any 32-bit integer, including both limits, and gives 0 for overflow, decimals, leading
// blanks, doubled signs, '$' and the empty value.
TEST(SeriesItemSerializerRead, NumbersOutsideTheirRangeOrUnreadableTakeSoundValues) {
    struct Case {
        const char* text;
        std::int32_t dayCount;
        std::int32_t dayCountStyle;
        std::int32_t holidayHandling;  // read unchanged when a 32-bit number, else 0
    };
    for (const Case& c : {Case{"7", 7, 1, 7}, Case{"0", 1, 0, 0}, Case{"-3", 1, 1, -3},
                          Case{"2147483647", 2147483647, 1, 2147483647}, Case{"-2147483648", 1, 1, -2147483648},
                          Case{"2147483648", 1, 1, 0}, Case{"99999999999999999999999", 1, 1, 0},
                          Case{"1.5", 1, 1, 0}, Case{" 2", 1, 1, 0}, Case{"--2", 1, 1, 0}, Case{"+-2", 1, 1, 0},
                          Case{"$10", 1, 1, 0}, Case{"", 1, 1, 0}}) {
        const std::string value = c.text;
        const auto read = Read(ItemBlock(
            {}, ConditionBlock({"DayCount=" + value, "DayCountStyle=" + value, "HolidayHandling=" + value})));
        const TDayConditionNode& node = OnlyDayCondition(*read);
        EXPECT_EQ(node.DayCount(), c.dayCount) << value;
        EXPECT_EQ(node.DayCountStyle(), c.dayCountStyle) << value;
        EXPECT_EQ(node.HolidayHandling(), c.holidayHandling) << value;
    }
}

// An invalid leap day, a dash-separated date, text, the empty value and a five-digit year all give
// kToday instead of failing.
TEST(SeriesItemSerializerRead, UnreadableDatesOfAConditionAreToday) {
    for (const char* text : {"2023/02/29", "2023-01-01", "x", "", "10000/1/1"}) {
        const std::string value = text;
        const auto read = Read(ItemBlock({}, ConditionBlock({"RangeStart=" + value, "BiweekBaseDate=" + value})));
        EXPECT_EQ(OnlyDayCondition(*read).RangeStart(), kToday) << value;
        EXPECT_EQ(OnlyDayCondition(*read).BiweekBaseDate(), kToday) << value;
    }
}

// Unlike condition dates, a bad item Color or BaseDate throws ConvertException and fails the whole
// read. An empty value is not an error: it leaves the item without a color or base date.
TEST(SeriesItemSerializerRead, ColorOrBaseDateThatCannotBeReadFailsTheLoad) {
    for (const char* line : {"Color=notacolor", "BaseDate=2023/02/30", "BaseDate=soon"})
        EXPECT_THROW(Read(ItemBlock({line})), ConvertException) << line;
    const auto read = Read(ItemBlock({"Color=", "BaseDate="}));
    EXPECT_FALSE(read->GetItem(0)->HasColor());
    EXPECT_FALSE(read->GetItem(0)->HasBaseDate());
}

// ---- nesting ----

TEST(SeriesItemSerializerNesting, RanksRebuildTheTree) {
    struct Case {
        const char* name;
        TLines conditions;
        std::string shape;
    };
    // A node at rank r goes under the latest logical node at rank r-1. A node that skips a level,
    // or that would sit under a day condition, is dropped, and in these cases the nodes after it
    // are lost too until one at the top comes. A negative, missing or unreadable rank counts as
    // the top.
    const Case cases[] = {
        {"flat", Concat({DayBlock(0, "a"), DayBlock(0, "b")}), "a b"},
        {"and of or", Concat({LogicalBlock(0, 0), LogicalBlock(1, 1), DayBlock(2, "a"), DayBlock(2, "b"),
                              DayBlock(1, "c")}),
         "L0(L1(a,b),c)"},
        {"back up two levels", Concat({LogicalBlock(0), LogicalBlock(1), LogicalBlock(2), DayBlock(3, "a"),
                                       DayBlock(1, "b"), DayBlock(0, "c")}),
         "L0(L0(L0(a)),b) c"},
        {"rank jumps from 0 to 2", Concat({LogicalBlock(0), DayBlock(2, "lost"), DayBlock(1, "a")}), "L0()"},
        {"leaf cannot hold children", Concat({DayBlock(0, "a"), DayBlock(1, "lost"), DayBlock(0, "b")}), "a b"},
        {"first node not at the top", Concat({DayBlock(1, "lost"), LogicalBlock(1), DayBlock(2, "lost"),
                                              DayBlock(0, "a")}),
         "a"},
        {"negative rank is the top", Concat({LogicalBlock(-1), DayBlock(1, "b"), DayBlock(0, "a")}), "L0(b) a"},
        {"missing rank is the top", Concat({ConditionBlock({"Day=a"}), LogicalBlock(0, 1)}), "a L1()"},
        {"unreadable rank is the top", Concat({LogicalBlock(0), ConditionBlock({"Rank=1x", "Day=a"})}), "L0() a"},
        {"huge rank fits nowhere", Concat({LogicalBlock(0), DayBlock(2147483647, "lost"), DayBlock(1, "a")}),
         "L0()"},
    };
    for (const Case& c : cases) {
        const auto read = Read(ItemBlock({}, c.conditions));
        EXPECT_EQ(Shape(*read->GetItem(0)), c.shape) << c.name;
    }
}

TEST(SeriesItemSerializerNesting, NodesDeeperThanTheBoundAreDropped) {
    TLines conditions;
    // Logical nodes at ranks 0 to kMaxConditionRank, then a leaf at the bound, which goes under
    // the rank kMaxConditionRank-1 node, and a leaf one deeper, which would go under the node at
    // the bound.
    for (int rank = 0; rank <= kMaxConditionRank; ++rank) conditions = Concat({conditions, LogicalBlock(rank)});
    conditions = Concat({conditions, DayBlock(kMaxConditionRank, "deepest"), DayBlock(kMaxConditionRank + 1, "lost")});
    const auto read = Read(ItemBlock({}, conditions));

    // Down the last children: the logical node at the bound holds nothing,
    // its sibling is the leaf.
    const TSeriesItemCondition* node = read->GetItem(0)->GetCondition(0);
    int depth = 0;
    // Counts the logical nodes passed while following last children; the ASSERT stops an empty
    // logical node from giving child index -1.
    for (; const auto* logical = dynamic_cast<const TLogicalExprNode*>(node); ++depth) {
        ASSERT_GE(logical->ChildCount(), 1) << depth;
        node = logical->GetChild(logical->ChildCount() - 1);
    }
    // The leaf at the bound is the last child of the node at rank kMaxConditionRank-1, so the walk
    // passes kMaxConditionRank logical nodes, ranks 0 to kMaxConditionRank-1, before reaching it.
    EXPECT_EQ(depth, kMaxConditionRank);
    EXPECT_EQ(Shape(*node), "deepest");
    EXPECT_EQ(node->Rank(), kMaxConditionRank);
    EXPECT_EQ(Shape(*read->GetItem(0)).find("lost"), std::string::npos);
}

// ---- references ----

TEST(SeriesItemSerializerReferences, OnlyEarlierItemsCanBeReferredTo) {
    struct Case {
        int item;
        const char* id;
        int referred;  // -1: none
    };
    // An ID refers only to an item before the one holding it. Item 2 can reach items 0 and 1, but
    // not itself, a later or missing item, or -1; item 0 can reach none. An unreadable ID gives no
    // reference.
    for (const Case& c : {Case{2, "0", 0}, Case{2, "1", 1}, Case{2, "2", -1}, Case{2, "5", -1}, Case{2, "-1", -1},
                          Case{0, "0", -1}, Case{0, "2", -1}, Case{1, "0", 0}, Case{1, "x", -1}}) {
        TLines section;
        for (int i = 0; i < 3; ++i) {
            // The reference sits inside a logical node, to reach every depth.
            const TLines conditions =
                i == c.item ? Concat({LogicalBlock(0), ConditionBlock({"Rank=1", "IsWeek=3",
                                                                       std::string("ReferItemID=") + c.id})})
                            : TLines{};
            section = Concat({section, ItemBlock({"Name=" + std::to_string(i)}, conditions)});
        }
        const auto read = Read(section);
        ASSERT_EQ(read->Count(), 3);
        const TSeriesItem* expected = c.referred < 0 ? nullptr : read->GetItem(c.referred);
        EXPECT_EQ(DayAt(*read->GetItem(c.item), {0, 0}).ReferItem(), expected)
            << "item " << c.item << " id " << c.id;
    }
}

TEST(SeriesItemSerializerReferences, ForwardReferenceIsWrittenButDroppedOnReading) {
    TSeriesItemList list;
    TSeriesItem& first = *list.AddNew();
    TSeriesItem& second = *list.AddNew();
    auto forward = std::make_unique<TDayConditionNode>();
    forward->SetKind(3);
    forward->SetReferItem(&second);
    AddTop(first, std::move(forward));
    auto backward = std::make_unique<TDayConditionNode>();
    backward->SetKind(3);
    backward->SetReferItem(&first);
    AddTop(second, std::move(backward));

    const auto read = Read(Write(list));
    // The forward ID is still read, but no item is bound to it, because the referred item had not
    // been read yet.
    EXPECT_EQ(OnlyDayCondition(*read, 0).ReferItemID(), 1);
    EXPECT_EQ(OnlyDayCondition(*read, 0).ReferItem(), nullptr);
    EXPECT_EQ(OnlyDayCondition(*read, 1).ReferItem(), read->GetItem(0));
}

// ---- malformed sections ----

TEST(SeriesItemSerializerMalformed, EveryTruncationReadsWithoutGoingPastTheLastLine) {
    const TLines written = Write(*EveryKindOfItem());
    // Each start marker in the lines read counts as one item, even when the item is cut off before
    // its end.
    const auto starts = [](auto begin, auto end) { return std::count(begin, end, "__SERIES_ITEM_START__"); };
    // Cut 0 reads the range 0..-1, and cut written.size() reads every line.
    for (std::size_t cut = 0; cut <= written.size(); ++cut) {
        // The lines after `last` hold a valid item that must not be read.
        const auto read = ReadSeriesItems(written, 0, static_cast<std::ptrdiff_t>(cut) - 1, kToday);
        ASSERT_EQ(read->Count(), starts(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(cut)))
            << "cut at " << cut;
    }
    // The same lines read from the middle: only the second item.
    const auto second = std::find(written.begin() + 1, written.end(), "__SERIES_ITEM_START__") - written.begin();
    const auto read = ReadSeriesItems(written, second, 100000, kToday);
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->GetItem(0)->Name(), "給料日 %d 日目 = 25");
}

TEST(SeriesItemSerializerMalformed, BlockWithoutItsEndLineEndsAtTheNextBlock) {
    struct Case {
        const char* name;
        TLines section;
        TLines shapes;  // one per item
    };
    const TLines a = DayBlock(0, "a");
    const TLines b = DayBlock(0, "b");
    // A start line of a condition or an item also closes the open block, and an item end closes an
    // open condition. Conditions are read even without the conditions-list marker, while stray
    // ends, markers and junk lines are skipped. An item whose properties are cut off by the next
    // item shape "", because it has no conditions.
    const Case cases[] = {
        {"condition without end", Concat({{"__SERIES_ITEM_START__", "__CONDITIONS_LIST__"},
                                          TLines(a.begin(), a.end() - 1), b, {"__SERIES_ITEM_END__"}}),
         {"a b"}},
        {"item without end", Concat({{"__SERIES_ITEM_START__", "__CONDITIONS_LIST__"}, a,
                                     ItemBlock({"Name=x"}, b)}),
         {"a", "b"}},
        {"item without conditions list", Concat({{"__SERIES_ITEM_START__", "Name=x"}, a, {"__SERIES_ITEM_END__"}}),
         {"a"}},
        {"properties cut by the next item", Concat({{"__SERIES_ITEM_START__", "Name=x"}, ItemBlock({}, b)}),
         {"", "b"}},
        {"condition cut by the item end", Concat({{"__SERIES_ITEM_START__", "__CONDITIONS_LIST__",
                                                   "__SERIES_CONDITION_START__", "Day=a", "__SERIES_ITEM_END__"},
                                                  ItemBlock({}, b)}),
         {"a", "b"}},
        {"stray lines everywhere", Concat({{"junk", "__SERIES_ITEM_END__", "__SERIES_CONDITION_START__"},
                                           {"__SERIES_ITEM_START__", "__CONDITIONS_LIST__", "junk"}, a,
                                           {"Day=stray", "__SERIES_CONDITION_END__", "__CONDITIONS_LIST__"}, b,
                                           {"junk", "__SERIES_ITEM_END__", "junk"}}),
         {"a b"}},
        {"stray line before the item end does not swallow the next item",
         Concat({{"__SERIES_ITEM_START__", "__CONDITIONS_LIST__"}, a, {"junk", "__SERIES_ITEM_END__"},
                 ItemBlock({}, b)}),
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        const auto read = Read(c.section);
        TLines shapes;
        for (int i = 0; i < read->Count(); ++i) shapes.push_back(Shape(*read->GetItem(i)));
        EXPECT_EQ(shapes, c.shapes) << c.name;
    }
}

TEST(SeriesItemSerializerMalformed, UnknownKeysAndBadValuesAreIgnored) {
    // "Colour" is not a known key, and "=" and "Name" carry no usable key. A bad WeekCount gives 0
    // and "perhaps" gives false for Monday. An empty Rank puts the node at the top, and Mode is
    // not read on a day condition.
    const auto read = Read(ItemBlock({"Name=x", "Colour=clRed", "Extra=1", "=", "Name"},
                                     ConditionBlock({"Type=ConditionNode", "IsWeek=1", "Week=2", "Frequency=9",
                                                     "WeekCount=many", "Monday=perhaps", "Rank=", "Mode=2"})));
    const TSeriesItem& item = *read->GetItem(0);
    EXPECT_EQ(item.Name(), "x");
    EXPECT_FALSE(item.HasColor());
    const TDayConditionNode& node = OnlyDayCondition(*read);
    EXPECT_EQ(node.Kind(), 1);
    EXPECT_EQ(node.GetWeekText(), "2");
    EXPECT_EQ(node.GetWeekCountMethod(), 0);
    EXPECT_FALSE(node.GetWeekday(2));
}

}  // namespace
}  // namespace morivo
