/*
 * Decides whether an item falls on a date from its top-level conditions, builds its label, and
 * keeps the condition list, whose added nodes get this item as owner.
 */
#include "series/SeriesItem.h"

#include <algorithm>
#include <cstdlib>

namespace morivo {

TSeriesItem::~TSeriesItem() = default;

bool TSeriesItem::Falls(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) {
    bool included = false;
    bool excluded = false;
    bool allDisabled = true;
    for (const auto& condition : conditions_) {
        if (included && excluded) break;
        const bool enabled = !condition->Disabled();
        allDisabled = allDisabled && !enabled;
        // Each condition feeds the inclusion or the exclusion flag; once a flag is true, later
        // conditions of that side are not asked.
        bool& flag = condition->IsExclusion() ? excluded : included;
        if (!flag) flag = enabled && condition->Match(callback, itemIndex, date);
    }
    // The loop may stop early only once something enabled was asked.
    return !allDisabled && included && !excluded;
}

std::string TSeriesItem::LabelFor(TDate date) const {
    static constexpr std::string_view kDayCountMark = "%d";
    auto mark = name_.find(kDayCountMark);
    if (mark == std::string::npos) return name_;
    const TDate from = hasBaseDate_ ? baseDate_ : TDate::Today();
    // The distance has no sign: with base 2024-01-01, both 2023-12-22 and 2024-01-11 give 10.
    const std::string days = std::to_string(std::abs(date - from));
    std::string label;
    std::size_t copied = 0;
    // Searching resumes after the last mark, so "A%d/%d" becomes "A10/10" and inserted digits are
    // never rescanned.
    for (; mark != std::string::npos; mark = name_.find(kDayCountMark, copied)) {
        label.append(name_, copied, mark - copied).append(days);
        copied = mark + kDayCountMark.size();
    }
    return label.append(name_, copied);
}

std::unique_ptr<TSeriesItemCondition> TSeriesItem::AddCondition(std::unique_ptr<TSeriesItemCondition> node) {
    // A null node or one that already has an owner comes straight back.
    if (!node || node->Owner() != nullptr) return node;
    if (std::any_of(conditions_.begin(), conditions_.end(), [&node](const auto& c) { return c.get() == node.get(); }))
        return node;
    node->SetOwner(this);
    conditions_.push_back(std::move(node));
    return nullptr;
}

std::unique_ptr<TSeriesItemCondition> TSeriesItem::RemoveCondition(const TSeriesItemCondition* node) {
    if (node == nullptr || node->Owner() != this) return nullptr;
    return TakeCondition(conditions_, node);
}

TConditionList TSeriesItem::ClearConditions() { return TakeAllConditions(conditions_); }

std::unique_ptr<TSeriesItemCondition> TSeriesItem::DetachCondition(int index) {
    // at() rejects a bad index with std::out_of_range before anything is erased.
    auto removed = std::move(conditions_.at(static_cast<std::size_t>(index)));
    conditions_.erase(conditions_.begin() + index);
    return removed;
}

}  // namespace morivo
