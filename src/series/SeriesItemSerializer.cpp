#include "series/SeriesItemSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "lib/BooleanText.h"
#include "lib/Color.h"
#include "lib/KeyValueLines.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"

namespace morivo {
namespace {

constexpr std::string_view kItemStartLine = "__SERIES_ITEM_START__";
constexpr std::string_view kConditionsListLine = "__CONDITIONS_LIST__";
constexpr std::string_view kItemEndLine = "__SERIES_ITEM_END__";
constexpr std::string_view kConditionStartLine = "__SERIES_CONDITION_START__";
constexpr std::string_view kConditionEndLine = "__SERIES_CONDITION_END__";

constexpr std::string_view kLogicalNodeType = "LogicalExprNode";
constexpr std::string_view kDayConditionType = "ConditionNode";

namespace key {
// Series item.
constexpr std::string_view Name = "Name";
constexpr std::string_view IsHidden = "IsHidden";
constexpr std::string_view IsHoliday = "IsHoliday";
constexpr std::string_view IsShownAsDayName = "IsShownAsDayName";
constexpr std::string_view Color = "Color";
constexpr std::string_view BaseDate = "BaseDate";
// Every condition.
constexpr std::string_view Type = "Type";
constexpr std::string_view Disabled = "Disabled";
constexpr std::string_view Rank = "Rank";
// Logical node.
constexpr std::string_view Mode = "Mode";
// Day condition.
constexpr std::string_view Month = "Month";
constexpr std::string_view Kind = "IsWeek";
constexpr std::string_view Day = "Day";
constexpr std::string_view Week = "Week";
constexpr std::string_view WeekCount = "WeekCount";
constexpr std::string_view BiweekBaseDate = "BiweekBaseDate";
constexpr std::string_view ReferItemID = "ReferItemID";
constexpr std::string_view ReferItemDelta = "ReferItemDelta";
constexpr std::string_view DayCountBaseDate = "DayCountBaseDate";
constexpr std::string_view DayCount = "DayCount";
constexpr std::string_view DayCountStyle = "DayCountStyle";
// Index 0 is weekday 1, Sunday.
constexpr std::array<std::string_view, 7> Weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::string_view UserDefinedHoliday = "UserDefinedHoliday";
constexpr std::string_view HolidayHandling = "HolidayHandling";
constexpr std::string_view RangeStartEnabled = "RangeStartEnabled";
constexpr std::string_view RangeEndEnabled = "RangeEndEnabled";
constexpr std::string_view RangeStart = "RangeStart";
constexpr std::string_view RangeEnd = "RangeEnd";
constexpr std::string_view Exclusion = "Exclusion";
}  // namespace key

// 1 = Sunday .. 7 = Saturday.
std::string_view WeekdayKey(int dayOfWeek) { return key::Weekdays[static_cast<std::size_t>(dayOfWeek - 1)]; }

// ---- writing ----

// One item block after another; the writer sets Rank and ReferItemID of every
// node to what it writes.
class TSectionWriter {
public:
    TSectionWriter(const TSeriesItemList& items, std::vector<std::string>& lines) : items_(items), lines_(lines) {}

    void WriteItem(const TSeriesItem& item) {
        lines_.emplace_back(kItemStartLine);
        // Every field is one line; a line break in a text would end the
        // record early, so each one is written as a blank.
        Put(key::Name, OneLineText(item.Name()));
        PutItemFlag(key::IsHidden, item.IsHidden());
        PutItemFlag(key::IsHoliday, item.IsHoliday());
        PutItemFlag(key::IsShownAsDayName, item.IsShownAsDayName());
        if (item.HasColor()) Put(key::Color, ColorToText(item.Color()));
        if (item.HasBaseDate()) Put(key::BaseDate, DateToText(item.BaseDate()));
        lines_.emplace_back(kConditionsListLine);
        for (int i = 0; i < item.ConditionCount(); ++i) WriteCondition(*item.GetCondition(i), 0);
        lines_.emplace_back(kItemEndLine);
    }

private:
    void Put(std::string_view key, std::string_view value) { lines_.push_back(KeyValueLine(key, value)); }
    // The item's flags are "-1"/"0", the conditions' "True"/"False".
    void PutItemFlag(std::string_view key, bool value) { Put(key, value ? "-1" : "0"); }
    void PutFlag(std::string_view key, bool value) { Put(key, value ? "True" : "False"); }
    void PutInteger(std::string_view key, std::int32_t value) { Put(key, std::to_string(value)); }
    void PutDate(std::string_view key, TDate date) { Put(key, DateToText(date)); }
    void PutText(std::string_view key, std::string_view text) { Put(key, OneLineText(text)); }

    // Pre-order: the node, then each child's subtree one level deeper.
    void WriteCondition(TSeriesItemCondition& node, std::int32_t rank) {
        node.SetRank(rank);
        if (auto* logical = dynamic_cast<TLogicalExprNode*>(&node)) {
            WriteLogicalNode(*logical);
            for (int i = 0; i < logical->ChildCount(); ++i) WriteCondition(*logical->GetChild(i), rank + 1);
        } else if (auto* day = dynamic_cast<TDayConditionNode*>(&node)) {
            WriteDayCondition(*day);
        }
    }

    void WriteNodeHead(const TSeriesItemCondition& node, std::string_view type) {
        lines_.emplace_back(kConditionStartLine);
        Put(key::Type, type);
        PutFlag(key::Disabled, node.Disabled());
        PutInteger(key::Rank, node.Rank());
    }

    void WriteLogicalNode(const TLogicalExprNode& node) {
        WriteNodeHead(node, kLogicalNodeType);
        PutInteger(key::Mode, node.Mode());
        lines_.emplace_back(kConditionEndLine);
    }

    void WriteDayCondition(TDayConditionNode& node) {
        // A referred item outside the list is written as none.
        node.SetReferItemID(items_.IndexOf(node.ReferItem()));
        WriteNodeHead(node, kDayConditionType);
        const TDayConditionValues& values = node.Values();
        PutText(key::Month, values.Month.Text());
        PutInteger(key::Kind, values.Kind);
        WriteKindFields(values, node.ReferItemID());
        for (int day = 1; day <= 7; ++day) PutFlag(WeekdayKey(day), values.Weekdays.GetDay(day));
        PutFlag(key::UserDefinedHoliday, values.UserDefinedHoliday);
        PutInteger(key::HolidayHandling, values.HolidayHandling);
        PutFlag(key::RangeStartEnabled, values.RangeStartEnabled);
        PutFlag(key::RangeEndEnabled, values.RangeEndEnabled);
        PutDate(key::RangeStart, values.RangeStart);
        PutDate(key::RangeEnd, values.RangeEnd);
        PutFlag(key::Exclusion, values.Exclusion);
        lines_.emplace_back(kConditionEndLine);
    }

    // Only the fields of the condition's own kind; the others read back as
    // their defaults.
    void WriteKindFields(const TDayConditionValues& values, std::int32_t referItemId) {
        switch (static_cast<TDayConditionKind>(values.Kind)) {
            case TDayConditionKind::DayOfMonth: PutText(key::Day, values.Day.Text()); return;
            case TDayConditionKind::WeekOfMonth:
                PutText(key::Week, values.Week.Text());
                PutInteger(key::WeekCount, values.Week.CountMethod());
                return;
            case TDayConditionKind::Reference:
                PutInteger(key::ReferItemID, referItemId);
                PutInteger(key::ReferItemDelta, values.ReferItemDelta);
                return;
            case TDayConditionKind::DayCount:
                PutDate(key::DayCountBaseDate, values.DayCountBaseDate);
                PutInteger(key::DayCount, values.DayCount);
                PutInteger(key::DayCountStyle, values.DayCountStyle);
                return;
            case TDayConditionKind::Biweekly: break;
        }
        PutDate(key::BiweekBaseDate, values.BiweekBaseDate);  // kind 2 and every unknown kind
    }

    const TSeriesItemList& items_;
    std::vector<std::string>& lines_;
};

// ---- reading ----

// Decimal with an optional sign, within 32 bits; none for anything else.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a second "-".
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int64_t magnitude = 0;  // up to 19 digits; more is out_of_range
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
    if (error != std::errc() || stop != end) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The lines of one block as key=value fields; a missing key reads as an
// empty value, and a value that cannot be read gives the default.
class TBlockFields {
public:
    explicit TBlockFields(std::span<const std::string> lines) : lines_(lines) {}

    std::string_view Text(std::string_view key) const { return FindKeyValue(lines_, key).value_or(""); }
    bool Flag(std::string_view key) const { return TextToBooleanDef(Text(key), false); }
    std::int32_t Integer(std::string_view key, std::int32_t defaultValue) const {
        return ParseDecimal(Text(key)).value_or(defaultValue);
    }
    TDate Date(std::string_view key, TDate defaultDate) const { return TextToDateDef(Text(key), defaultDate); }

private:
    std::span<const std::string> lines_;
};

// "IsWeek" once told a week rule (true) from a day rule (false) and now
// holds the kind; a number outside the known kinds is a day rule.
std::int32_t ReadKind(std::string_view text) {
    constexpr auto kLastKind = static_cast<std::int32_t>(TDayConditionKind::DayCount);
    if (const auto number = ParseDecimal(text)) return *number >= 0 && *number <= kLastKind ? *number : 0;
    return static_cast<std::int32_t>(TextToBooleanDef(text, false) ? TDayConditionKind::WeekOfMonth
                                                                   : TDayConditionKind::DayOfMonth);
}

// A node as read, before the nesting is rebuilt from the ranks.
struct TFlatNode {
    // Marks a node nested deeper than kMaxConditionRank: it fits nowhere.
    static constexpr std::int32_t kUnfitRank = -1;

    std::unique_ptr<TSeriesItemCondition> Node;
    TLogicalExprNode* Logical = nullptr;  // Node, when it is a logical node
    std::int32_t Rank = 0;                // 0..kMaxConditionRank, or kUnfitRank
};

// A negative depth is the top level; the bound keeps every walk over a tree
// (evaluation, owner changes, destruction) within a known recursion depth.
std::int32_t BoundedRank(std::int32_t rank) {
    if (rank < 0) return 0;
    return rank > kMaxConditionRank ? TFlatNode::kUnfitRank : rank;
}

// Gives the parent the run of entries from `next` on whose Rank is one more
// than the parent's, each logical child taking its own run first; returns
// the first entry not taken.  Recursion is bounded by kMaxConditionRank.
std::size_t AttachChildren(std::vector<TFlatNode>& nodes, TLogicalExprNode& parent, std::int32_t parentRank,
                           std::size_t next) {
    while (next < nodes.size() && nodes[next].Rank == parentRank + 1) {
        TFlatNode& child = nodes[next];
        const std::size_t after =
            child.Logical ? AttachChildren(nodes, *child.Logical, child.Rank, next + 1) : next + 1;
        parent.AddChild(std::move(child.Node));
        next = after;
    }
    return next;
}

// Rebuilds the tree from the nodes in file order and hangs its top level
// under the item.  A node outside the runs of the top-level nodes (its Rank
// jumps) is dropped, with whatever it would have held.
void NestConditions(TSeriesItem& item, std::vector<TFlatNode> nodes) {
    for (std::size_t i = 0; i < nodes.size();) {
        const TFlatNode& entry = nodes[i];
        i = entry.Logical && entry.Rank == 0 ? AttachChildren(nodes, *entry.Logical, 0, i + 1) : i + 1;
    }
    for (TFlatNode& entry : nodes)
        if (entry.Node && entry.Rank == 0) item.AddCondition(std::move(entry.Node));
}

// Calls visit(TDayConditionNode&) for every day condition of the subtree.
// Recurses as deep as the tree.
template <class Visit>
void ForEachDayCondition(TSeriesItemCondition& node, Visit& visit) {
    if (auto* logical = dynamic_cast<TLogicalExprNode*>(&node)) {
        for (int i = 0; i < logical->ChildCount(); ++i) ForEachDayCondition(*logical->GetChild(i), visit);
    } else if (auto* day = dynamic_cast<TDayConditionNode*>(&node)) {
        visit(*day);
    }
}

template <class Visit>
void ForEachDayCondition(const TSeriesItem& item, Visit visit) {
    for (int i = 0; i < item.ConditionCount(); ++i) ForEachDayCondition(*item.GetCondition(i), visit);
}

// Only earlier items are evaluated before an item, so a reference to the
// item itself or to a later one is dropped.
void ResolveReferences(const TSeriesItemList& list) {
    for (int index = 0; index < list.Count(); ++index) {
        ForEachDayCondition(*list.GetItem(index), [&list, index](TDayConditionNode& node) {
            const std::int32_t id = node.ReferItemID();
            node.SetReferItem(id >= 0 && id < index ? list.GetItem(id) : nullptr);
        });
    }
}

class TSectionReader {
public:
    TSectionReader(const std::vector<std::string>& lines, std::ptrdiff_t first, std::ptrdiff_t last, TDate today)
        : lines_(lines), today_(today) {
        const auto size = static_cast<std::ptrdiff_t>(lines.size());
        const std::ptrdiff_t begin = std::clamp<std::ptrdiff_t>(first, 0, size);
        next_ = static_cast<std::size_t>(begin);
        end_ = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(last, begin - 1, size - 1) + 1);
    }

    std::unique_ptr<TSeriesItemList> Read() {
        auto list = std::make_unique<TSeriesItemList>();
        while (SkipPast(kItemStartLine)) ReadItem(*list->AddNew());
        ResolveReferences(*list);
        return list;
    }

private:
    bool AtEnd() const { return next_ >= end_; }
    bool At(std::string_view line) const { return !AtEnd() && lines_[next_] == line; }
    // Where a block that lacks its end line ends.
    bool AtBlockStartOrItemEnd() const { return At(kItemStartLine) || At(kConditionStartLine) || At(kItemEndLine); }

    bool SkipPast(std::string_view line) {
        while (!AtEnd() && !At(line)) ++next_;
        if (AtEnd()) return false;
        ++next_;
        return true;
    }

    // The lines up to the end line, which is stepped past; without it, up to
    // the next block's start, the item's end or the end of the section.
    std::span<const std::string> TakeBlock(std::string_view endLine) {
        const std::size_t start = next_;
        while (!AtEnd() && !At(endLine) && !AtBlockStartOrItemEnd()) ++next_;
        const std::span<const std::string> block(lines_.data() + start, next_ - start);
        if (At(endLine)) ++next_;
        return block;
    }

    // Steps past the next condition start line of the item; false at the
    // item's end, the next item's start or the end of the section.
    bool NextCondition() {
        while (!AtEnd() && !AtBlockStartOrItemEnd()) ++next_;
        if (!At(kConditionStartLine)) return false;
        ++next_;
        return true;
    }

    void ReadItem(TSeriesItem& item) {
        ReadItemFields(item, TBlockFields(TakeBlock(kConditionsListLine)));
        std::vector<TFlatNode> nodes;
        while (NextCondition()) nodes.push_back(ReadCondition(TBlockFields(TakeBlock(kConditionEndLine))));
        if (At(kItemEndLine)) ++next_;
        NestConditions(item, std::move(nodes));
    }

    // A colour or base date that is there but cannot be read fails the load
    // (ConvertException).
    static void ReadItemFields(TSeriesItem& item, const TBlockFields& fields) {
        item.SetName(std::string(fields.Text(key::Name)));
        item.SetIsHidden(fields.Flag(key::IsHidden));
        item.SetIsHoliday(fields.Flag(key::IsHoliday));
        item.SetIsShownAsDayName(fields.Flag(key::IsShownAsDayName));
        const std::string_view color = fields.Text(key::Color);
        if (!color.empty()) item.SetColor(TextToColor(color));
        item.SetHasColor(!color.empty());
        const std::string_view baseDate = fields.Text(key::BaseDate);
        if (!baseDate.empty()) item.SetBaseDate(TextToDate(baseDate));
        item.SetHasBaseDate(!baseDate.empty());
    }

    TFlatNode ReadCondition(const TBlockFields& fields) const {
        TFlatNode entry;
        if (fields.Text(key::Type) == kLogicalNodeType) {
            auto logical = std::make_unique<TLogicalExprNode>();
            logical->SetMode(fields.Integer(key::Mode, 0));
            entry.Logical = logical.get();
            entry.Node = std::move(logical);
        } else {
            entry.Node = ReadDayCondition(fields);
        }
        entry.Rank = BoundedRank(fields.Integer(key::Rank, 0));
        entry.Node->SetRank(entry.Rank);
        entry.Node->SetDisabled(fields.Flag(key::Disabled));
        return entry;
    }

    std::unique_ptr<TDayConditionNode> ReadDayCondition(const TBlockFields& fields) const {
        TDayConditionValues values;
        values.Month.SetText(std::string(fields.Text(key::Month)));
        values.Kind = ReadKind(fields.Text(key::Kind));
        values.Day.SetText(std::string(fields.Text(key::Day)));
        values.Week.SetText(std::string(fields.Text(key::Week)));
        values.Week.SetCountMethod(fields.Integer(key::WeekCount, 0));
        values.BiweekBaseDate = fields.Date(key::BiweekBaseDate, today_);
        values.ReferItemDelta = fields.Integer(key::ReferItemDelta, 1);
        values.DayCountBaseDate = fields.Date(key::DayCountBaseDate, today_);
        // A period below one day has no meaning.
        values.DayCount = std::max(fields.Integer(key::DayCount, 1), 1);
        values.DayCountStyle = fields.Integer(key::DayCountStyle, 1);
        for (int day = 1; day <= 7; ++day) values.Weekdays.SetDay(day, fields.Flag(WeekdayKey(day)));
        values.UserDefinedHoliday = fields.Flag(key::UserDefinedHoliday);
        values.HolidayHandling = fields.Integer(key::HolidayHandling, 0);
        values.RangeStartEnabled = fields.Flag(key::RangeStartEnabled);
        values.RangeEndEnabled = fields.Flag(key::RangeEndEnabled);
        values.RangeStart = fields.Date(key::RangeStart, today_);
        values.RangeEnd = fields.Date(key::RangeEnd, today_);
        values.Exclusion = fields.Flag(key::Exclusion);
        auto node = std::make_unique<TDayConditionNode>();
        node->SetValues(values);
        node->SetReferItemID(fields.Integer(key::ReferItemID, -1));
        return node;
    }

    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    TDate today_;
};

}  // namespace

void WriteSeriesItems(const TSeriesItemList& items, std::vector<std::string>& lines) {
    TSectionWriter writer(items, lines);
    for (int i = 0; i < items.Count(); ++i) writer.WriteItem(*items.GetItem(i));
}

std::unique_ptr<TSeriesItemList> ReadSeriesItems(const std::vector<std::string>& lines, std::ptrdiff_t first,
                                                 std::ptrdiff_t last) {
    return ReadSeriesItems(lines, first, last, TDate::Today());
}

std::unique_ptr<TSeriesItemList> ReadSeriesItems(const std::vector<std::string>& lines, std::ptrdiff_t first,
                                                 std::ptrdiff_t last, TDate today) {
    return TSectionReader(lines, first, last, today).Read();
}

}  // namespace morivo
