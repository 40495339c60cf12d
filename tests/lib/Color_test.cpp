/*
 * Tests conversion between colours and text. Known colours are written as names and others as $
 * followed by eight hex digits, even system colours without a name. Names in any case, decimal and
 * short hex are read back.
 */
#include "lib/Color.h"

#include <gtest/gtest.h>

#include "lib/ConvertException.h"

namespace morivo {
namespace {

TEST(Color, TextForms) {
    const struct {
        TColor color;
        const char* text;
    } cases[] = {
        {0x000000FF, "clRed"},         {0x00C080FF, "$00C080FF"},
        {clDefault, "clDefault"},      {clNone, "clNone"},
        {static_cast<TColor>(0xFF000005), "clWindow"},
        {static_cast<TColor>(0xFF000019), "$FF000019"},  // system colour 25 has no name
        {static_cast<TColor>(0xFF00001E), "clMenuBar"},  {-2, "$FFFFFFFE"},
    };
    // Each written form must read back to the same colour, so naming and reading stay in step.
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToText(c.color), c.text);
        EXPECT_EQ(TextToColor(c.text), c.color) << c.text;
    }
}

TEST(Color, ReadsNamesAnyCaseDecimalAndHex) {
    EXPECT_EQ(TextToColor("CLRED"), 0x000000FF);
    EXPECT_EQ(TextToColor("255"), 0x000000FF);
    EXPECT_EQ(TextToColor("$000000FF"), 0x000000FF);
    EXPECT_EQ(TextToColor("$ff"), 0x000000FF);
    EXPECT_EQ(TextToColor("-1"), -1);
    // Refused by both TryTextToColor (false) and TextToColor (ConvertException): empty text,
    // unknown names, a bare $ or -, non-hex digits, trailing letters, nine hex digits and a
    // decimal too large for the colour.
    for (const char* bad : {"", "red", "$", "$GG", "12x", "$123456789", "99999999999", "-"}) {
        TColor c = 0;
        EXPECT_FALSE(TryTextToColor(bad, c)) << bad;
        EXPECT_THROW(TextToColor(bad), ConvertException) << bad;
    }
}

}  // namespace
}  // namespace morivo
