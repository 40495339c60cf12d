/*
 * Drives TUndoBuffer with actions that write to a shared log, so each test can check which actions
 * the buffer runs, undoes and frees, and in what order. PushActions and TakeLog empty the log, so
 * each check sees only the events of the step under test. Current is the index of the newest done
 * action, or -1 when none is done. Count still includes undone actions that can be redone.
 */
#include "core/document/UndoBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morivo {
namespace {

// Records what the buffer does with its actions: "redo 3", "undo 3", "free 3".
class TLoggedAction : public TCalendarAction {
public:
    // log_ is a reference, so the vector must outlive every action that writes to it.
    TLoggedAction(std::vector<std::string>& log, int id, bool failRedo = false)
        : log_(log), id_(std::to_string(id)), failRedo_(failRedo) {}
    // Tests see an action dropped by the buffer only through this "free" entry.
    ~TLoggedAction() override { log_.push_back("free " + id_); }

    void Redo() override {
        // The throw comes before logging, so a failed redo leaves no "redo" entry and only its
        // "free" shows up.
        if (failRedo_) throw std::runtime_error("redo failed");
        log_.push_back("redo " + id_);
    }
    void Undo() override { log_.push_back("undo " + id_); }

private:
    std::vector<std::string>& log_;
    std::string id_;
    bool failRedo_;
};

class UndoBufferTest : public ::testing::Test {
protected:
    std::unique_ptr<TCalendarAction> Action(int id) { return std::make_unique<TLoggedAction>(log, id); }
    // Pushes actions first..last as done ones and forgets the log so far.
    void PushActions(int first, int last) {
        for (int id = first; id <= last; ++id) buffer.Push(Action(id));
        log.clear();
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // log is declared before buffer, so it is destroyed after buffer; the actions still held by
    // buffer can then log "free" into a live vector at teardown.
    std::vector<std::string> log;
    TUndoBuffer buffer;
};

TEST_F(UndoBufferTest, StartsEmptyWithTheWindowsCapacity) {
    EXPECT_EQ(buffer.Capacity(), 256);
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffer.Current(), -1);
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
}

TEST_F(UndoBufferTest, PushTakesADoneActionWithoutRunningIt) {
    buffer.Push(Action(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buffer.Current(), 0);
    EXPECT_TRUE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
}

TEST_F(UndoBufferTest, UndoAndRedoMoveTheCursorOverTheActionsInOrder) {
    struct TStep {
        bool undo;  // else redo
        int n;
        std::vector<std::string> events;
        int current;
    };
    // Starts from actions 1..4, all done, with Current 3. For example, undo 5 from Current 1
    // undoes only actions 2 and 1 and stops at -1. Redo 9 from Current 2 runs only action 4. An n
    // of zero or less changes nothing.
    const TStep steps[] = {
        {true, 1, {"undo 4"}, 2},
        {true, 2, {"undo 3", "undo 2"}, 0},
        {false, 1, {"redo 2"}, 1},
        {true, 5, {"undo 2", "undo 1"}, -1},
        {true, 1, {}, -1},
        {false, 3, {"redo 1", "redo 2", "redo 3"}, 2},
        {false, 9, {"redo 4"}, 3},
        {false, 1, {}, 3},
        {true, 0, {}, 3},
        {true, -2, {}, 3},
    };
    PushActions(1, 4);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const TStep& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        if (step.undo) {
            buffer.Undo(step.n);
        } else {
            // Redo returns whether something is still left to redo afterwards, so redo 9 ending at
            // Current 3 returns false.
            EXPECT_EQ(buffer.Redo(step.n), step.current < 3) << "a further redo is possible";
        }
        EXPECT_EQ(TakeLog(), step.events);
        EXPECT_EQ(buffer.Current(), step.current);
        EXPECT_EQ(buffer.CanUndo(), step.current >= 0);
        EXPECT_EQ(buffer.CanRedo(), step.current < 3);
        EXPECT_EQ(buffer.Count(), 4);
    }
}

TEST_F(UndoBufferTest, RedoWithNothingToRedoReturnsFalseAndChangesNothing) {
    EXPECT_FALSE(buffer.Redo(1));
    PushActions(1, 2);
    EXPECT_FALSE(buffer.Redo(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buffer.Current(), 1);
}

TEST_F(UndoBufferTest, ANewActionAfterUndosDropsTheUndoneOnesNewestFirst) {
    PushActions(1, 3);
    buffer.Undo(1);
    buffer.Undo(1);
    log.clear();
    buffer.Push(Action(4));
    // Pushing after two undos frees the undone actions 3 and 2, newest first, and the new action
    // takes index 1.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"free 3", "free 2"}));
    EXPECT_EQ(buffer.Count(), 2);
    EXPECT_EQ(buffer.Current(), 1);
    EXPECT_FALSE(buffer.CanRedo());

    buffer.Undo(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"undo 4", "undo 1"}));
}

TEST_F(UndoBufferTest, BeyondTheCapacityTheOldestActionDropsOff) {
    PushActions(1, 256);
    EXPECT_EQ(buffer.Count(), 256);
    // The 257th push frees action 1, the oldest, while Count stays 256 and Current stays 255.
    buffer.Push(Action(257));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"free 1"}));
    EXPECT_EQ(buffer.Count(), 256);
    EXPECT_EQ(buffer.Current(), 255);

    buffer.Undo(300);
    const std::vector<std::string> undone = TakeLog();
    ASSERT_EQ(undone.size(), 256u);
    EXPECT_EQ(undone.front(), "undo 257");
    // 256 undos reach back only to action 2, because action 1 is gone.
    EXPECT_EQ(undone.back(), "undo 2") << "the first action can no longer be undone";
    EXPECT_FALSE(buffer.CanUndo());
}

TEST_F(UndoBufferTest, ACapacityBelowOneKeepsTheNewestAction) {
    // A requested capacity of 0 is raised to 1, so each push frees the action before it.
    TUndoBuffer single(0);
    EXPECT_EQ(single.Capacity(), 1);
    single.Push(Action(1));
    single.Push(Action(2));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"free 1"}));
    single.Undo(5);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"undo 2"}));
}

TEST_F(UndoBufferTest, PerformRedoesTheActionThenRecordsIt) {
    buffer.Perform(Action(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"redo 1"}));
    EXPECT_EQ(buffer.Current(), 0);
    buffer.Undo(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"undo 1"}));
}

TEST_F(UndoBufferTest, AnActionWhoseFirstRedoFailsIsNotRecorded) {
    PushActions(1, 1);
    // Perform runs Redo before recording. When Redo throws, the action is freed, and the existing
    // entry and Current stay as they were.
    EXPECT_THROW(buffer.Perform(std::make_unique<TLoggedAction>(log, 2, true)), std::runtime_error);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"free 2"}));
    EXPECT_EQ(buffer.Count(), 1);
    EXPECT_EQ(buffer.Current(), 0);
}

TEST_F(UndoBufferTest, NullActionsAreIgnored) {
    PushActions(1, 2);
    buffer.Undo(1);
    // Null actions do not drop the undone action, which a real push would.
    buffer.Push(nullptr);
    buffer.Perform(nullptr);
    EXPECT_EQ(buffer.Count(), 2) << "the undone action stays redoable";
    EXPECT_TRUE(buffer.CanRedo());
}

TEST_F(UndoBufferTest, ClearFreesEveryActionSoNoneReachesTheNextDocument) {
    PushActions(1, 3);
    buffer.Undo(1);
    log.clear();
    buffer.Clear();
    std::vector<std::string> freed = TakeLog();
    // Sorted, because this test does not fix the order in which Clear frees its actions.
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (std::vector<std::string>{"free 1", "free 2", "free 3"}));
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffer.Current(), -1);
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());

    // After Clear, undo and redo do nothing, and the next push lands at index 0.
    buffer.Undo(1);
    EXPECT_FALSE(buffer.Redo(1));
    EXPECT_TRUE(log.empty());

    buffer.Push(Action(4));
    EXPECT_EQ(buffer.Current(), 0);
}

}  // namespace
}  // namespace morivo
