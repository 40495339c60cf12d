/*
 * Checks that UpperCaseText raises ASCII, full-width Latin, Greek, Cyrillic and Roman-numeral
 * letters to upper case while leaving uncased Japanese and malformed bytes untouched. It also
 * checks that CompareTextIgnoreCase orders any pair exactly as comparing their upper-case forms
 * does.
 */
#include "lib/TextCase.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(TextCase, UpperCaseTextFoldsTheLettersOfJapaneseText) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"abcXYZ019 -_", "ABCXYZ019 -_"},
        {"ａｂｚ ＡＢ", "ＡＢＺ ＡＢ"},
        {"αβω σ", "ΑΒΩ Σ"},
        {"абя ё", "АБЯ Ё"},
        {"ⅰⅹ", "ⅠⅩ"},
        {"かなカナｶﾅ漢字　", "かなカナｶﾅ漢字　"},  // no case: unchanged
        {"\xff\x80z\xe3", "\xff\x80Z\xe3"},             // malformed bytes are kept
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UpperCaseText(c.text), c.expected) << c.text;
}

TEST(TextCase, CompareTextIgnoreCaseOrdersAsTheUpperCaseForms) {
    const struct {
        const char* a;
        const char* b;
    } pairs[] = {
        {"abc", "ABC"}, {"abc", "abd"}, {"ab", "abc"}, {"b", "A"}, {"", ""}, {"", "a"},
        {"ｚ", "Ａ"},   {"z", "ａ"},   {"[", "a"},     {"\xff", "a"},
    };
    for (const auto& p : pairs) {
        // The expected ordering comes from the upper-case forms. For example, "b" against "A"
        // compares "B" with "A" and gives greater.
        const auto expected = UpperCaseText(p.a) <=> UpperCaseText(p.b);
        EXPECT_EQ(CompareTextIgnoreCase(p.a, p.b), expected) << p.a << " / " << p.b;
        // Swapping the arguments must reverse the result: 0 <=> expected turns less into greater
        // and leaves equal as equal.
        EXPECT_EQ(CompareTextIgnoreCase(p.b, p.a), 0 <=> expected) << p.b << " / " << p.a;
    }
}

}  // namespace
}  // namespace morivo
