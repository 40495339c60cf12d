/*
 * Checks CompareTitles, which orders two title strings and returns a std::strong_ordering. Single
 * pairs are checked in both directions. A fixed list of titles in its expected order must come
 * back from sorting two different arrangements of it. Every pair and triple of that list is then
 * checked against the rules of a total order, which std::sort needs its comparison to keep.
 */
#include "core/search/TitleCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morivo {
namespace {

// Reduces an ordering to -1, 0 or 1, so a result can be compared with an expected sign and negated
// for the swapped pair.
int Sign(std::strong_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

TEST(TitleCollation, OrdersPairs) {
    const struct {
        const char* a;
        const char* b;
        int expected;  // sign of CompareTitles(a, b)
        const char* why;
    } cases[] = {
        {"", "", 0, "identical"},
        {"会議", "会議", 0, "identical"},
        {"", "a", -1, "empty first"},
        {"会議", "会議室", -1, "prefix first"},
        {"あ", "い", -1, "syllabary order"},
        {"か", "が", -1, "voiced kana right after the plain one"},
        {"が", "き", -1, "voiced kana before the next plain one"},
        {"アイ", "あう", -1, "katakana sorts with hiragana"},
        {"あ", "ア", -1, "same folded letter: hiragana bytes first"},
        {"ｶﾞｲ", "がう", -1, "half-width kana with voiced mark is one letter"},
        {"ｶﾞ", "か", 1, "half-width voiced kana after the plain one"},
        {"ﾊﾟﾝ", "ばん", 1, "semi-voiced after voiced"},
        {"ｳﾞｲ", "ゔぁ", 1, "irregular voiced form joins too"},
        {"ｱﾞ", "あ゛", 1, "a mark that cannot join folds to the full-width mark"},
        {"apple", "Banana", -1, "letter case does not decide first"},
        {"ＡＢＣ", "abd", -1, "full-width ASCII folds to ASCII"},
        {"a", "Ａ", -1, "same folded letter: ASCII bytes first"},
        {"a b", "a　b", -1, "ideographic space folds to a space"},
        {"a　c", "a b", 1, "ideographic space compares as a space"},
        {"1月", "a", -1, "digits before letters"},
        {"zzz", "あ", -1, "Latin before kana"},
        {"ん", "亜", -1, "kana before kanji"},
        {"安全", "井戸", -1, "kanji in reading order (あん before い), not code point order"},
        {"亜", "一", -1, "kanji in JIS order"},
        {"一", "𠀋", -1, "kanji outside CP932 after those inside"},
        {"一", "가", -1, "other scripts after kanji"},
        {"\xC3", "\xC3\x83", -1, "a stray byte never equals a character"},
        {"\xFE", "\xFF", -1, "stray bytes by value"},
    };
    // Each pair is checked both ways: swapping the titles must flip the sign, and an equal pair
    // must stay 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareTitles(c.a, c.b)), c.expected) << c.a << " vs " << c.b << ": " << c.why;
        EXPECT_EQ(Sign(CompareTitles(c.b, c.a)), -c.expected) << c.b << " vs " << c.a << ": " << c.why;
    }
}

// Titles in their expected order; sorting any arrangement must give it back.
const std::vector<std::string> kOrderedTitles = {
    "",   " ",  "10日", "1月", "a",    "Ａ",     "abc",  "ABD", "あ", "ア",   "ｱ",    "あい", "か", "が",
    "ｶﾞ", "き", "ぱ",   "ﾊﾟ",  "ん",   "亜",     "安全", "井戸", "一", "会議", "会議室", "東京", "가", "𠀋",
};

TEST(TitleCollation, SortsIntoTheExpectedOrder) {
    const auto less = [](const std::string& a, const std::string& b) { return CompareTitles(a, b) < 0; };
    // The reversed list is the arrangement furthest from the expected order.
    std::vector<std::string> reversed(kOrderedTitles.rbegin(), kOrderedTitles.rend());
    std::sort(reversed.begin(), reversed.end(), less);
    EXPECT_EQ(reversed, kOrderedTitles);
    std::vector<std::string> rotated = kOrderedTitles;
    // Rotating by 11 puts "あい" first and the look-alike titles あ, ア and ｱ last, so their relative
    // order must come from the comparison and not from where they started.
    std::rotate(rotated.begin(), rotated.begin() + 11, rotated.end());
    std::sort(rotated.begin(), rotated.end(), less);
    EXPECT_EQ(rotated, kOrderedTitles);
}

TEST(TitleCollation, IsATotalOrder) {
    const auto& t = kOrderedTitles;
    for (std::size_t i = 0; i < t.size(); ++i) {
        for (std::size_t j = 0; j < t.size(); ++j) {
            const auto ij = CompareTitles(t[i], t[j]);
            // Only a title compared with itself is equal, so titles that fold to the same letter,
            // such as "a" and "Ａ", still differ.
            EXPECT_EQ(ij == 0, i == j) << t[i] << " vs " << t[j];
            // Swapping the two titles must flip the sign for every pair of the list, not just the
            // hand-picked ones.
            EXPECT_EQ(Sign(ij), -Sign(CompareTitles(t[j], t[i]))) << t[i] << " vs " << t[j];
            // Transitivity: the loops visit all 21,952 triples of the 28 titles and check those
            // where the first sorts before the second and the second before the third.
            for (std::size_t k = 0; k < t.size(); ++k) {
                if (ij < 0 && CompareTitles(t[j], t[k]) < 0) {
                    EXPECT_TRUE(CompareTitles(t[i], t[k]) < 0) << t[i] << " < " << t[j] << " < " << t[k];
                }
            }
        }
    }
}

}  // namespace
}  // namespace morivo
