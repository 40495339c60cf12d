/*
 * Tests TextToBooleanDef by reading each text once with a false default and once with a true
 * default; where the two expected results differ, the function fell back on the default.
 */
#include "lib/BooleanText.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(BooleanText, ReadsWordsAndNumbersElseTheDefault) {
    // Words match in any letter case; any integer, even one too long for an int, is true unless it
    // is zero, so -0 is false; empty text, other words, trailing letters and a lone sign give the
    // default.
    const struct {
        const char* text;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } cases[] = {
        {"True", true, true},  {"tRUE", true, true},   {"False", false, false}, {"FALSE", false, false},
        {"-1", true, true},    {"0", false, false},    {"1", true, true},       {"+7", true, true},
        {"-0", false, false},  {"", false, true},      {"yes", false, true},    {"1x", false, true},
        {"-", false, true},    {"99999999999999999999", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToBooleanDef(c.text, false), c.whenDefaultFalse) << c.text;
        EXPECT_EQ(TextToBooleanDef(c.text, true), c.whenDefaultTrue) << c.text;
    }
}

}  // namespace
}  // namespace morivo
