#pragma once
// The recent edit actions in order, with a cursor between the done and the
// undone ones.  Actions 0..Current() are done, the rest undone;
// -1 <= Current() <= Count() - 1.
//
// The actions refer to the main document object, which stays the same across
// loads: the window must Clear the buffer whenever another file is opened or
// a new document is started, so that no action recorded for one document is
// ever applied to another.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/CalendarAction.h"

namespace morivo {

// The most actions the window keeps.
inline constexpr std::int32_t kUndoCapacity = 256;

class TUndoBuffer {
public:
    // A capacity below 1 is taken as 1.
    explicit TUndoBuffer(std::int32_t capacity = kUndoCapacity);
    TUndoBuffer(const TUndoBuffer&) = delete;
    TUndoBuffer& operator=(const TUndoBuffer&) = delete;

    bool CanUndo() const { return current_ >= 0; }
    bool CanRedo() const { return current_ < Count() - 1; }

    // Takes a done action: the undone actions are dropped, the action is
    // appended as the last done one, and beyond the capacity the oldest
    // action drops off.  A null action is ignored.
    void Push(std::unique_ptr<TCalendarAction> action);
    // Does the action (Redo), then pushes it; an action whose first Redo
    // throws is not recorded.  A null action is ignored.
    void Perform(std::unique_ptr<TCalendarAction> action);

    // Undoes up to n actions, the newest done first.
    void Undo(std::int32_t n = 1);
    // Redoes up to n actions, the oldest undone first; tells whether another
    // redo is possible.
    bool Redo(std::int32_t n = 1);

    // Frees every action.
    void Clear();

    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(actions_.size()); }
    // The index of the last done action; -1 when none is done.
    std::int32_t Current() const { return current_; }

private:
    std::int32_t capacity_;
    std::vector<std::unique_ptr<TCalendarAction>> actions_;  // oldest first
    std::int32_t current_ = -1;
};

}  // namespace morivo
