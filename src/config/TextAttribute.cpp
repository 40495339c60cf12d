/*
 * Holds a name-to-attribute list that is searched linearly without regard to ASCII case. It builds
 * the predefined list from a table of twenty standard colours, adding each colour under its
 * Japanese name and then its English name, both without style.
 */
#include "config/TextAttribute.h"

#include <algorithm>
#include <array>

#include "config/AsciiText.h"

namespace morivo {
namespace {

// Pairs a standard colour value with the Japanese name it is listed under.
struct TStandardColorName {
    TColor Color;
    std::string_view JapaneseName;
};

// In the order of the colour name table (clBlack .. clMedGray).
constexpr std::array<TStandardColorName, 20> kStandardColorNames{{
    {0x00000000, "黒"},           {0x00000080, "茶色"},
    {0x00008000, "緑"},           {0x00008080, "オリーブ"},
    {0x00800000, "紺"},           {0x00800080, "紫"},
    {0x00808000, "青緑"},         {0x00808080, "灰色"},
    {0x00C0C0C0, "銀色"},         {0x000000FF, "赤"},
    {0x0000FF00, "ライム"},       {0x0000FFFF, "黄色"},
    {0x00FF0000, "青"},           {0x00FF00FF, "赤紫"},
    {0x00FFFF00, "水色"},         {0x00FFFFFF, "白"},
    {0x00C0DCC0, "マネーグリーン"}, {0x00F0CAA6, "空色"},
    {0x00F0FBFF, "クリーム色"},   {0x00A4A0A0, "ミディアムグレー"},
}};

// "clSkyBlue" -> "skyblue".
std::string EnglishColorName(TColor color) { return LowerAscii(ColorToText(color).substr(2)); }

}  // namespace

void TTextAttributeList::Add(std::string_view name, TTextAttribute attribute) {
    // Duplicates are not rejected here; Find returns the first of them.
    entries_.emplace_back(std::string(name), attribute);
}

const TTextAttribute* TTextAttributeList::Find(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return SameTextAscii(entry.first, name); });
    return it == entries_.end() ? nullptr : &it->second;
}

TTextAttributeList PredefinedTextAttributes() {
    TTextAttributeList list;
    for (const TStandardColorName& standard : kStandardColorNames) {
        // Style 0 carries no font style, so a predefined name changes only the colour.
        const TTextAttribute attribute{standard.Color, 0};
        list.Add(standard.JapaneseName, attribute);
        // The English name is ColorToText's text minus its first two characters, in lower case, so
        // clRed gives red.
        list.Add(EnglishColorName(standard.Color), attribute);
    }
    return list;
}

}  // namespace morivo
