/*
 * Converts colours between TColor values and their file text, in both directions. ColorToText and
 * TryTextToColor share one name table, so any table value written as its name reads back as the
 * same value. TextToColor wraps TryTextToColor and throws ConvertException on failure.
 */
#include "lib/Color.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "lib/ConvertException.h"

namespace morivo {
namespace {

// One entry of the name table: the text written to files and the unsigned colour bits it stands
// for.
struct NamedColor {
    std::string_view name;
    std::uint32_t value;
};

// Builds the system colour value for index n, the same encoding as kSystemColorBase + n; Sys(15)
// is 0xFF00000F.
constexpr std::uint32_t Sys(std::uint32_t index) { return 0xFF000000u + index; }

// Searched front to back by both directions. Index 25 has no entry, so Sys(25) is written as hex.
constexpr std::array<NamedColor, 52> kNamedColors{{
    {"clBlack", 0x00000000},     {"clMaroon", 0x00000080},   {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},     {"clNavy", 0x00800000},     {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},      {"clGray", 0x00808080},     {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},       {"clLime", 0x0000FF00},     {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},      {"clFuchsia", 0x00FF00FF},  {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},     {"clMoneyGreen", 0x00C0DCC0}, {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},     {"clMedGray", 0x00A4A0A0},  {"clDefault", 0x20000000},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", Sys(0)},     {"clBackground", Sys(1)},   {"clActiveCaption", Sys(2)},
    {"clInactiveCaption", Sys(3)}, {"clMenu", Sys(4)},       {"clWindow", Sys(5)},
    {"clWindowFrame", Sys(6)},   {"clMenuText", Sys(7)},     {"clWindowText", Sys(8)},
    {"clCaptionText", Sys(9)},   {"clActiveBorder", Sys(10)}, {"clInactiveBorder", Sys(11)},
    {"clAppWorkSpace", Sys(12)}, {"clHighlight", Sys(13)},   {"clHighlightText", Sys(14)},
    {"clBtnFace", Sys(15)},      {"clBtnShadow", Sys(16)},   {"clGrayText", Sys(17)},
    {"clBtnText", Sys(18)},      {"clInactiveCaptionText", Sys(19)}, {"clBtnHighlight", Sys(20)},
    {"cl3DDkShadow", Sys(21)},   {"cl3DLight", Sys(22)},     {"clInfoText", Sys(23)},
    {"clInfoBk", Sys(24)},       {"clHotLight", Sys(26)},    {"clGradientActiveCaption", Sys(27)},
    {"clGradientInactiveCaption", Sys(28)}, {"clMenuHighlight", Sys(29)}, {"clMenuBar", Sys(30)},
}};

// Compares ASCII letters case-insensitively, so "CLRED" matches "clRed"; texts of different length
// never match.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Parses all of `digits` in `base` into a 64-bit value; false when empty,
// not all digits, or beyond 32 bits.
bool ParseWhole(std::string_view digits, int base, std::int64_t& value) {
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

// The colour's bits, read as unsigned, are looked up in the table first. A value not found, e.g.
// 0x00123456, becomes "$00123456".
std::string ColorToText(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    for (const auto& named : kNamedColors)
        if (named.value == value) return std::string(named.name);
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", value);
    return buf;
}

// Names are tried before numbers, so a table name always gives its fixed value.
bool TryTextToColor(std::string_view text, TColor& color) {
    for (const auto& named : kNamedColors) {
        if (EqualsNoCase(text, named.name)) {
            color = static_cast<TColor>(named.value);
            return true;
        }
    }
    std::int64_t value = 0;
    if (!text.empty() && text.front() == '$') {
        // At most nine characters, so "$" plus up to eight hex digits.
        if (text.size() > 9 || !ParseWhole(text.substr(1), 16, value)) return false;
        color = static_cast<TColor>(static_cast<std::uint32_t>(value));
        return true;
    }
    // The sign is stripped before parsing and reapplied after.
    const bool negative = !text.empty() && text.front() == '-';
    if (!ParseWhole(negative ? text.substr(1) : text, 10, value)) return false;
    if (negative) value = -value;
    // Allows the signed and unsigned 32-bit ranges together, so "-1" and "4294967295" both give
    // the bits 0xFFFFFFFF.
    if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return false;
    color = static_cast<TColor>(static_cast<std::uint32_t>(value));
    return true;
}

TColor TextToColor(std::string_view text) {
    TColor color = 0;
    // The message names the rejected text in quotes.
    if (!TryTextToColor(text, color)) throw ConvertException("'" + std::string(text) + "' is not a valid integer value");
    return color;
}

}  // namespace morivo
