#pragma once
// A font as the settings keep it: a plain descriptor that the window and the
// printer turn into toolkit fonts.  Also the 21 font roles of the settings.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/Color.h"

namespace morivo {

// Font style bits, as the settings file stores them (their sum).
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;
inline constexpr TFontStyles kAllFontStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;

enum class TFontPitch : std::uint8_t { Default = 0, Variable = 1, Fixed = 2 };

inline constexpr std::string_view kDefaultFontFace = "Noto Sans CJK JP";
inline constexpr int kShiftJisCharset = 128;

struct TFont {
    std::string Name{kDefaultFontFace};
    int Size = 11;  // points
    TFontStyles Style = 0;
    TFontPitch Pitch = TFontPitch::Default;
    TColor Color = clBlack;
    int Charset = kShiftJisCharset;

    bool operator==(const TFont&) const = default;
};

// Font roles, indexes into the settings' fonts: ten screen fonts, their ten
// print counterparts (screen index + kPrintFontOffset) and the printed caption.
enum TFontIndex : int {
    fiText, fiDay, fiDayName, fiHyperlink, fiFreeMemo,
    fiRangeItem, fiSeriesPlanItem, fiTodo, fiHolidayName, fiTodoView,
    fiPrintText, fiPrintDay, fiPrintDayName, fiPrintHyperlink, fiPrintFreeMemo,
    fiPrintRangeItem, fiPrintSeriesPlanItem, fiPrintTodo, fiPrintHolidayName, fiPrintTodoView,
    fiPrintHeader,
};
inline constexpr int kScreenFontCount = 10;
inline constexpr int kPrintFontOffset = 10;
inline constexpr int kFontCount = 21;

// Section names of the fonts in the settings file, by index.
inline constexpr std::array<std::string_view, kFontCount> kFontSectionNames{
    "TextFont",          "DayFont",           "DayNameFont",         "HyperlinkFont",
    "FreeMemoFont",      "RangeItemFont",     "SeriesPlanItemFont",  "TodoFont",
    "HolidayNameFont",   "TodoViewFont",      "PrintTextFont",       "PrintDayFont",
    "PrintDayNameFont",  "PrintHyperlinkFont", "PrintFreeMemoFont",  "PrintRangeItemFont",
    "PrintSeriesPlanItemFont", "PrintTodoFont", "PrintHolidayNameFont", "PrintTodoViewFont",
    "PrintHeaderFont",
};

}  // namespace morivo
