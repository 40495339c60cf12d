#include "core/exchange/ExportParam.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "lib/StringSplitter.h"

namespace morivo {
namespace {

struct TDayStyle {
    std::string_view Key;
    std::string_view Pattern;
};

constexpr std::array<TDayStyle, 10> kDayStyles{{
    {"ymmdd", "yyyy/mm/dd"},
    {"ymd", "yyyy/m/d"},
    {"mmdd", "mm/dd"},
    {"md", "m/d"},
    {"jymmdd", "yyyy'年'mm'月'dd'日'"},
    {"jymd", "yyyy'年'm'月'd'日'"},
    {"jmmdd", "mm'月'dd'日'"},
    {"jmd", "m'月'd'日'"},
    {"jgmmdd", "gge'年'mm'月'dd'日'"},
    {"jgmd", "gge'年'm'月'd'日'"},
}};

struct TFormatName {
    std::string_view Name;
    TExportFormat Format;
};

constexpr std::array<TFormatName, 4> kFormatNames{{
    {"txt", TExportFormat::Text},
    {"csv", TExportFormat::Csv},
    {"tab", TExportFormat::Tab},
    {"ics", TExportFormat::ICalendar},
}};

struct TFlagLetter {
    char Letter;
    TExportFlags Flag;
};

constexpr std::array<TFlagLetter, 5> kFlagLetters{{
    {'N', ExportFlag::Weekday},
    {'A', ExportFlag::RangeSeriesTodo},
    {'R', ExportFlag::References},
    {'E', ExportFlag::EmptyDays},
    {'C', ExportFlag::DateOnFirstRow},
}};

void SetError(TExportParam& params, std::string_view message, std::string_view subject) {
    params.HasError = true;
    params.ErrorMessage = std::string(message) + std::string(subject);
}

void ReadRange(TExportParam& params, std::string_view value, TDate today) {
    if (!ParseRelativeRange(value, today, params.FromDate, params.ToDate)) {
        SetError(params, "Invalid date format: ", value);
    }
}

void ReadFormat(TExportParam& params, std::string_view value) {
    const auto found = std::find_if(kFormatNames.begin(), kFormatNames.end(),
                                    [value](const TFormatName& name) { return name.Name == value; });
    if (found == kFormatNames.end()) SetError(params, "Unsupported format type: ", value);
    else params.FormatType = found->Format;
}

void ReadDayStyle(TExportParam& params, std::string_view value) {
    const auto found = std::find_if(kDayStyles.begin(), kDayStyles.end(),
                                    [value](const TDayStyle& style) { return style.Key == value; });
    if (found == kDayStyles.end()) SetError(params, "Unsupported daystyle type: ", value);
    else params.DayFormat = found->Pattern;
}

// Letters may stand anywhere and repeat; other characters are ignored.
void ReadFlags(TExportParam& params, std::string_view value) {
    for (const TFlagLetter& letter : kFlagLetters) {
        if (value.find(letter.Letter) != std::string_view::npos) params.Flags |= letter.Flag;
    }
}

// Keys compare exactly, letter case included.
void ReadItem(TExportParam& params, std::string_view key, std::string_view value, TDate today) {
    if (key == "i") params.InputFile = value;
    else if (key == "o") params.OutputFile = value;
    else if (key == "r") ReadRange(params, value, today);
    else if (key == "f") ReadFormat(params, value);
    else if (key == "d") ReadDayStyle(params, value);
    else if (key == "m") ReadFlags(params, value);
    else SetError(params, "Unknown key: ", key);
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

TExportParam ParseExportParams(std::string_view text, TDate today) {
    TExportParam params;
    params.FromDate = today;
    params.ToDate = today;
    ForEachParameterItem(text, [&params, today](std::string_view key, std::string_view value) {
        ReadItem(params, key, value, today);
        return !params.HasError;
    });
    return params;
}

void ForEachParameterItem(std::string_view text,
                          const std::function<bool(std::string_view key, std::string_view value)>& read) {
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

bool ParseRelativeRange(std::string_view value, TDate today, TDate& from, TDate& to) {
    const std::size_t dash = value.find('-');
    if (dash == std::string_view::npos) return false;
    from = ParseRelativeDate(value.substr(0, dash), today);
    to = ParseRelativeDate(value.substr(dash + 1), today);
    return true;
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
