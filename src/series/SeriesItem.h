#pragma once
// A named recurring entry whose dates are computed from its condition tree.

#include <memory>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "series/ConditionList.h"

namespace morivo {

class TSeriesItem {
public:
    static constexpr std::string_view kNewItemName = "（新しい予定）";

    TSeriesItem() = default;
    TSeriesItem(const TSeriesItem&) = delete;
    TSeriesItem& operator=(const TSeriesItem&) = delete;
    virtual ~TSeriesItem();

    // Whether the item falls on the date.  Top-level conditions are all
    // asked until both the inclusion and the exclusion are settled, so an
    // exclusion after a matching condition still counts.
    virtual bool Falls(TSeriesItemConditionCallback& callback, int itemIndex, TDate date);
    // Falls, and the label there when it does.
    bool Match(TSeriesItemConditionCallback& callback, int itemIndex, std::string& label, TDate date) {
        if (!Falls(callback, itemIndex, date)) return false;
        label = LabelFor(date);
        return true;
    }

    // Every "%d" in the name is replaced by the day distance to the base date
    // (or to today without one) when the item is shown.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Evaluated but not shown.
    bool IsHidden() const { return isHidden_; }
    void SetIsHidden(bool hidden) { isHidden_ = hidden; }
    // Shown beside the day number like a holiday name.
    bool IsShownAsDayName() const { return isShownAsDayName_; }
    void SetIsShownAsDayName(bool shown) { isShownAsDayName_ = shown; }
    // Its dates count as user-defined holidays.
    bool IsHoliday() const { return isHoliday_; }
    void SetIsHoliday(bool holiday) { isHoliday_ = holiday; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    bool HasColor() const { return hasColor_; }
    void SetHasColor(bool hasColor) { hasColor_ = hasColor; }
    bool HasBaseDate() const { return hasBaseDate_; }
    void SetHasBaseDate(bool hasBaseDate) { hasBaseDate_ = hasBaseDate; }
    TDate BaseDate() const { return baseDate_; }
    void SetBaseDate(TDate date) { baseDate_ = date; }

    // The label of the item on a date it falls on: the name with "%d" filled in.
    virtual std::string LabelFor(TDate date) const;

    int ConditionCount() const { return static_cast<int>(conditions_.size()); }
    TSeriesItemCondition* GetCondition(int index) const {
        return conditions_.at(static_cast<std::size_t>(index)).get();
    }
    // Takes the node when it is present, not yet in the list and has no
    // owner, and gives it this owner; returns null then.  A refused node is
    // handed back.
    std::unique_ptr<TSeriesItemCondition> AddCondition(std::unique_ptr<TSeriesItemCondition> node);
    // When the node belongs to this item: takes it out of the top level,
    // owner none, and hands it to the caller; otherwise null.
    std::unique_ptr<TSeriesItemCondition> RemoveCondition(const TSeriesItemCondition* node);
    // Takes all top-level nodes out, owner none, in their order.
    TConditionList ClearConditions();
    // Takes the entry out and changes nothing else (its owner stays).
    std::unique_ptr<TSeriesItemCondition> DetachCondition(int index);

private:
    std::string name_{kNewItemName};
    bool isHidden_ = false;
    bool isShownAsDayName_ = false;
    bool isHoliday_ = false;
    TColor color_ = 0;
    bool hasColor_ = false;
    bool hasBaseDate_ = false;
    TDate baseDate_;
    TConditionList conditions_;
};

}  // namespace morivo
