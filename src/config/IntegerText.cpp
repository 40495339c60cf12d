/*
 * Converts settings text to a 32-bit integer. It accepts an optional sign, then either a "$" or
 * "0x" hexadecimal prefix or plain decimal digits, parses the digits as a 64-bit magnitude and
 * range-checks it before narrowing.
 */
#include "config/IntegerText.h"

#include <charconv>
#include <limits>

namespace morivo {
namespace {

// All of `digits` in `base`, as an unsigned 64-bit magnitude.
bool ParseMagnitude(std::string_view digits, int base, std::uint64_t& magnitude) {
    // Rejects a bare sign or prefix such as "-" or "$", which leaves no digits.
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // The end of the parse must reach the last character, so trailing text such as 12px or a
    // trailing blank fails.
    return ec == std::errc() && end == digits.data() + digits.size();
}

std::string_view HexDigitsAfterPrefix(std::string_view text, bool& isHex) {
    isHex = true;
    if (text.starts_with('$')) return text.substr(1);
    if (text.starts_with("0x") || text.starts_with("0X")) return text.substr(2);
    isHex = false;
    return text;
}

}  // namespace

bool TryTextToInteger(std::string_view text, std::int32_t& value) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    bool isHex = false;
    const std::string_view digits = HexDigitsAfterPrefix(text, isHex);
    std::uint64_t magnitude = 0;
    if (!ParseMagnitude(digits, isHex ? 16 : 10, magnitude)) return false;

    constexpr std::uint64_t kMaxHex = std::numeric_limits<std::uint32_t>::max();
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    // Decimal allows one more when the sign is negative: -2147483648 passes with magnitude
    // 2147483648. Hexadecimal allows up to FFFFFFFF.
    const std::uint64_t limit = isHex ? kMaxHex : kMaxPositive + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Two's complement wrap: hexadecimal fills all 32 bits, decimal was range-checked above.
    const auto bits = static_cast<std::uint32_t>(magnitude);
    // Negates in unsigned arithmetic: -1 gives 0u - 1 = 0xFFFFFFFF, which reads as -1, and
    // $FFFFFFFF also gives -1 without any sign.
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
}

}  // namespace morivo
