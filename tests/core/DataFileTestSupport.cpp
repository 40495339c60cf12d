#include "DataFileTestSupport.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "core/datafile/DataFileFormat.h"
#include "lib/Color.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"

namespace morivo::test {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// ---- describing ----

void DescribeCondition(const TSeriesItemList& items, const TSeriesItemCondition& node, int depth,
                       std::ostream& out) {
    // Two spaces of indent per depth, so a logical node's children appear nested below it.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "disabled=" << node.Disabled() << ' ';
    // A logical node recurses into its children one level deeper; any other node is taken as a day
    // condition, and the reference dynamic_cast throws std::bad_cast if it is not one.
    if (const auto* logical = dynamic_cast<const TLogicalExprNode*>(&node)) {
        out << "logical mode=" << logical->Mode() << '\n';
        for (int i = 0; i < logical->ChildCount(); ++i) DescribeCondition(items, *logical->GetChild(i), depth + 1, out);
        return;
    }
    const auto& day = dynamic_cast<const TDayConditionNode&>(node);
    out << "day month=" << day.GetMonthText() << " kind=" << day.Kind();
    // Only the fields the node's kind uses are written, so values left in the other kinds' fields
    // never affect the description.
    switch (static_cast<TDayConditionKind>(day.Kind())) {
    case TDayConditionKind::DayOfMonth:
        out << " day=" << day.GetDayText();
        break;
    case TDayConditionKind::WeekOfMonth:
        out << " week=" << day.GetWeekText() << " count=" << day.GetWeekCountMethod();
        break;
    case TDayConditionKind::Biweekly:
        out << " biweek=" << DateToText(day.BiweekBaseDate());
        break;
    case TDayConditionKind::Reference:
        // The referred item is written as its index in the list, or -1 when there is none, so
        // descriptions of two separate documents can match.
        out << " refer=" << (day.ReferItem() ? items.IndexOf(day.ReferItem()) : -1)
            << " delta=" << day.ReferItemDelta();
        break;
    case TDayConditionKind::DayCount:
        out << " countBase=" << DateToText(day.DayCountBaseDate()) << " count=" << day.DayCount()
            << " style=" << day.DayCountStyle();
        break;
    }
    out << " weekdays=";
    // One value per weekday, 1 to 7, written with no separator.
    for (int weekday = 1; weekday <= 7; ++weekday) out << day.GetWeekday(weekday);
    out << " userHoliday=" << day.UserDefinedHoliday() << " handling=" << day.HolidayHandling()
        << " range=" << day.RangeStartEnabled() << day.RangeEndEnabled() << ' ' << DateToText(day.RangeStart())
        << ' ' << DateToText(day.RangeEnd()) << " exclusion=" << day.Exclusion() << '\n';
}

void DescribeSeriesItems(const TSeriesItemList& items, std::ostream& out) {
    for (int i = 0; i < items.Count(); ++i) {
        const TSeriesItem& item = *items.GetItem(i);
        out << "series " << item.Name() << " hidden=" << item.IsHidden() << " holiday=" << item.IsHoliday()
            << " dayName=" << item.IsShownAsDayName();
        // Colour and base date are written only when their flags are set, so a value stored behind
        // a cleared flag is not compared.
        if (item.HasColor()) out << " color=" << ColorToText(item.Color());
        if (item.HasBaseDate()) out << " base=" << DateToText(item.BaseDate());
        out << '\n';
        // Top-level conditions start at depth 1, under their item's line.
        for (int c = 0; c < item.ConditionCount(); ++c) DescribeCondition(items, *item.GetCondition(c), 1, out);
    }
}

void DescribeDays(const TCalendarDocument& document, std::ostream& out) {
    // Walks every day of the span. A memo is written only when its text is non-empty, so an empty
    // memo and no memo describe alike; paint is written only when it differs from a default
    // TPaintColorPair.
    for (TDate date = MinCalendarDate; date <= MaxCalendarDate; ++date) {
        const TCalendarItem* item = document.GetCalendarItem(date);
        if (item && !item->GetText().empty()) out << "memo " << DateToText(date) << " [" << item->GetText() << "]\n";
        const TPaintColorPair pair = document.PaintColors().GetDayColors(date);
        if (pair != TPaintColorPair{})
            out << "paint " << DateToText(date) << ' ' << ColorToText(pair.BackColor) << ' '
                << ColorToText(pair.HeadColor) << '\n';
    }
}

void DescribeRangeItems(const TCalendarDocument& document, std::ostream& out) {
    for (const auto& item : document.RangeItems())
        // The title's own colour is not kept while the day text colour is used.
        out << "range " << DateToText(item->StartDate) << '-' << DateToText(item->EndDate) << " [" << item->Title
            << "] owner=" << item->OwnerFileName << " line=" << ColorToText(item->LineColor) << " text="
            << (item->IsDayTextColor ? "day" : ColorToText(item->TextColor)) << " width=" << item->PenWidth
            << " style=" << int{item->PenStyle} << " skip=" << item->SkipDays << " arrow=" << item->ArrowType << '\n';
}

void DescribeTodoItems(const TCalendarDocument& document, std::ostream& out) {
    for (const auto& item : document.TodoItems())
        out << "todo [" << item->GetName() << "] checked=" << item->Checked
            << " updated=" << DateToText(item->GetLastUpdated()) << '\n';
}

void DescribeCountdowns(const TCalendarDocument& document, std::ostream& out) {
    for (int i = 0; i < document.CountdownCount(); ++i) {
        const TCountdownItem& countdown = document.GetCountdown(i);
        // The countdown's series item is written as its index in the document's series list, or -1
        // when it has none.
        const int series = countdown.SeriesItem ? document.SeriesItems().IndexOf(countdown.SeriesItem) : -1;
        out << "countdown useSeries=" << countdown.UseSeriesItem << " target=" << DateToText(countdown.TargetDate)
            << " series=" << series << " limit=" << countdown.Limit() << " disabled=" << countdown.Disabled
            << " useCaption=" << countdown.UseCaption << " caption=[" << countdown.Caption
            << "] everyYear=" << countdown.EveryYear << '\n';
    }
}

// ---- building ----

// Appends the node to an item's top level or to a logical node's children.
void Attach(TSeriesItem& item, std::unique_ptr<TSeriesItemCondition> node) { item.AddCondition(std::move(node)); }
void Attach(TLogicalExprNode& parent, std::unique_ptr<TSeriesItemCondition> node) { parent.AddChild(std::move(node)); }

// The reference is taken before std::move, because the unique_ptr is empty once Attach has handed
// it to the owner; callers keep using the reference to configure the node.
template <class Node, class Owner>
Node& AddNode(Owner& owner) {
    auto node = std::make_unique<Node>();
    Node& added = *node;
    Attach(owner, std::move(node));
    return added;
}

template <class Owner>
TDayConditionNode& AddDayCondition(Owner& owner, TDayConditionKind kind) {
    auto& node = AddNode<TDayConditionNode>(owner);
    // Kind and mode are stored as int32, so the enum values are cast on the way in.
    node.SetKind(static_cast<std::int32_t>(kind));
    return node;
}

template <class Owner>
TLogicalExprNode& AddLogical(Owner& owner, TLogicalMode mode) {
    auto& node = AddNode<TLogicalExprNode>(owner);
    node.SetMode(static_cast<std::int32_t>(mode));
    return node;
}

void SetWeekdays(TDayConditionNode& node, std::initializer_list<int> weekdays) {
    for (const int weekday : weekdays) node.SetWeekday(weekday, true);
}

// Five items: weekday garbage collection, a payday from 2020/04/01, a second-Tuesday meeting with
// a month list and end date, a hidden reminder referring to the payday, and a logical tree. Payday
// must stay at index 1, because the reminder refers to it and FillRichCountdowns takes GetItem(1).
void FillRichSeriesItems(TSeriesItemList& items) {
    TSeriesItem& garbage = *items.AddNew();
    garbage.SetName("燃えるごみ");
    garbage.SetColor(0x000080FF);
    garbage.SetHasColor(true);
    TDayConditionNode& everyWeek = AddDayCondition(garbage, TDayConditionKind::DayOfMonth);
    SetWeekdays(everyWeek, {2, 5});
    everyWeek.SetHolidayHandling(1);

    TSeriesItem& payday = *items.AddNew();
    payday.SetName("給料日");
    payday.SetIsShownAsDayName(true);
    TDayConditionNode& the25th = AddDayCondition(payday, TDayConditionKind::DayOfMonth);
    the25th.SetDayText("25");
    SetWeekdays(the25th, {2, 3, 4, 5, 6});
    the25th.SetHolidayHandling(7);
    the25th.SetRangeStartEnabled(true);
    the25th.SetRangeStart(Ymd(2020, 4, 1));

    TSeriesItem& meeting = *items.AddNew();
    // The %d in the name is kept as it stands; it is only a name.
    meeting.SetName("第2火曜 定例会（あと%d日）");
    meeting.SetHasBaseDate(true);
    meeting.SetBaseDate(Ymd(2026, 1, 13));
    TDayConditionNode& secondTuesday = AddDayCondition(meeting, TDayConditionKind::WeekOfMonth);
    secondTuesday.SetWeekText("2");
    secondTuesday.SetWeekCountMethod(1);
    SetWeekdays(secondTuesday, {3});
    secondTuesday.SetMonthText("1-3,5,7-12");
    secondTuesday.SetHolidayHandling(4);
    secondTuesday.SetRangeEndEnabled(true);
    secondTuesday.SetRangeEnd(Ymd(2027, 3, 31));

    TSeriesItem& reminder = *items.AddNew();
    reminder.SetName("給料日の3日前");
    reminder.SetIsHidden(true);
    TDayConditionNode& before = AddDayCondition(reminder, TDayConditionKind::Reference);
    // Points at an earlier item, so DescribeCondition writes refer=1 with delta -3.
    before.SetReferItem(&payday);
    before.SetReferItemDelta(-3);
    before.SetHolidayHandling(2);
    before.SetUserDefinedHoliday(true);

    // AND(OR(biweekly, every 5th counted day), NOR(disabled)) minus an exclusion.
    TSeriesItem& tree = *items.AddNew();
    tree.SetName("当番");
    tree.SetIsHoliday(true);
    TLogicalExprNode& all = AddLogical(tree, TLogicalMode::And);
    TLogicalExprNode& either = AddLogical(all, TLogicalMode::Or);
    TDayConditionNode& biweekly = AddDayCondition(either, TDayConditionKind::Biweekly);
    biweekly.SetBiweekBaseDate(Ymd(2026, 1, 5));
    SetWeekdays(biweekly, {2});
    TDayConditionNode& counted = AddDayCondition(either, TDayConditionKind::DayCount);
    counted.SetDayCount(5);
    counted.SetDayCountBaseDate(Ymd(2026, 2, 2));
    counted.SetDayCountStyle(0);
    TLogicalExprNode& neither = AddLogical(all, TLogicalMode::Nor);
    // The NOR node is disabled but keeps its one child, so a node's disabled flag and its children
    // must both survive.
    neither.SetDisabled(true);
    AddDayCondition(neither, TDayConditionKind::WeekOfMonth).SetWeekText("L");
    // A NAND node with no children at the top level covers an empty logical node.
    AddLogical(tree, TLogicalMode::Nand);
    TDayConditionNode& excluded = AddDayCondition(tree, TDayConditionKind::DayOfMonth);
    excluded.SetDayText("1");
    // The exclusion condition is also disabled, so both flags sit on one node.
    excluded.SetExclusion(true);
    excluded.SetDisabled(true);
}

// Three countdowns: a yearly captioned birthday with limit 30, a disabled series countdown at the
// largest limit, and one that uses a series item but has none, targeting MaxCalendarDate with
// limit 0.
void FillRichCountdowns(TCalendarDocument& document) {
    auto birthday = std::make_unique<TCountdownItem>();
    birthday->TargetDate = Ymd(2026, 8, 20);
    birthday->EveryYear = true;
    birthday->UseCaption = true;
    birthday->Caption = "誕生日 %D";
    birthday->SetLimit(30);
    document.AddCountdown(std::move(birthday));

    auto payday = std::make_unique<TCountdownItem>();
    payday->UseSeriesItem = true;
    // Index 1 is the payday item, so FillRichSeriesItems must run first.
    payday->SeriesItem = document.SeriesItems().GetItem(1);
    payday->Disabled = true;
    payday->SetLimit(kMaxCountdownLimit);
    document.AddCountdown(std::move(payday));

    auto lost = std::make_unique<TCountdownItem>();
    lost->UseSeriesItem = true;
    lost->TargetDate = MaxCalendarDate;
    // SeriesItem stays null here, so DescribeCountdowns writes series=-1.
    lost->SetLimit(0);
    document.AddCountdown(std::move(lost));
}

// ---- random content ----

template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const std::array<T, N>& choices) {
    // uniform_int_distribution is inclusive, so every element from 0 to N-1 can be picked.
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

int Between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Coin(std::mt19937& random) { return Between(random, 0, 1) == 1; }
TDate RandomDate(std::mt19937& random) {
    // The offset runs from 0 to the full span, so the result lies between MinCalendarDate and
    // MaxCalendarDate inclusive.
    return MinCalendarDate + Between(random, 0, MaxCalendarDate - MinCalendarDate);
}

// The words include an empty string, strings that match file headers, a URL, date-like text, an
// equals sign, quotes, half-width katakana, a circled digit and surrounding spaces.
constexpr std::array<std::string_view, 12> kWords{
    "会議", "打ち合わせ 10:00", "", "http://example.jp/a?b=c", "5/3", "2026/12/24 締切", "__RANGEITEM_HEADER__",
    "__", "A=B", "'引用'", "ｶﾀｶﾅ①", "  前後に空白  ",
};
// Colours include clDefault and an offset from kSystemColorBase alongside plain RGB values.
constexpr std::array<TColor, 7> kColors{clBlack, clRed, clBlue, 0x00C0FFA0, clDefault, 0x00123456,
                                        kSystemColorBase + 5};
constexpr std::array<std::string_view, 5> kMonthTexts{"", "1", "4-6", "1,3,5-7", "12"};
constexpr std::array<std::string_view, 5> kDayTexts{"", "1", "25", "10,20", "1-5"};
constexpr std::array<std::string_view, 4> kWeekTexts{"", "1", "2,4", "L"};

std::string RandomLine(std::mt19937& random) {
    std::string line;
    // One to three words joined with no separator; since "" is a word, the line can be empty.
    for (int words = Between(random, 1, 3); words > 0; --words) line += Pick(random, kWords);
    return line;
}

std::string RandomTitle(std::mt19937& random) {
    const std::string title = RandomLine(random);
    // Range item titles fall back to 無題, so they are never empty.
    return title.empty() ? "無題" : title;
}

// The range of the holiday handling value for the kind (the dialogs' lists).
int HolidayHandlingLimit(TDayConditionKind kind) {
    // The result is the inclusive upper bound used with Between(0, limit); for example, a
    // Reference condition gets a handling value from 0 to 2. Any value outside the five cases gets
    // 0.
    switch (kind) {
    case TDayConditionKind::DayOfMonth:
    case TDayConditionKind::DayCount:
        return 9;
    case TDayConditionKind::WeekOfMonth:
    case TDayConditionKind::Biweekly:
        return 7;
    case TDayConditionKind::Reference:
        return 2;
    }
    return 0;
}

void FillRandomDayCondition(TDayConditionNode& node, const TSeriesItemList& items, int ownIndex,
                            std::mt19937& random) {
    // Every field is set whatever the kind, so fields the kind does not use also carry random
    // values.
    const auto kind = static_cast<TDayConditionKind>(Between(random, 0, 4));
    node.SetKind(static_cast<std::int32_t>(kind));
    node.SetDisabled(Coin(random));
    node.SetMonthText(std::string(Pick(random, kMonthTexts)));
    node.SetDayText(std::string(Pick(random, kDayTexts)));
    node.SetWeekText(std::string(Pick(random, kWeekTexts)));
    node.SetWeekCountMethod(Between(random, 0, 1));
    node.SetBiweekBaseDate(RandomDate(random));
    // Only items before this one can be referred to, so an item never refers to itself or to a
    // later item, and the first item never refers at all.
    if (ownIndex > 0 && Coin(random)) node.SetReferItem(items.GetItem(Between(random, 0, ownIndex - 1)));
    node.SetReferItemDelta(Between(random, -10, 10));
    node.SetDayCount(Between(random, 1, 30));
    node.SetDayCountBaseDate(RandomDate(random));
    node.SetDayCountStyle(Between(random, 0, 1));
    for (int weekday = 1; weekday <= 7; ++weekday) node.SetWeekday(weekday, Coin(random));
    node.SetUserDefinedHoliday(Coin(random));
    // The bound depends on the kind drawn above.
    node.SetHolidayHandling(Between(random, 0, HolidayHandlingLimit(kind)));
    node.SetRangeStartEnabled(Coin(random));
    node.SetRangeEndEnabled(Coin(random));
    // Range start and end are drawn independently, so the start can fall after the end.
    node.SetRangeStart(RandomDate(random));
    node.SetRangeEnd(RandomDate(random));
    node.SetExclusion(Coin(random));
}

// Logical nodes down to `depth` levels, day conditions at the leaves.
std::unique_ptr<TSeriesItemCondition> RandomCondition(const TSeriesItemList& items, int ownIndex, int depth,
                                                      std::mt19937& random) {
    // A logical node is chosen one time in three while depth remains, and depth 0 always gives a
    // day condition. A logical node gets 0 to 3 children, so it can be empty.
    if (depth > 0 && Between(random, 0, 2) == 0) {
        auto logical = std::make_unique<TLogicalExprNode>();
        logical->SetMode(Between(random, 0, 3));
        // One logical node in four is disabled.
        logical->SetDisabled(Between(random, 0, 3) == 0);
        for (int children = Between(random, 0, 3); children > 0; --children)
            logical->AddChild(RandomCondition(items, ownIndex, depth - 1, random));
        return logical;
    }
    auto day = std::make_unique<TDayConditionNode>();
    FillRandomDayCondition(*day, items, ownIndex, random);
    return day;
}

void FillRandomSeriesItems(TSeriesItemList& items, std::mt19937& random) {
    for (int count = Between(random, 0, 3); count > 0; --count) {
        TSeriesItem& item = *items.AddNew();
        // Taken right after AddNew, this is the new item's index, which bounds the items its
        // conditions may refer to.
        const int ownIndex = items.Count() - 1;
        item.SetName(RandomLine(random));
        item.SetIsHidden(Coin(random));
        item.SetIsHoliday(Coin(random));
        item.SetIsShownAsDayName(Coin(random));
        item.SetHasColor(Coin(random));
        // The colour is drawn only when the flag is set, as DescribeSeriesItems writes it only
        // then; the base date follows the same rule.
        if (item.HasColor()) item.SetColor(Pick(random, kColors));
        item.SetHasBaseDate(Coin(random));
        if (item.HasBaseDate()) item.SetBaseDate(RandomDate(random));
        for (int conditions = Between(random, 0, 3); conditions > 0; --conditions)
            item.AddCondition(RandomCondition(items, ownIndex, 3, random));
    }
}

void FillRandomCountdowns(TCalendarDocument& document, std::mt19937& random) {
    for (int count = Between(random, 0, 3); count > 0; --count) {
        auto countdown = std::make_unique<TCountdownItem>();
        // UseSeriesItem and SeriesItem are drawn independently, so a countdown may use a series
        // item it does not have, or hold one it does not use.
        countdown->UseSeriesItem = Coin(random);
        countdown->TargetDate = RandomDate(random);
        const int series = document.SeriesItems().Count();
        // Items come from the document's own series list, so FillRandomSeriesItems must run first.
        if (series > 0 && Coin(random))
            countdown->SeriesItem = document.SeriesItems().GetItem(Between(random, 0, series - 1));
        // The limit is drawn within 0 to kMaxCountdownLimit.
        countdown->SetLimit(Between(random, 0, kMaxCountdownLimit));
        countdown->Disabled = Coin(random);
        countdown->UseCaption = Coin(random);
        countdown->Caption = RandomLine(random);
        countdown->EveryYear = Coin(random);
        document.AddCountdown(std::move(countdown));
    }
}

}  // namespace

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, because the stream buffer yields end
    // of file at once.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the lines with CRLF and encodes the result as CP932.
std::string FileBytes(const std::vector<std::string>& lines) { return EncodeCp932(JoinLinesCrLf(lines)); }

// Fields not given here keep the TRangeItemValues defaults.
TRangeItemValues RangeValues(std::string title, TDate start, TDate end, TColor lineColor) {
    TRangeItemValues values;
    values.Title = std::move(title);
    values.StartDate = start;
    values.EndDate = end;
    values.LineColor = lineColor;
    return values;
}

// Adds a series item with one day-of-month condition built from the given month text, day text and
// weekday flags.
TSeriesItem& AddMonthlyItem(TCalendarDocument& document, std::string name, std::string months, std::string days,
                            std::initializer_list<int> weekdays) {
    TSeriesItem& item = *document.SeriesItems().AddNew();
    item.SetName(std::move(name));
    TDayConditionNode& node = AddDayCondition(item, TDayConditionKind::DayOfMonth);
    node.SetMonthText(std::move(months));
    node.SetDayText(std::move(days));
    SetWeekdays(node, weekdays);
    return item;
}

std::string DescribeDocument(const TCalendarDocument& document) {
    std::ostringstream out;
    DescribeDays(document, out);
    DescribeRangeItems(document, out);
    DescribeSeriesItems(document.SeriesItems(), out);
    DescribeTodoItems(document, out);
    DescribeCountdowns(document, out);
    for (const auto& line : document.FreeMemo()) out << "free [" << line << "]\n";
    return out.str();
}

void FillRichDocument(TCalendarDocument& document) {
    // Memos include blank lines, a trailing CRLF, header-like lines, an empty text and both ends
    // of the span; the empty memo on 2026/04/04 does not appear in the description.
    document.SetMemoText(Ymd(2026, 4, 1), "入社式 9:30\r\n\r\nhttp://example.jp/ を参照");
    document.SetMemoText(Ymd(2026, 4, 2), "打ち合わせ\r\n");
    document.SetMemoText(Ymd(2026, 4, 3), "__RANGEITEM_HEADER__\r\n__FREEMEMO_HEADER__\r\nMORIVO DATAFILE");
    document.SetMemoText(Ymd(2026, 4, 4), "");
    document.SetMemoText(MinCalendarDate, "最初の日");
    document.SetMemoText(MaxCalendarDate, "最後の日 5/3 と 2099/1/1");

    document.AddRangeItem({"旅行", Ymd(2026, 5, 2), Ymd(2026, 5, 6), clRed, clBlue, false, 3, 2,
                           kSkipHolidayBit | SkipWeekdayBit(1) | SkipWeekdayBit(7), kArrowRightOnly});
    document.AddRangeItem({"出張", Ymd(2026, 6, 10), Ymd(2026, 6, 10), 0x00C080FF, 0x00C080FF, true, 5, 4, 0,
                           kArrowNone});
    // This range covers the whole span and has an apostrophe in its title.
    document.AddRangeItem({"社長's 会議", MinCalendarDate, MaxCalendarDate, kSystemColorBase + 8, clDefault, false,
                           1, 1, 0, kArrowLeftOnly});

    FillRichSeriesItems(document.SeriesItems());

    document.TodoItems().Add(std::make_unique<TTodoItem>("請求書 12/24 まで", Ymd(2025, 11, 2)));
    document.TodoItems().GetItem(0).Checked = true;
    document.TodoItems().Add(std::make_unique<TTodoItem>("A=B の確認", Ymd(2026, 1, 3)));
    document.TodoItems().Add(std::make_unique<TTodoItem>("", Ymd(2026, 2, 1)));

    // Each pair has clDefault on one side, so either side can be set on its own.
    document.PaintColors().SetDayColors(Ymd(2026, 5, 5), {clDefault, 0x00C0FFA0});
    document.PaintColors().SetDayColors(Ymd(2026, 5, 6), {0x00C080FF, clDefault});
    document.PaintColors().SetDayColors(MaxCalendarDate, {clRed, clBlue});

    FillRichCountdowns(document);

    // The free memo holds lines that match header strings, kRecordEnd and a date, as ordinary
    // text.
    document.FreeMemo() = {"買い物リスト", "", "__RANGEITEM_HEADER__", "__FREEMEMO_HEADER__", std::string(kRecordEnd),
                           "MORIVO DATAFILE", "2026/04/01"};
}

void FillRandomDocument(TCalendarDocument& document, std::mt19937& random) {
    for (int count = Between(random, 0, 5); count > 0; --count) {
        std::string text = RandomLine(random);
        // Each memo has one to four random lines joined with CRLF.
        for (int lines = Between(random, 0, 3); lines > 0; --lines) text += "\r\n" + RandomLine(random);
        document.SetMemoText(RandomDate(random), text);
    }
    for (int count = Between(random, 0, 4); count > 0; --count) {
        TDate start = RandomDate(random);
        TDate end = RandomDate(random);
        // Start and end are swapped if needed so a range item never ends before it starts.
        if (end < start) std::swap(start, end);
        // The last two values are drawn from 0 to 255 and 0 to 3.
        document.AddRangeItem({RandomTitle(random), start, end, Pick(random, kColors), Pick(random, kColors),
                               Coin(random), Between(random, 1, 5), Between(random, 0, 4),
                               static_cast<std::uint32_t>(Between(random, 0, 255)), Between(random, 0, 3)});
    }
    FillRandomSeriesItems(document.SeriesItems(), random);
    for (int count = Between(random, 0, 3); count > 0; --count) {
        document.TodoItems().Add(std::make_unique<TTodoItem>(RandomLine(random), RandomDate(random)));
        document.TodoItems().GetItem(document.TodoItems().Count() - 1).Checked = Coin(random);
    }
    for (int count = Between(random, 0, 5); count > 0; --count)
        document.PaintColors().SetDayColors(RandomDate(random), {Pick(random, kColors), Pick(random, kColors)});
    // Countdowns come after the series items so they can point at them.
    FillRandomCountdowns(document, random);
    for (int count = Between(random, 0, 4); count > 0; --count) document.FreeMemo().push_back(RandomLine(random));
}

}  // namespace morivo::test
