/*
 * Tests that the paste, append-paste and cut actions change one day's memo on Redo and restore it
 * on Undo, and that paint actions do the same for a day's colour pair. A recording callback keeps
 * every notification as text and a fake clipboard keeps its text in a plain field. Each check can
 * therefore compare the exact call sequence and clipboard contents after each step. The factories
 * return null when there is nothing to do, and TUndoBuffer is shown to accept that null without
 * recording anything. The paint tests reuse the fixture through the document's own
 * TPaintColorManager and a buffer the fixture owns.
 */
#include "core/document/CalendarAction.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../config/TempFolder.h"
#include "core/document/CalendarCallback.h"
#include "core/document/CalendarDocument.h"
#include "core/exchange/ClipboardText.h"
#include "core/document/PaintColorManager.h"
#include "core/document/UndoBuffer.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

// Records every call, in order, as text.
class TRecordingCallback : public TCalendarCallback {
public:
    void RefreshCalendar() override { Calls.push_back("RefreshCalendar"); }
    void MarkModified() override { Calls.push_back("MarkModified"); }
    // The date is written with DateToText, so comparing a whole call list also checks which day
    // was shown.
    void ShowDate(TDate date) override { Calls.push_back("ShowDate " + DateToText(date)); }
    void SetKeepPage(bool on) override { Calls.push_back(on ? "SetKeepPage on" : "SetKeepPage off"); }

    // Hands back the calls made so far and leaves the list empty, so each check sees only the
    // calls since the previous Take.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

    std::vector<std::string> Calls;
};

// Keeps the clipboard as a plain public string so a test can preset it before an action and read
// it back afterwards.
class TFakeClipboard : public TClipboardText {
public:
    std::string GetText() const override { return Text; }
    void SetText(std::string_view text) override { Text = text; }

    std::string Text;
};

// A day inside the calendar span, used as the target of most cases.
constexpr TDate kDay = TDate::FromYmd(2026, 4, 1);
// The last day before the span (the cases call it "before 1980"), so it must be refused.
constexpr TDate kBeforeSpan = TDate::FromYmd(1979, 12, 31);
// The first day after the span (the cases call it "after 2099"), so it must be refused as well.
constexpr TDate kAfterSpan = TDate::FromYmd(2100, 1, 1);

enum class TMemoActionKind { Paste, AppendPaste, Cut };

class CalendarActionTest : public ::testing::Test {
protected:
    // Sends each kind to its factory with the fixture's shared callback and document; only the cut
    // takes the clipboard and ignores text, because it puts the memo there.
    std::unique_ptr<TCalendarAction> Create(TMemoActionKind kind, const std::string& text, TDate date) {
        switch (kind) {
            case TMemoActionKind::Paste: return CreatePasteAction(callback, document, text, date);
            case TMemoActionKind::AppendPaste: return CreateAppendPasteAction(callback, document, text, date);
            case TMemoActionKind::Cut: return CreateCutAction(callback, clipboard, document, date);
        }
        return nullptr;
    }
    // The calls of every memo action's Redo and Undo.
    static std::vector<std::string> MemoFrame(TDate date) {
        // Both Redo and Undo of a memo action wrap their work in SetKeepPage on/off, refreshing,
        // marking modified and showing the changed day in between.
        return {"SetKeepPage on", "RefreshCalendar", "MarkModified", "ShowDate " + DateToText(date), "SetKeepPage off"};
    }

    TCalendarDocument document;
    TRecordingCallback callback;
    TFakeClipboard clipboard;
};

TEST_F(CalendarActionTest, MemoActionsRedoAndUndoTheirChange) {
    struct TCase {
        const char* name;
        TMemoActionKind kind;
        std::string memoBefore;
        std::string text;  // pasted; unused by a cut
        std::string memoAfter;
        std::string clipboardAfter;  // after the redo
    };
    const TCase cases[] = {
        {"paste over a memo", TMemoActionKind::Paste, "前の予定\r\n二行目", "新しい予定", "新しい予定", "clip"},
        {"paste into an empty day", TMemoActionKind::Paste, "", "新しい予定", "新しい予定", "clip"},
        {"paste of several lines", TMemoActionKind::Paste, "a", "x\r\ny", "x\r\ny", "clip"},
        {"append to a memo", TMemoActionKind::AppendPaste, "a", "b", "a\r\nb", "clip"},
        {"append to a memo ending in CR LF", TMemoActionKind::AppendPaste, "a\r\n", "b", "a\r\nb", "clip"},
        {"append to an empty day", TMemoActionKind::AppendPaste, "", "b", "b", "clip"},
        {"append to a memo ending in LF", TMemoActionKind::AppendPaste, "a\n", "b", "a\n\r\nb", "clip"},
        {"cut", TMemoActionKind::Cut, "会議\r\n資料", "", "", "会議\r\n資料"},
    };
    // The cases share one document and day, so each case first overwrites the memo with memoBefore
    // and resets the clipboard to "clip" so that any write by the action shows.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        document.SetMemoText(kDay, c.memoBefore);
        clipboard.Text = "clip";
        const auto action = Create(c.kind, c.text, kDay);
        ASSERT_NE(action, nullptr);
        // Building an action must leave the document and callback untouched; only Redo applies the
        // change.
        EXPECT_TRUE(callback.Take().empty()) << "creating changes nothing";
        EXPECT_EQ(document.GetMemoText(kDay), c.memoBefore);

        // Two rounds show that an action keeps both its before and after text: a Redo following an
        // Undo reproduces the same memo and clipboard again.
        for (int round = 0; round < 2; ++round) {
            action->Redo();
            EXPECT_EQ(document.GetMemoText(kDay), c.memoAfter);
            EXPECT_EQ(clipboard.Text, c.clipboardAfter);
            EXPECT_EQ(callback.Take(), MemoFrame(kDay));

            // The clipboard is reset before Undo, so the next check would catch any write Undo
            // made to it.
            clipboard.Text = "clip";
            action->Undo();
            EXPECT_EQ(document.GetMemoText(kDay), c.memoBefore);
            EXPECT_EQ(clipboard.Text, "clip") << "undo leaves the clipboard alone";
            EXPECT_EQ(callback.Take(), MemoFrame(kDay));
        }
    }
}

// Only a trailing CR LF counts as an ending: "a\r" still gets CR LF added, giving "a\r\r\nb". An
// empty old text takes the pasted text alone, and a CR LF at the end of the pasted text is kept.
TEST_F(CalendarActionTest, AppendedMemoTextPutsCrLfBetweenTheTexts) {
    struct TCase {
        std::string oldText;
        std::string pasted;
        std::string expected;
    };
    const TCase cases[] = {
        {"a", "b", "a\r\nb"},
        {"a\r\n", "b", "a\r\nb"},
        {"", "b", "b"},
        {"a\r", "b", "a\r\r\nb"},
        {"予定", "追記\r\n", "予定\r\n追記\r\n"},
    };
    for (const TCase& c : cases) EXPECT_EQ(AppendedMemoText(c.oldText, c.pasted), c.expected) << c.oldText;
}

TEST_F(CalendarActionTest, NoActionIsMadeWhenThereIsNothingToDo) {
    struct TCase {
        const char* name;
        TMemoActionKind kind;
        std::string text;
        TDate date;
    };
    const TCase cases[] = {
        {"paste of an empty text", TMemoActionKind::Paste, "", kDay},
        {"paste before 1980", TMemoActionKind::Paste, "x", kBeforeSpan},
        {"paste after 2099", TMemoActionKind::Paste, "x", kAfterSpan},
        {"append of an empty text", TMemoActionKind::AppendPaste, "", kDay},
        {"append after 2099", TMemoActionKind::AppendPaste, "x", kAfterSpan},
        {"cut of a day without memo", TMemoActionKind::Cut, "", kDay + 1},
        {"cut of an empty memo", TMemoActionKind::Cut, "", kDay + 2},
        {"cut before 1980", TMemoActionKind::Cut, "", kBeforeSpan},
    };
    // kDay has a memo, kDay + 1 has no item and kDay + 2 has an empty item, which covers the three
    // cut cases.
    document.SetMemoText(kDay, "memo");
    document.SetMemoText(kDay + 2, "");
    TUndoBuffer buffer;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = Create(c.kind, c.text, c.date);
        EXPECT_EQ(action, nullptr);
        // A null action passed to Perform is recorded as nothing, which the Count check below
        // confirms.
        buffer.Perform(std::move(action));
    }
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_TRUE(callback.Calls.empty());
    EXPECT_EQ(document.GetMemoText(kDay), "memo");
}

// Undoing a cut restores the memo but not the clipboard. Redoing it copies the cut text again,
// replacing whatever was copied in between.
TEST_F(CalendarActionTest, RedoingACutPutsTheTextOnTheClipboardAgain) {
    document.SetMemoText(kDay, "切り取り");
    TUndoBuffer buffer;
    buffer.Perform(CreateCutAction(callback, clipboard, document, kDay));
    EXPECT_EQ(clipboard.Text, "切り取り");

    clipboard.Text = "later copy";
    buffer.Undo(1);
    EXPECT_EQ(document.GetMemoText(kDay), "切り取り");
    EXPECT_EQ(clipboard.Text, "later copy");
    buffer.Redo(1);
    EXPECT_EQ(document.GetMemoText(kDay), "");
    EXPECT_EQ(clipboard.Text, "切り取り");
}

// Each action records the memo it replaced, so undoing one step at a time walks back through the
// appended texts to the empty day.
TEST_F(CalendarActionTest, ActionsInTheBufferRestoreEachStepOfTheMemo) {
    TUndoBuffer buffer;
    buffer.Perform(CreatePasteAction(callback, document, "一", kDay));
    buffer.Perform(CreateAppendPasteAction(callback, document, "二", kDay));
    buffer.Perform(CreateAppendPasteAction(callback, document, "三", kDay));
    EXPECT_EQ(document.GetMemoText(kDay), "一\r\n二\r\n三");

    const std::string steps[] = {"一\r\n二", "一", ""};
    for (const std::string& memo : steps) {
        buffer.Undo(1);
        EXPECT_EQ(document.GetMemoText(kDay), memo);
    }
    // Redo(2) reapplies the paste and the first append, and reports true because both steps were
    // there to redo.
    EXPECT_TRUE(buffer.Redo(2));
    EXPECT_EQ(document.GetMemoText(kDay), "一\r\n二");
}

// After the paste is undone the day's memo is empty, and a file saved afterwards must not mention
// that day at all.
TEST_F(CalendarActionTest, UndoingAPasteIntoAnEmptyDayLeavesNoMemoInTheFile) {
    const auto action = CreatePasteAction(callback, document, "一時的な予定", kDay);
    action->Redo();
    action->Undo();
    EXPECT_EQ(document.GetMemoText(kDay), "");

    test::TempFolder folder;
    const std::string path = folder.File("undo.cal");
    document.SaveToFile(path);
    // The file is decoded from CP932 first, so the date text can be searched for as plain text.
    const std::string saved = DecodeCp932(ReadFileBytes(path));
    EXPECT_EQ(saved.find(DateToText(kDay)), std::string::npos) << saved;
}

// ---- paint ----

class PaintActionTest : public CalendarActionTest {
protected:
    // The base-class document is built before this member, so the reference is bound to a live
    // manager.
    TPaintColorManager& colors = document.PaintColors();
    TUndoBuffer buffer;
};

TEST_F(PaintActionTest, PaintingIsRecordedAndUndoneToTheFormerPair) {
    struct TCase {
        const char* name;
        int paletteIndex;  // kCurrentPaletteIndex paints with the current pair
        int currentEntry;  // the palette entry selected as the current pair
        TPaintColorPair before;
    };
    const TCase cases[] = {
        {"entry onto an unpainted day", 2, 0, {}},
        {"entry over another entry", 4, 0, kDefaultPalette[1]},
        {"erasing entry", 0, 0, kDefaultPalette[3]},
        {"current pair", kCurrentPaletteIndex, 5, kDefaultPalette[2]},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is cleared for each case, so Count() counts only this case's action and
        // Undo(1) reaches it.
        buffer.Clear();
        colors.SetDayColors(kDay, c.before);
        colors.SelectPaletteEntry(c.currentEntry);
        // The expected pair is read before painting. For kCurrentPaletteIndex this is the pair
        // selected as currentEntry.
        const TPaintColorPair painted = colors.GetPaletteEntry(c.paletteIndex);

        if (c.paletteIndex == kCurrentPaletteIndex)
            PaintDayWithCurrent(colors, callback, buffer, kDay);
        else
            PaintDay(colors, callback, buffer, c.paletteIndex, kDay);
        EXPECT_EQ(colors.GetDayColors(kDay), painted);
        EXPECT_EQ(buffer.Count(), 1);
        // Painting reports only a refresh and the modified mark, without the SetKeepPage and
        // ShowDate calls of the memo actions.
        EXPECT_EQ(callback.Take(), (std::vector<std::string>{"RefreshCalendar", "MarkModified"}))
            << "painting keeps the selection";

        buffer.Undo(1);
        EXPECT_EQ(colors.GetDayColors(kDay), c.before);
        EXPECT_EQ(callback.Take(), (std::vector<std::string>{"RefreshCalendar", "MarkModified"}));
        buffer.Redo(1);
        EXPECT_EQ(colors.GetDayColors(kDay), painted);
        EXPECT_EQ(colors.GetDayColors(kDay + 1), TPaintColorPair{}) << "the next day is untouched";
        // The calls from Redo are dropped unchecked, so the next case's first Take starts from an
        // empty list.
        callback.Calls.clear();
    }
}

// The action keeps the pair it painted, so a redo after the selection changed still paints entry
// 1, not entry 4.
TEST_F(PaintActionTest, ThePairPaintedIsTheOneSelectedWhenPainting) {
    colors.SelectPaletteEntry(1);
    PaintDayWithCurrent(colors, callback, buffer, kDay);
    colors.SelectPaletteEntry(4);
    buffer.Undo(1);
    buffer.Redo(1);
    EXPECT_EQ(colors.GetDayColors(kDay), kDefaultPalette[1]);
}

// A date outside the span is ignored without error, while a palette index out of range
// (kPaletteSize, -2) throws std::out_of_range. No case records an action, reports a call or paints
// kDay.
TEST_F(PaintActionTest, NothingIsPaintedOrRecordedOutsideTheSpanOrForAnUnknownEntry) {
    PaintDay(colors, callback, buffer, 2, kBeforeSpan);
    PaintDayWithCurrent(colors, callback, buffer, kAfterSpan);
    EXPECT_THROW(PaintDay(colors, callback, buffer, kPaletteSize, kDay), std::out_of_range);
    EXPECT_THROW(PaintDay(colors, callback, buffer, -2, kDay), std::out_of_range);
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_TRUE(callback.Calls.empty());
    EXPECT_EQ(colors.GetDayColors(kDay), TPaintColorPair{});
}

}  // namespace
}  // namespace morivo
