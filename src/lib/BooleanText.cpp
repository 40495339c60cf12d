/*
 * Reads a Boolean from text: the two words first, then a signed run of decimal digits.
 */
#include "lib/BooleanText.h"

#include <algorithm>

#include "lib/TextCase.h"

namespace morivo {

bool TextToBooleanDef(std::string_view text, bool defaultValue) {
    if (CompareTextIgnoreCase(text, "True") == 0) return true;
    if (CompareTextIgnoreCase(text, "False") == 0) return false;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    const bool isNumber = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    if (!isNumber) return defaultValue;
    // Digits are scanned, not converted, so "-0" and "000" are false and no length overflows.
    return std::ranges::any_of(digits, [](char c) { return c != '0'; });
}

}  // namespace morivo
