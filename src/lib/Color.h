#pragma once
// Colours as stored in files: 0x00BBGGRR for a plain colour, 0xFF000000 + n
// for system colour n, clDefault (no colour of its own) and clNone.

#include <cstdint>
#include <string>
#include <string_view>

namespace morivo {

using TColor = std::int32_t;

inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor kSystemColorBase = static_cast<TColor>(0xFF000000u);

// A name from the fixed table, else "$" and eight upper-case hex digits.
std::string ColorToText(TColor color);
// A table name (any letter case), a decimal integer (optional "-") or "$"
// and hex digits.  Throws ConvertException otherwise.
TColor TextToColor(std::string_view text);
bool TryTextToColor(std::string_view text, TColor& color);

}  // namespace morivo
