/*
 * Checks keyword matching of memo text through two routes that must agree: a TMemoMatcher built
 * from a keyword string, a mode and a case flag, and TCalendarItem::Matches on an item whose text
 * was set to the same memo. The table covers keywords split on ASCII blanks, AND against OR, empty
 * keyword sets, and case folding of full-width and Greek letters. It also covers memos with line
 * breaks. The other tests show that a mode other than And gives the Or results and that one const
 * matcher serves many texts.
 */
#include "core/search/MemoMatcher.h"

#include <gtest/gtest.h>

#include "core/document/CalendarItem.h"

namespace morivo {
namespace {

TEST(MemoMatcher, MatchesKeywordsByModeAndCase) {
    const struct {
        const char* text;
        const char* keywords;
        TMatchMode mode;
        bool caseSensitive;
        bool expected;
    } cases[] = {
        // Blanks separate keywords; repeated blanks give no empty keyword.
        {"xbxa", "a  b", TMatchMode::And, true, true},
        {"xbxa", " a b ", TMatchMode::And, true, true},
        {"abc", "a z", TMatchMode::And, true, false},
        {"abc", "a z", TMatchMode::Or, true, true},
        {"abc", "y z", TMatchMode::Or, true, false},
        // No keyword at all matches nothing, in either mode.
        {"xbxa", "   ", TMatchMode::And, true, false},
        {"xbxa", "   ", TMatchMode::Or, false, false},
        {"", "", TMatchMode::Or, true, false},
        // Letter case.
        {"Hello World", "hello", TMatchMode::And, true, false},
        {"Hello World", "hello WORLD", TMatchMode::And, false, true},
        {"ＡＢＣ会議", "ａｂｃ", TMatchMode::And, false, true},
        {"ＡＢＣ会議", "ａｂｃ", TMatchMode::And, true, false},
        {"ａｂｃ", "ＡｂＣ", TMatchMode::And, false, true},
        {"αβγ", "ΑΒΓ", TMatchMode::And, false, true},
        {"ABC", "ａｂｃ", TMatchMode::And, false, false},  // full-width and ASCII letters stay apart
        {"かな", "カナ", TMatchMode::And, false, false},    // kana have no case
        // A full-width blank is part of a keyword, not a separator.
        {"会議　室", "議　室", TMatchMode::And, false, true},
        {"会議 室", "議　室", TMatchMode::And, false, false},
        {"会議室", "会議　予定", TMatchMode::Or, false, false},
        // Multi-line memos are searched as one text.
        {"first\r\nsecond", "first second", TMatchMode::And, true, true},
    };
    for (const auto& c : cases) {
        // The label names the failing row, since gtest otherwise reports only the loop line.
        const std::string label = std::string(c.text) + " / " + c.keywords +
                                  (c.mode == TMatchMode::And ? " AND" : " OR") +
                                  (c.caseSensitive ? " case" : " nocase");
        EXPECT_EQ(TMemoMatcher(c.keywords, c.mode, c.caseSensitive).Matches(c.text), c.expected) << label;
        // The date is arbitrary; only the text set on the next line decides the match.
        TCalendarItem item(TDate::FromYmd(2008, 1, 1));
        item.SetText(c.text);
        EXPECT_EQ(item.Matches(c.keywords, c.mode, c.caseSensitive), c.expected) << label;
    }
}

TEST(MemoMatcher, AnyModeButAndIsOr) {
    // A mode value cast from a bare number, with the same two rows as the Or cases above, must
    // give the Or results.
    const auto otherMode = static_cast<TMatchMode>(7);
    EXPECT_TRUE(TMemoMatcher("a z", otherMode, true).Matches("abc"));
    EXPECT_FALSE(TMemoMatcher("y z", otherMode, true).Matches("abc"));
}

TEST(MemoMatcher, OneMatcherTestsManyTexts) {
    // The matcher is const, so Matches can be called on it again and again; the lowercase keyword
    // finds the uppercase word because case folding is on.
    const TMemoMatcher matcher("meeting", TMatchMode::And, false);
    EXPECT_TRUE(matcher.Matches("Team MEETING"));
    EXPECT_FALSE(matcher.Matches("lunch"));
    EXPECT_TRUE(matcher.Matches("meeting"));
}

}  // namespace
}  // namespace morivo
