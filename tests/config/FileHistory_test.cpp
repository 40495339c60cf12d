/*
 * Tests for a fixed-size list of file paths kept most recent first. Entries reads each slot from
 * index 0 up to Count(), so an unused slot shows as an empty string and each vector shows both the
 * order and the size. Abcd builds a full list of four that several tests then reshape.
 */
#include "config/FileHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morivo {
namespace {

std::vector<std::string> Entries(const TFileHistory& history) {
    std::vector<std::string> entries;
    for (int i = 0; i < history.Count(); ++i) entries.push_back(history.Get(i));
    return entries;
}

// A history of size 4 holding A, B, C, D, A the most recent.
TFileHistory Abcd() {
    TFileHistory history(4);
    // Paths go in from oldest to newest, and each Add puts its path first, so A ends up at index
    // 0.
    for (const char* path : {"D", "C", "B", "A"}) history.Add(path);
    return history;
}

TEST(FileHistory, AddMovesOrInserts) {
    using V = std::vector<std::string>;
    TFileHistory history = Abcd();
    ASSERT_EQ(Entries(history), (V{"A", "B", "C", "D"}));
    // A path already in the list moves to the front and nothing is dropped. A new path E then
    // pushes out D, the oldest, and adding E again changes nothing.
    history.Add("C");
    EXPECT_EQ(Entries(history), (V{"C", "A", "B", "D"}));
    history.Add("E");
    EXPECT_EQ(Entries(history), (V{"E", "C", "A", "B"}));
    history.Add("E");
    EXPECT_EQ(Entries(history), (V{"E", "C", "A", "B"}));
    history.Add("B");
    EXPECT_EQ(Entries(history), (V{"B", "E", "C", "A"}));
}

TEST(FileHistory, PathsDifferingInLetterCaseAreTwoFiles) {
    TFileHistory history(3);
    history.Add("/home/a/Plan.cal");
    history.Add("/home/a/plan.cal");
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"/home/a/plan.cal", "/home/a/Plan.cal", ""}));
}

TEST(FileHistory, SetSizeCutsOrPadsTheOldEnd) {
    using V = std::vector<std::string>;
    TFileHistory history = Abcd();
    history.SetSize(2);
    EXPECT_EQ(Entries(history), (V{"A", "B"}));
    history.SetSize(3);
    EXPECT_EQ(Entries(history), (V{"A", "B", ""}));
    EXPECT_TRUE(history.IsSet(1));
    EXPECT_FALSE(history.IsSet(2));
    // A negative size leaves no slots, the same count as size zero.
    history.SetSize(-1);
    EXPECT_EQ(history.Count(), 0);
}

TEST(FileHistory, SizeZeroTakesNothing) {
    TFileHistory history(0);
    history.Add("A");
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(history.HasAny());
}

TEST(FileHistory, ClearEmptiesEveryEntryAndKeepsTheSize) {
    TFileHistory history = Abcd();
    EXPECT_TRUE(history.HasAny());
    history.Clear();
    EXPECT_EQ(history.Count(), 4);
    EXPECT_FALSE(history.HasAny());
    history.Add("F");
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"F", "", "", ""}));
}

}  // namespace
}  // namespace morivo
