#include "core/document/UndoBuffer.h"

#include <algorithm>

namespace morivo {

TUndoBuffer::TUndoBuffer(std::int32_t capacity) : capacity_(std::max(capacity, std::int32_t{1})) {}

void TUndoBuffer::Push(std::unique_ptr<TCalendarAction> action) {
    if (!action) return;
    // The undone actions can no longer be redone after a new edit; newest first.
    while (CanRedo()) actions_.pop_back();
    actions_.push_back(std::move(action));
    ++current_;
    if (Count() > capacity_) {
        actions_.erase(actions_.begin());
        --current_;
    }
}

void TUndoBuffer::Perform(std::unique_ptr<TCalendarAction> action) {
    if (!action) return;
    action->Redo();
    Push(std::move(action));
}

void TUndoBuffer::Undo(std::int32_t n) {
    // current_ only moves once the action has undone itself, so a throwing
    // action is still counted as done.
    for (; n > 0 && CanUndo(); --n) {
        actions_[static_cast<std::size_t>(current_)]->Undo();
        --current_;
    }
}

bool TUndoBuffer::Redo(std::int32_t n) {
    for (; n > 0 && CanRedo(); --n) {
        actions_[static_cast<std::size_t>(current_ + 1)]->Redo();
        ++current_;
    }
    return CanRedo();
}

void TUndoBuffer::Clear() {
    actions_.clear();
    current_ = -1;
}

}  // namespace morivo
