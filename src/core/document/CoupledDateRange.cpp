/*
 * Keeps the two dates and derives the length and the difference from them on each call. SetLength
 * and SetDifference move only the end, so the start is the date both boxes count from. Box text
 * reaches those setters only through ParseBoxInteger, which accepts a whole decimal int and
 * nothing else.
 */
#include "core/document/CoupledDateRange.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace morivo {

// Start 5/1 and end 5/3 give difference 2 and length 3; end 4/29 gives difference -2 and length 3
// as well.
int TCoupledDateRange::Length() const { return std::abs(Difference()) + 1; }

namespace {
// Far beyond any box's limits; only keeps the date arithmetic from
// overflowing on absurd typed numbers.
constexpr int kMaxShift = 1'000'000;
}  // namespace

void TCoupledDateRange::SetLength(int length) {
    length = std::clamp(length, -kMaxShift, kMaxShift);
    // Length 3 puts the end at start + 2, both ends counted; length -2 puts it at start - 2, the
    // same as a difference of -2.
    if (length > 0) end_ = start_ + (length - 1);
    else if (length < 0) end_ = start_ + length;
}

void TCoupledDateRange::SetDifference(int difference) {
    end_ = start_ + std::clamp(difference, -kMaxShift, kMaxShift);
}

bool TCoupledDateRange::SetLengthText(std::string_view text) {
    const auto value = ParseBoxInteger(text);
    if (value) SetLength(*value);
    return value.has_value();
}

bool TCoupledDateRange::SetDifferenceText(std::string_view text) {
    const auto value = ParseBoxInteger(text);
    if (value) SetDifference(*value);
    return value.has_value();
}

bool TCoupledDateRange::IsAcceptable() const {
    return IsInCalendarSpan(start_) && IsInCalendarSpan(end_) && Later() - Earlier() <= kMaxDistance;
}

std::optional<int> ParseBoxInteger(std::string_view text) {
    // One leading '+' is dropped by hand; a second one, as in "++5", is rejected by the next line.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for an int gives result_out_of_range, and trailing characters such as "5a"
    // leave `end` short of the text's end; both give none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace morivo
