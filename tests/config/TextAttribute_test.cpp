#include "config/TextAttribute.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(TextAttribute, PredefinedNamesInJapaneseAndEnglish) {
    const TTextAttributeList predefined = PredefinedTextAttributes();
    ASSERT_EQ(predefined.Count(), 40);
    const struct {
        int index;
        const char* name;
        TColor color;
    } cases[] = {
        {0, "黒", clBlack},           {1, "black", clBlack},          {18, "赤", clRed},
        {19, "red", clRed},           {32, "マネーグリーン", 0x00C0DCC0}, {33, "moneygreen", 0x00C0DCC0},
        {35, "skyblue", 0x00F0CAA6}, {38, "ミディアムグレー", 0x00A4A0A0}, {39, "medgray", 0x00A4A0A0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(predefined.Name(c.index), c.name) << c.index;
        EXPECT_EQ(predefined.Attribute(c.index), (TTextAttribute{c.color, 0})) << c.index;
    }
}

TEST(TextAttribute, LookupIgnoresLetterCaseAndTakesTheFirst) {
    TTextAttributeList list;
    list.Add("Mark", TTextAttribute{clRed, fsBold});
    list.Add("MARK", TTextAttribute{clBlue, 0});
    list.Add("重要", TTextAttribute{clDefault, fsUnderline});
    ASSERT_NE(list.Find("mark"), nullptr);
    EXPECT_EQ(*list.Find("mark"), (TTextAttribute{clRed, fsBold}));
    ASSERT_NE(list.Find("重要"), nullptr);
    EXPECT_EQ(list.Find("重要")->Style, fsUnderline);
    EXPECT_EQ(list.Find("mar"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    EXPECT_NE(PredefinedTextAttributes().Find("SkyBlue"), nullptr);
}

}  // namespace
}  // namespace morivo
