/*
 * Parses each typed list into flags once, when its text is set, so a date test only reads flags.
 * Flag 0 is the last day or last week, judged per date, and weeks count by the weekday's
 * occurrence or by ISO 8601 Thursdays.
 */
#include "series/MatchExpr.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace morivo {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// "z" is entry 0; otherwise a decimal number 1..maximum.
std::optional<int> ReadEntry(std::string_view text, int maximum) {
    text = TrimBlanks(text);
    if (text == "z") return 0;
    // A leading plus is accepted, so "+5" reads as 5; anything left after the digits rejects the
    // item.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > maximum) return std::nullopt;
    return value;
}

void ParseRange(std::string_view item, std::size_t dash, std::span<bool> flags) {
    const int maximum = static_cast<int>(flags.size()) - 1;
    // An open start "-b" begins at 1 and an open end "a-" runs to the maximum; a bad side drops
    // the whole range.
    const auto start = dash == 0 ? std::optional<int>(1) : ReadEntry(item.substr(0, dash), maximum);
    if (!start) return;
    const auto end = dash + 1 == item.size() ? std::optional<int>(maximum) : ReadEntry(item.substr(dash + 1), maximum);
    if (!end) return;
    for (int n = std::max(*start, 1); n <= *end; ++n) flags[static_cast<std::size_t>(n)] = true;
}

}  // namespace

void ParseMatchExpr(std::string_view text, std::span<bool> flags) {
    const int maximum = static_cast<int>(flags.size()) - 1;
    std::fill(flags.begin(), flags.end(), false);
    text = TrimBlanks(text);
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto item = TrimBlanks(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        const auto dash = item.find('-');
        if (dash != std::string_view::npos) {
            ParseRange(item, dash, flags);
        } else if (const auto entry = ReadEntry(item, maximum)) {
            flags[static_cast<std::size_t>(*entry)] = true;
        }
    }
}

bool TDayMatchExpr::Matches(TDate date) const {
    if (!HasText()) return true;
    const unsigned day = date.Day();
    // Numbers beyond the month's length never match; "z" hits the last day, e.g. the 28th of a
    // 28-day February.
    return Flag(static_cast<int>(day)) || (Flag(0) && day == date.DaysInMonth());
}

bool TWeekMatchExpr::Matches(TDate date) const {
    switch (static_cast<TWeekCountMethod>(countMethod_)) {
        case TWeekCountMethod::Occurrence: return MatchesOccurrence(date);
        case TWeekCountMethod::Iso8601: return MatchesIsoWeek(date);
    }
    return false;
}

bool TWeekMatchExpr::MatchesOccurrence(TDate date) const {
    if (!HasText()) return true;
    const unsigned month = date.Month();
    const int occurrence = static_cast<int>((date.Day() - 1) / 7 + 1);  // 1..5
    // Day 29 gives occurrence 5; flag 0 holds when a week later is another month, so the 25th of
    // January is the last such weekday.
    return Flag(occurrence) || (Flag(0) && (date + 7).Month() != month);
}

namespace {

// The Thursday of the Monday-to-Sunday week holding the date; the week
// belongs to the Thursday's month.
TDate ThursdayOfWeek(TDate date) {
    const int daysSinceMonday = (date.DayOfWeek() + 5) % 7;  // Monday 0 .. Sunday 6
    return date - daysSinceMonday + 3;
}

}  // namespace

bool TWeekMatchExpr::MatchesIsoWeek(TDate date) const {
    // Unlike the occurrence count, an empty text here matches nothing.
    if (!HasText()) return false;
    const TDate thursday = ThursdayOfWeek(date);
    // Example: Monday 2024-04-29 has its Thursday on 2 May, so it is week 1 of May and a "1"
    // matches it.
    const int week = static_cast<int>((thursday.Day() - 1) / 7 + 1);  // 1..5 within the Thursday's month
    if (Flag(week)) return true;
    const unsigned month = date.Month();
    return Flag(0) && thursday.Month() == month && (thursday + 7).Month() != month;
}

}  // namespace morivo
