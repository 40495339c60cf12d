#include "lib/CssColorName.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(CssColorName, NearestNameOfAPlainColour) {
    const struct {
        TColor color;  // 0x00BBGGRR
        const char* name;
    } cases[] = {
        {0x000000FF, "red"},         // the byte order of stored colours
        {0x00FF0000, "blue"},
        {0x00808080, "gray"},        // of two names for one value, the first
        {0x00FFFF00, "aqua"},
        {0x000101FE, "red"},         // next to a name
        {0x00820000, "navy"},
        {0x000080FF, "darkorange"},  // rgb(255, 128, 0)
    };
    for (const auto& c : cases) EXPECT_EQ(NearestCssColorName(c.color), c.name) << std::hex << c.color;
}

TEST(CssColorName, NoNameForColoursThatAreNotPlain) {
    for (const TColor color : {clDefault, clNone, static_cast<TColor>(0xFF000005)}) {
        EXPECT_EQ(NearestCssColorName(color), std::nullopt) << std::hex << color;
    }
}

}  // namespace
}  // namespace morivo
