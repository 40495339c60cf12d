#include "core/exchange/BatchParam.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "lib/StringSplitter.h"

namespace morivo {
namespace {

// Hands the key and value of every "key=value" item to `read`, in order,
// until it returns false.
void ForEachParameterItem(std::string_view text, const TBatchKeyReader& read) {
    TStringSplitter items(",");
    items.SetText(std::string(text));
    // Each pass takes one item, so the loop ends with the text.
    while (items.HasNext()) {
        const std::string item = items.Next();
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) continue;
        const std::string_view itemView(item);
        if (!read(itemView.substr(0, equals), itemView.substr(equals + 1))) return;
    }
}

// "7" is 7 and "~7" is -7; anything else is no number.
std::optional<std::int64_t> OffsetDays(std::string_view text) {
    const bool negative = text.starts_with('~');
    if (negative) text.remove_prefix(1);
    std::int32_t days = 0;  // the day count as written, any int32
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -std::int64_t{days} : std::int64_t{days};
}

// The date and the offset of a relative date as read; none where a part is
// there but unreadable.  An empty date is today, no offset is 0.
struct TRelativeDateParts {
    std::optional<TDate> Date;
    std::optional<std::int64_t> Offset;
};

TRelativeDateParts ReadRelativeDateParts(std::string_view text, TDate today) {
    const std::size_t plus = text.find('+');
    const std::string_view datePart = text.substr(0, plus);
    TRelativeDateParts parts{today, std::int64_t{0}};
    TDate date;
    if (!datePart.empty()) parts.Date = TryTextToDate(datePart, date) ? std::optional(date) : std::nullopt;
    if (plus != std::string_view::npos) parts.Offset = OffsetDays(text.substr(plus + 1));
    return parts;
}

// Serial plus offset fits in int64; saturate to the serial's int32 range.
TDate Shifted(TDate date, std::int64_t offset) {
    const std::int64_t serial = std::clamp<std::int64_t>(date.Serial() + offset,
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    return TDate(static_cast<std::int32_t>(serial));
}

// "from-to"; nothing is set without the dash, nor with an unreadable date
// that is an error.
void ReadRange(TBatchParam& params, std::string_view value, TDate today, TUnreadableDate unreadable) {
    const std::size_t dash = value.find('-');
    if (dash == std::string_view::npos) {
        params.SetError("Invalid date format: ", value);
        return;
    }
    const std::string_view from = value.substr(0, dash);
    const std::string_view to = value.substr(dash + 1);
    if (unreadable == TUnreadableDate::Today) {
        params.FromDate = ParseRelativeDate(from, today);
        params.ToDate = ParseRelativeDate(to, today);
        return;
    }
    const std::optional<TDate> first = ParseStrictRelativeDate(from, today);
    const std::optional<TDate> last = ParseStrictRelativeDate(to, today);
    if (!first || !last) {
        params.SetError("Invalid date format: ", value);
        return;
    }
    params.FromDate = *first;
    params.ToDate = *last;
}

}  // namespace

void TBatchParam::SetError(std::string_view message, std::string_view subject) {
    HasError = true;
    ErrorMessage = std::string(message) + std::string(subject);
}

void ReadBatchParams(std::string_view text, TDate today, TBatchParam& params, const TBatchKeyReader& readOwnKey,
                     TUnreadableDate unreadable) {
    params.FromDate = today;
    params.ToDate = today;
    ForEachParameterItem(text, [&](std::string_view key, std::string_view value) {
        if (key == "i") params.InputFile = value;
        else if (key == "o") params.OutputFile = value;
        else if (key == "r") ReadRange(params, value, today, unreadable);
        else if (!readOwnKey(key, value)) params.SetError("Unknown key: ", key);
        return !params.HasError;
    });
}

TDate ParseRelativeDate(std::string_view text, TDate today) {
    const TRelativeDateParts parts = ReadRelativeDateParts(text, today);
    return Shifted(parts.Date.value_or(today), parts.Offset.value_or(0));
}

std::optional<TDate> ParseStrictRelativeDate(std::string_view text, TDate today) {
    const TRelativeDateParts parts = ReadRelativeDateParts(text, today);
    if (!parts.Date || !parts.Offset) return std::nullopt;
    return Shifted(*parts.Date, *parts.Offset);
}

}  // namespace morivo
