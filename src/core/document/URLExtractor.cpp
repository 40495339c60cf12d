#include "core/document/URLExtractor.h"

#include <array>
#include <chrono>


namespace morivo {
namespace {

// Searched in this order; a URL holding another scheme gives one link per
// scheme pass.
constexpr std::array<std::string_view, 5> kSchemes{"http:", "https:", "mailto:", "file:", "ftp:"};

constexpr std::size_t kMaxDateTextLength = 10;  // "yyyy/mm/dd"

// Dates without a year are read in this year when they are only removed, so
// that 2/29 counts as a date.
constexpr int kRemovalReferenceYear = 2000;

constexpr bool IsUrlCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view kMarks = "#$%&+,-./:;=?@_~";
    return kMarks.find(c) != std::string_view::npos;
}

constexpr bool IsDateCharacter(char c) { return c == '/' || (c >= '0' && c <= '9'); }

bool SchemeStartsAt(std::string_view text, std::size_t index) {
    const auto rest = text.substr(index);
    for (const auto scheme : kSchemes)
        if (rest.starts_with(scheme)) return true;
    return false;
}

// One past the last byte of the URL that starts at `start` (0-based).
std::size_t UrlEnd(std::string_view text, std::size_t start) {
    bool quoted = false;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '"')
            quoted = !quoted;
        else if (quoted ? (c == '\r' || c == '\n') : !IsUrlCharacter(c))
            break;
    }
    return end;
}

// The earliest occurrence of the first scheme, in scheme order, that occurs
// in the text at all.
std::optional<std::size_t> FirstSchemeOccurrence(std::string_view text) {
    for (const auto scheme : kSchemes)
        if (const auto at = text.find(scheme); at != std::string_view::npos) return at;
    return std::nullopt;
}

// A number part of a date token: its digits, or -1 when it is empty (which
// no date accepts).  Tokens have at most 10 characters, so an int holds it.
int NumberPart(std::string_view digits) {
    if (digits.empty()) return -1;
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The year from referenceYear - 50 to referenceYear + 49 whose last two
// digits are twoDigits (0..99).
int CompleteYear(int twoDigits, int referenceYear) {
    const int windowStart = referenceYear - 50;
    const int windowCentury = windowStart - ((windowStart % 100) + 100) % 100;
    const int year = windowCentury + twoDigits;
    return year < windowStart ? year + 100 : year;
}

// Reads a token of date characters (not starting with "/") as y/m/d or m/d.
std::optional<TDate> ReadDateToken(std::string_view token, int referenceYear) {
    const auto firstSlash = token.find('/');
    if (firstSlash == std::string_view::npos || firstSlash < 1 || firstSlash > 4) return std::nullopt;
    const int lead = NumberPart(token.substr(0, firstSlash));
    const auto rest = token.substr(firstSlash + 1);
    const auto secondSlash = rest.find('/');

    int year = referenceYear;
    int month = lead;
    std::string_view dayPart = rest;
    if (secondSlash != std::string_view::npos) {
        if (secondSlash == 0) return std::nullopt;
        year = lead < 100 ? CompleteYear(lead, referenceYear) : lead;
        month = NumberPart(rest.substr(0, secondSlash));
        dayPart = rest.substr(secondSlash + 1);
    }
    // A third "/" lands in the day part and makes the token no date.
    if (dayPart.size() > 2 || dayPart.find('/') != std::string_view::npos) return std::nullopt;
    const int day = NumberPart(dayPart);
    if (year < kFirstCalendarYear || year > kLastCalendarYear || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok()) return std::nullopt;
    return TDate(ymd);
}

// The date whose token covers `position` (counted from 1).
std::optional<TFoundDate> FindDate(std::size_t position, std::string_view text, int referenceYear) {
    if (position < 1 || position > text.size() || !IsDateCharacter(text[position - 1])) return std::nullopt;
    std::size_t start = position - 1;
    while (start > 0 && IsDateCharacter(text[start - 1])) --start;
    if (text[start] == '/') return std::nullopt;
    std::size_t end = position;
    while (end < text.size() && IsDateCharacter(text[end])) ++end;
    const std::size_t length = end - start;
    if (length > kMaxDateTextLength) return std::nullopt;
    const auto date = ReadDateToken(text.substr(start, length), referenceYear);
    if (!date) return std::nullopt;
    return TFoundDate{*date, start + 1, length};
}

// Calls onDate for every date token of the text, from left to right.
template <typename OnDate>
void ForEachDate(std::string_view text, int referenceYear, OnDate onDate) {
    for (std::size_t from = 0; from < text.size();) {
        const auto slash = text.find('/', from);
        if (slash == std::string_view::npos) break;
        const auto found = FindDate(slash + 1, text, referenceYear);
        if (!found) {
            from = slash + 1;
            continue;
        }
        onDate(*found);
        // The character after a token is no date character: the next "/" lies beyond it.
        from = found->Start - 1 + found->Length;
    }
}

}  // namespace

std::optional<TFoundUrl> TURLExtractor::FindUrlAt(std::size_t position, std::string_view text) const {
    if (position < 1 || position > text.size()) return std::nullopt;
    const std::size_t index = position - 1;
    // The nearest scheme at or before the position; at most `position` steps back.
    for (std::size_t back = 0; back <= index; ++back) {
        const std::size_t start = index - back;
        if (!SchemeStartsAt(text, start)) continue;
        const std::size_t end = UrlEnd(text, start);
        if (index >= end) return std::nullopt;
        return TFoundUrl{std::string(text.substr(start, end - start)), start + 1};
    }
    return std::nullopt;
}

std::optional<TFoundDate> TURLExtractor::FindDateAt(std::size_t position, std::string_view text,
                                                    int referenceYear) const {
    return FindDate(position, text, referenceYear);
}

bool TURLExtractor::IsDateText(std::string_view text) {
    TDate date;
    return TryTextToDate(text, date);
}

void TURLExtractor::ExtractLinks(std::string_view text, TLinkList& links, int referenceYear) const {
    links.Clear();
    // Lines end at CR LF only, as the memo cell shows them.
    constexpr std::string_view kLineEnd = "\r\n";
    std::size_t lineIndex = 0;
    for (std::size_t start = 0; start < text.size(); ++lineIndex) {
        const auto lineEnd = text.find(kLineEnd, start);
        const std::string_view line = text.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        start = lineEnd == std::string_view::npos ? text.size() : lineEnd + kLineEnd.size();
        for (const auto scheme : kSchemes) {
            // Each pass starts at the line's beginning and moves past every URL it takes.
            for (std::size_t from = 0; from < line.size();) {
                const auto at = line.find(scheme, from);
                if (at == std::string_view::npos) break;
                const std::size_t end = UrlEnd(line, at);
                links.Add(std::string(line.substr(at, end - at)),
                          TURLPosition{.Line = lineIndex, .Start = at + 1, .Length = end - at});
                from = end + 1;
            }
        }
        ForEachDate(line, referenceYear, [&](const TFoundDate& found) {
            links.Add(DateToText(found.Date),
                      TURLPosition{.Line = lineIndex, .Start = found.Start, .Length = found.Length});
        });
    }
}

std::string TURLExtractor::RemoveUrls(std::string_view text) const {
    std::string rest(text);
    // Every cut takes at least a scheme's bytes, so there are fewer cuts than bytes.
    for (std::size_t cuts = 0; cuts < text.size(); ++cuts) {
        const auto at = FirstSchemeOccurrence(rest);
        if (!at) break;
        rest.erase(*at, UrlEnd(rest, *at) - *at);
    }
    return rest;
}

std::string TURLExtractor::RemoveDates(std::string_view text) const {
    std::string kept;
    std::size_t keptUpTo = 0;  // text before this index is decided: copied or cut
    ForEachDate(text, kRemovalReferenceYear, [&](const TFoundDate& found) {
        kept.append(text.substr(keptUpTo, found.Start - 1 - keptUpTo));
        keptUpTo = found.Start - 1 + found.Length;
    });
    kept.append(text.substr(keptUpTo));
    return kept;
}

const TURLExtractor& GetURLExtractor() {
    static const TURLExtractor extractor;
    return extractor;
}

}  // namespace morivo
