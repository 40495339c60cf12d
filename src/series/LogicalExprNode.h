#pragma once
// A condition node that combines its children with AND, OR, NAND or NOR.

#include <cstdint>
#include <memory>

#include "series/ConditionList.h"

namespace morivo {

enum class TLogicalMode : std::int32_t { And = 0, Or = 1, Nand = 2, Nor = 3 };

class TLogicalExprNode : public TSeriesItemCondition {
public:
    std::string GetDescription() const override;
    // Re-owns the whole subtree.
    void SetOwner(TSeriesItem* owner) override;
    // Also true when no child is enabled.
    bool IsDisabled() const override;
    bool IsExclusion() const override { return false; }
    bool Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;

    // 0 AND, 1 OR, 2 NAND, 3 NOR; any other value never matches.
    std::int32_t Mode() const { return mode_; }
    void SetMode(std::int32_t mode) { mode_ = mode; }

    int ChildCount() const { return static_cast<int>(children_.size()); }
    TSeriesItemCondition* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)).get(); }
    // Appends the node and gives it (and its subtree) this node's owner;
    // returns it (null for none).
    TSeriesItemCondition* AddChild(std::unique_ptr<TSeriesItemCondition> child);
    // Takes the node out, owner none, and hands it to the caller; null when
    // it is not a child of this node.
    std::unique_ptr<TSeriesItemCondition> RemoveChild(const TSeriesItemCondition* child);
    // Takes all children out, owner none, in their order.
    TConditionList ClearChildren();

private:
    std::int32_t mode_ = 0;
    TConditionList children_;
};

}  // namespace morivo
