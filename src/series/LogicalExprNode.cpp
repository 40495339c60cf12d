/*
 * Gives a combining node its caption, passes owners down the subtree, and evaluates children by
 * mode, with exclusion children able to veto the result.
 */
#include "series/LogicalExprNode.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace morivo {
namespace {

constexpr std::array<std::string_view, 4> kModeDescriptions{
    "以下の条件をすべて満たす (AND)",
    "以下の条件のいずれかに該当する (OR)",
    "以下の条件のすべてを満たすものは除く (NAND)",
    "以下の条件のいずれかに該当するものは除く (NOR)",
};
constexpr std::string_view kInvalidModeDescription = "不正なコードが設定されています．";

bool IsKnownMode(std::int32_t mode) { return mode >= 0 && mode < static_cast<std::int32_t>(kModeDescriptions.size()); }

}  // namespace

std::string TLogicalExprNode::GetDescription() const {
    if (!IsKnownMode(mode_)) return std::string(kInvalidModeDescription);
    return std::string(kModeDescriptions[static_cast<std::size_t>(mode_)]);
}

void TLogicalExprNode::SetOwner(TSeriesItem* owner) {
    TSeriesItemCondition::SetOwner(owner);
    for (const auto& child : children_) child->SetOwner(owner);
}

bool TLogicalExprNode::IsDisabled() const {
    // With no children at all, all_of is true, so an empty node counts as disabled.
    return Disabled() || std::all_of(children_.begin(), children_.end(), [](const auto& c) { return c->IsDisabled(); });
}

// The loop stops as soon as the ordinary children settle the outcome, so an
// exclusion placed after that point is never asked.
bool TLogicalExprNode::Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) {
    if (!IsKnownMode(mode_)) return false;
    const auto mode = static_cast<TLogicalMode>(mode_);
    const bool conjunctive = mode == TLogicalMode::And || mode == TLogicalMode::Nand;
    // Starts true for AND and NAND, false for OR and NOR; the first child to flip it ends the
    // loop, so AND stops at a miss and OR at a hit.
    bool found = conjunctive;
    bool excluded = false;
    int counted = 0;
    for (const auto& child : children_) {
        if (found != conjunctive) break;
        if (child->IsDisabled()) continue;
        if (child->IsExclusion()) {
            // After one exclusion matches, later ones are skipped but still counted.
            if (!excluded) excluded = child->Match(callback, itemIndex, date);
        } else {
            found = child->Match(callback, itemIndex, date);
        }
        ++counted;
    }
    if (mode == TLogicalMode::Nand || mode == TLogicalMode::Nor) found = !found;
    // A node with no enabled child never matches, even as NAND or NOR. Exclusions count, so an AND
    // holding only exclusions matches every date none of them hits.
    if (counted == 0) found = false;
    return found && !excluded;
}

TSeriesItemCondition* TLogicalExprNode::AddChild(std::unique_ptr<TSeriesItemCondition> child) {
    if (!child) return nullptr;
    // Owned before being stored; a logical child passes the owner on to its subtree.
    child->SetOwner(Owner());
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::unique_ptr<TSeriesItemCondition> TLogicalExprNode::RemoveChild(const TSeriesItemCondition* child) {
    return TakeCondition(children_, child);
}

TConditionList TLogicalExprNode::ClearChildren() { return TakeAllConditions(children_); }

}  // namespace morivo
