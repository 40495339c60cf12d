#pragma once
// The nodes of a series item's condition tree and the callback through which
// a node asks about holidays and about other series items.

#include <cstdint>
#include <string>

#include "lib/CalendarDate.h"

namespace morivo {

class TSeriesItem;

// Implemented by the series manager.  The item index is the asking item's
// position in the manager's evaluation order.
class TSeriesItemConditionCallback {
public:
    virtual ~TSeriesItemConditionCallback() = default;

    // True when the public holidays fall on the date, or, with
    // includeUserDefined, when a holiday series item placed before itemIndex
    // falls on it.  No date outside 1980-01-01 .. 2099-12-31 is a holiday;
    // day conditions count on that when they count days out there.
    virtual bool IsHolidayFor(bool includeUserDefined, int itemIndex, TDate date) = 0;
    virtual bool IsItemOnDate(const TSeriesItem* item, TDate date) = 0;
    // Changes whenever answers given before may no longer hold (the manager's
    // caches were reset), so that a node may keep figures derived from them.
    virtual std::uint64_t Generation() const = 0;
};

class TSeriesItemCondition {
public:
    TSeriesItemCondition() = default;
    TSeriesItemCondition(const TSeriesItemCondition&) = delete;
    TSeriesItemCondition& operator=(const TSeriesItemCondition&) = delete;
    virtual ~TSeriesItemCondition() = default;

    // One line of Japanese for the editor's tree.
    virtual std::string GetDescription() const = 0;
    // Not owned; every node of one tree carries the same owner.
    virtual void SetOwner(TSeriesItem* owner) { owner_ = owner; }
    // Whether a logical parent skips the node.
    virtual bool IsDisabled() const { return disabled_; }
    // A date an exclusion matches is taken out rather than added.
    virtual bool IsExclusion() const = 0;
    virtual bool Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) = 0;

    TSeriesItem* Owner() const { return owner_; }
    // The node's own switch; IsDisabled of a logical node also looks at its children.
    bool Disabled() const { return disabled_; }
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    // Depth in the tree (0 directly under the item); kept for the data file only.
    std::int32_t Rank() const { return rank_; }
    void SetRank(std::int32_t rank) { rank_ = rank; }

private:
    TSeriesItem* owner_ = nullptr;
    bool disabled_ = false;
    std::int32_t rank_ = 0;
};

}  // namespace morivo
