#pragma once
// Range items: periods of days drawn as a coloured line with a title across
// the day cells, and the lists that hold them.

#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/Color.h"

namespace morivo {

class TRangeItemManager;

// Lanes are the vertical positions of the lines within a day cell.
inline constexpr std::int32_t kRangeLaneCount = 33;
inline constexpr std::int32_t kLastRangeLane = kRangeLaneCount - 1;  // shared by all items past the others

// Line widths in pixels of the screen.
inline constexpr std::int32_t kMinRangePenWidth = 1;
inline constexpr std::int32_t kMaxRangePenWidth = 5;

// `PenStyle` values, the pen style numbers of the drawing layer.
inline constexpr std::uint8_t kPenStyleSolid = 0;
inline constexpr std::uint8_t kPenStyleDash = 1;
inline constexpr std::uint8_t kPenStyleDot = 2;
inline constexpr std::uint8_t kPenStyleDashDot = 3;
inline constexpr std::uint8_t kPenStyleDashDotDot = 4;

// `ArrowType` values: where the line has arrow heads.
inline constexpr std::int32_t kArrowBothEnds = 0;
inline constexpr std::int32_t kArrowLeftOnly = 1;
inline constexpr std::int32_t kArrowRightOnly = 2;
inline constexpr std::int32_t kArrowNone = 3;

// `SkipDays` bits: public holidays, and 1 << weekday for weekday 1 (Sunday)
// .. 7 (Saturday).
inline constexpr std::uint32_t kSkipHolidayBit = 1;
constexpr std::uint32_t SkipWeekdayBit(int weekday) { return std::uint32_t{1} << weekday; }

class TRangeItem {
public:
    // Empty title, no colours, lane 0, the thinnest solid line with both
    // arrow heads, no skipped days; the document fills in the rest.
    TRangeItem(std::string ownerFileName, TDate startDate, TDate endDate);

    bool IsSkipHoliday() const { return (SkipDays & kSkipHolidayBit) != 0; }
    // weekday 1 = Sunday .. 7 = Saturday.
    bool IsSkipWeekday(int weekday) const { return (SkipDays & SkipWeekdayBit(weekday)) != 0; }

    // Clamps to kMinRangePenWidth..kMaxRangePenWidth.
    void SetPenWidth(std::int32_t width);

    // The style code of the editor and the data file: 0 solid, 1 dotted,
    // 2 dashed, 3 dash-dot, 4 dash-dot-dot.  Unknown codes and unknown
    // `PenStyle` values both mean solid.
    void SetPenStyleCode(std::int32_t code);
    std::int32_t GetPenStyleCode() const;

    // "Title  (m/d - m/d)", for example "旅行  (8/1 - 8/3)".
    std::string GetDisplayText() const;

    std::string OwnerFileName;  // FileName of the document that holds the item
    TDate StartDate;            // first day
    TDate EndDate;              // last day, not before StartDate
    std::string Title;          // one line
    TColor LineColor = 0;
    bool IsDayTextColor = false;  // the title takes the day text colour instead of TextColor
    TColor TextColor = 0;
    std::int32_t Lane = 0;  // 0..kLastRangeLane, set by TRangeItemManager::AssignLanes
    std::int32_t PenWidth = kMinRangePenWidth;
    std::uint8_t PenStyle = kPenStyleSolid;
    std::int32_t ArrowType = kArrowBothEnds;
    std::uint32_t SkipDays = 0;
};

// The sort order of range items: earlier start first, then the longer item
// (later end) first, then by title (TitleCollation.h).  Items equal in all
// three are equivalent; stable sorts keep their order.
std::weak_ordering CompareRangeItems(const TRangeItem& a, const TRangeItem& b);

// An ordered list of range items that owns none of them.
class TRangeItemReferenceList {
public:
    using TItems = std::vector<TRangeItem*>;

    // Appends, duplicates included.
    void Add(TRangeItem& item) { items_.push_back(&item); }
    // Removes the first occurrence; false when the item is not in the list.
    bool Remove(const TRangeItem& item);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TRangeItem& GetItem(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

    // Stable sort by CompareRangeItems.
    void Sort();

    // The display text of every item in list order, each followed by CR LF.
    std::string GetDisplayText() const;

    // A list seen as const gives its items as const; the index that fills
    // it changes them (their lanes) through the other pair.
    auto begin() const { return ConstItems().begin(); }
    auto end() const { return ConstItems().end(); }
    TItems::iterator begin() { return items_.begin(); }
    TItems::iterator end() { return items_.end(); }

private:
    std::span<const TRangeItem* const> ConstItems() const { return {items_.data(), items_.size()}; }

    TItems items_;
};

// The range items of a document, in file order; the list owns them.
class TRangeItemList {
public:
    using TItems = std::vector<std::unique_ptr<TRangeItem>>;

    // Appends and takes ownership; returns the item.
    TRangeItem& Add(std::unique_ptr<TRangeItem> item);
    // Removes the first occurrence and frees the item; false when the item is
    // not in the list (nothing is freed then).
    bool Remove(const TRangeItem& item);
    // Frees every item.
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TRangeItem& GetItem(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // The list's own item that `item` is, for changing it; none for an item
    // of another list.
    TRangeItem* Find(const TRangeItem& item);

    // Adds every item to the index and widens earliestStart..latestEnd to
    // cover them all.  Start a rebuild with MaxCalendarDate..MinCalendarDate:
    // the period stays empty (start after end) while no item exists.
    void IndexAll(TRangeItemManager& index, TDate& earliestStart, TDate& latestEnd) const;

    TItems::const_iterator begin() const { return items_.begin(); }
    TItems::const_iterator end() const { return items_.end(); }

private:
    TItems::iterator Position(const TRangeItem& item);

    TItems items_;
};

}  // namespace morivo
