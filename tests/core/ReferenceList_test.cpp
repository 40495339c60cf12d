// The reference list's rules: what may be added, and that every change
// (adding, removing, switching on and off, reloading, reading) rebuilds the
// merged view in the same call, so that a question about a day right after
// the change sees it.

#include "core/references/ReferenceList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/document/CalendarItem.h"
#include "core/references/DocumentManager.h"
#include "core/references/DocumentReference.h"

namespace morivo {
namespace {

using test::FileBytes;
using test::TTempFolder;
using test::WriteBytes;
using TLines = std::vector<std::string>;

constexpr TDate kDay = TDate::FromYmd(2024, 1, 1);
const std::string kHolidays = std::string(MORIVO_TEST_DATA_DIR) + "/manager_holidays.txt";

// A data file with one memo on kDay.
std::string WriteDataFile(const std::string& path, const std::string& memo) {
    TCalendarDocument document;
    document.SetMemoText(kDay, memo);
    document.SaveToFile(path);
    return path;
}

TLines LinesOf(const TReferenceList& list) {
    TLines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(TReferenceList::LineOf(list.At(i)));
    return lines;
}

// The list alone over a named main document, counting its rebuilds.
class ReferenceListTest : public ::testing::Test {
protected:
    ReferenceListTest() : list_(main_, [this] { ++rebuilds_; }) {
        main_.SaveToFile(folder_.File("main.cal"));
        b_ = WriteDataFile(folder_.File("b.cal"), "b");
        c_ = WriteDataFile(folder_.File("c.cal"), "c");
    }

    TTempFolder folder_;
    TCalendarDocument main_;
    int rebuilds_ = 0;
    TReferenceList list_;
    std::string b_;
    std::string c_;
};

TEST_F(ReferenceListTest, AddTakesNewFilesOnlyAndRebuildsWhenItDoes) {
    const std::string missing = folder_.File("missing.cal");
    const struct {
        std::string line;
        bool added;
    } cases[] = {
        {b_, true},
        {b_, false},                          // already referenced
        {"b.cal|False", false},               // the same file, written relative to the main file
        {folder_.File("main.cal"), false},    // the main file
        {"", false},                          // names no file
        {"c.cal|False", true},                // relative to the main file's folder
        {missing, true},                      // kept as a placeholder
        {"./c.cal", false},                   // the same file again
    };
    for (const auto& c : cases) {
        const int before = rebuilds_;
        EXPECT_EQ(list_.Add(c.line), c.added) << c.line;
        EXPECT_EQ(rebuilds_ - before, c.added ? 1 : 0) << c.line;
    }
    EXPECT_EQ(LinesOf(list_), (TLines{b_, c_ + "|False", missing}));
    EXPECT_EQ(list_.At(2).Status, TReferenceList::kMissingFileStatus);
    EXPECT_TRUE(list_.IsReferenced(c_));
}

TEST_F(ReferenceListTest, EveryChangeRebuildsOnceAndAChangeOfNothingNever) {
    ASSERT_TRUE(list_.Add(b_));
    ASSERT_TRUE(list_.Add(c_));
    WriteBytes(TReferenceList::ListFileName(folder_.File("main.cal")), FileBytes({c_ + "|False"}));
    const struct {
        const char* change;
        std::function<void(TReferenceList&)> apply;
        int rebuilds;
        TLines lines;
    } steps[] = {
        {"switch off", [](TReferenceList& l) { l.SetEnabled(0, false); }, 1, {b_ + "|False", c_}},
        {"switch off again", [](TReferenceList& l) { l.SetEnabled(0, false); }, 0, {b_ + "|False", c_}},
        {"switch on", [](TReferenceList& l) { l.SetEnabled(0, true); }, 1, {b_, c_}},
        {"remove", [](TReferenceList& l) { l.Remove(1); }, 1, {b_}},
        {"reload", [](TReferenceList& l) { l.Reload(); }, 1, {b_}},
        {"clear", [](TReferenceList& l) { l.Clear(); }, 1, {}},
        {"read", [&](TReferenceList& l) { l.Read(folder_.File("main.cal")); }, 1, {c_ + "|False"}},
        {"read untitled", [](TReferenceList& l) { l.Read(""); }, 1, {}},
    };
    for (const auto& step : steps) {
        const int before = rebuilds_;
        step.apply(list_);
        EXPECT_EQ(rebuilds_ - before, step.rebuilds) << step.change;
        EXPECT_EQ(LinesOf(list_), step.lines) << step.change;
    }
}

// Through the document manager: the day's memos right after each change.
TEST(ReferenceListView, ADayQuestionRightAfterAChangeSeesIt) {
    TTempFolder folder;
    const std::string main = WriteDataFile(folder.File("main.cal"), "main");
    const std::string b = WriteDataFile(folder.File("b.cal"), "b");
    const std::string c = WriteDataFile(folder.File("c.cal"), "c");
    WriteBytes(TReferenceList::ListFileName(main), FileBytes({b, c + "|False"}));
    TDocumentManager manager(kHolidays);
    ASSERT_TRUE(manager.OpenFile(main));
    TReferenceList& list = manager.References();

    const struct {
        const char* change;
        std::function<void()> apply;
        TLines memos;
    } steps[] = {
        {"as read", [] {}, {"main", "b"}},
        {"c switched on", [&] { list.SetEnabled(1, true); }, {"main", "b", "c"}},
        {"b switched off", [&] { list.SetEnabled(0, false); }, {"main", "c"}},
        {"b switched on", [&] { list.SetEnabled(0, true); }, {"main", "b", "c"}},
        {"b removed", [&] { list.Remove(0); }, {"main", "c"}},
        {"c changed on disk, then reloaded",
         [&] {
             // Written past the write lock that the loaded reference holds.
             WriteBytes(c, FileBytes({"MORIVO DATAFILE", "2024/01/01", "c again", "\f"}));
             list.Reload();
         },
         {"main", "c again"}},
        {"b added", [&] { ASSERT_TRUE(list.Add(b)); }, {"main", "c again", "b"}},
        {"cleared", [&] { list.Clear(); }, {"main"}},
    };
    for (const auto& step : steps) {
        step.apply();
        TLines memos;
        for (const TCalendarItem* item : manager.GetMemoItems(kDay)) memos.push_back(item->GetText());
        EXPECT_EQ(memos, step.memos) << step.change;
        EXPECT_EQ(manager.ActiveReferenceCount(), static_cast<int>(step.memos.size()) - 1) << step.change;
    }
}

}  // namespace
}  // namespace morivo
