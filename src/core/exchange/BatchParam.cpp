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

// "from-to"; nothing is set without the dash.
void ReadRange(TBatchParam& params, std::string_view value, TDate today) {
    const std::size_t dash = value.find('-');
    if (dash == std::string_view::npos) {
        params.SetError("Invalid date format: ", value);
        return;
    }
    params.FromDate = ParseRelativeDate(value.substr(0, dash), today);
    params.ToDate = ParseRelativeDate(value.substr(dash + 1), today);
}

// "7" is 7 and "~7" is -7; anything else is 0.
std::int64_t OffsetDays(std::string_view text) {
    const bool negative = text.starts_with('~');
    if (negative) text.remove_prefix(1);
    std::int32_t days = 0;  // the day count as written, any int32
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return negative ? -std::int64_t{days} : std::int64_t{days};
}

}  // namespace

void TBatchParam::SetError(std::string_view message, std::string_view subject) {
    HasError = true;
    ErrorMessage = std::string(message) + std::string(subject);
}

void ReadBatchParams(std::string_view text, TDate today, TBatchParam& params, const TBatchKeyReader& readOwnKey) {
    params.FromDate = today;
    params.ToDate = today;
    ForEachParameterItem(text, [&params, today, &readOwnKey](std::string_view key, std::string_view value) {
        if (key == "i") params.InputFile = value;
        else if (key == "o") params.OutputFile = value;
        else if (key == "r") ReadRange(params, value, today);
        else if (!readOwnKey(key, value)) params.SetError("Unknown key: ", key);
        return !params.HasError;
    });
}

TDate ParseRelativeDate(std::string_view text, TDate today) {
    const std::size_t plus = text.find('+');
    const TDate date = TextToDateDef(text.substr(0, plus), today);
    const std::int64_t offset = plus == std::string_view::npos ? 0 : OffsetDays(text.substr(plus + 1));
    // Serial plus offset fits in int64; saturate to the serial's int32 range.
    const std::int64_t serial = std::clamp<std::int64_t>(date.Serial() + offset,
                                                         std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    return TDate(static_cast<std::int32_t>(serial));
}

}  // namespace morivo
