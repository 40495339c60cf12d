#include "series/SeriesItemCopy.h"

namespace morivo {

void CopyDayConditionValues(const TDayConditionNode& source, TDayConditionNode& copy) {
    copy.SetDisabled(source.Disabled());
    copy.SetMonthText(source.GetMonthText());
    copy.SetDayText(source.GetDayText());
    copy.SetWeekText(source.GetWeekText());
    copy.SetWeekCountMethod(source.GetWeekCountMethod());
    for (int day = 1; day <= 7; ++day) copy.SetWeekday(day, source.GetWeekday(day));
    copy.SetRangeStartEnabled(source.RangeStartEnabled());
    copy.SetRangeEndEnabled(source.RangeEndEnabled());
    copy.SetRangeStart(source.RangeStart());
    copy.SetRangeEnd(source.RangeEnd());
    copy.SetHolidayHandling(source.HolidayHandling());
    copy.SetExclusion(source.Exclusion());
    copy.SetUserDefinedHoliday(source.UserDefinedHoliday());
    copy.SetKind(source.Kind());
    copy.SetBiweekBaseDate(source.BiweekBaseDate());
    copy.SetReferItem(source.ReferItem());
    copy.SetReferItemDelta(source.ReferItemDelta());
    copy.SetReferItemID(source.ReferItemID());
    copy.SetDayCount(source.DayCount());
    copy.SetDayCountBaseDate(source.DayCountBaseDate());
    copy.SetDayCountStyle(source.DayCountStyle());
}

void CopyItemProperties(const TSeriesItem& source, TSeriesItem& copy) {
    copy.SetName(source.Name());
    copy.SetIsHidden(source.IsHidden());
    copy.SetIsShownAsDayName(source.IsShownAsDayName());
    copy.SetIsHoliday(source.IsHoliday());
    copy.SetColor(source.Color());
    copy.SetHasColor(source.HasColor());
    copy.SetHasBaseDate(source.HasBaseDate());
    copy.SetBaseDate(source.BaseDate());
}

std::unique_ptr<TSeriesItemCondition> CloneConditionTree(const TSeriesItemCondition& node,
                                                         const TReferenceMap& mapReference) {
    if (const auto* day = dynamic_cast<const TDayConditionNode*>(&node)) {
        auto copy = std::make_unique<TDayConditionNode>();
        CopyDayConditionValues(*day, *copy);
        copy->SetReferItem(day->ReferItem() ? mapReference(day->ReferItem()) : nullptr);
        return copy;
    }
    const auto& logical = dynamic_cast<const TLogicalExprNode&>(node);
    auto copy = std::make_unique<TLogicalExprNode>();
    copy->SetMode(logical.Mode());
    copy->SetDisabled(logical.Disabled());
    for (int i = 0; i < logical.ChildCount(); ++i) copy->AddChild(CloneConditionTree(*logical.GetChild(i), mapReference));
    return copy;
}

}  // namespace morivo
