/*
 * Converts calendar dates to and from text and names their Japanese eras and weekdays. Reading
 * tries the fixed "yyyy/mm/dd" shape first, then a slash-split parser, and both pass through one
 * range and calendar check. Writing uses a hand-built path for four-digit years and otherwise
 * FormatDate, whose pattern reader uses the era table for its "gg" and "e" tokens.
 */
#include "lib/CalendarDate.h"

#include <array>
#include <cctype>
#include <charconv>
#include <ctime>

namespace morivo {
namespace {

// One row of the era table; kEras must stay in ascending order of firstDay for the backward search
// in JapaneseEraOf.
struct EraStart {
    std::string_view name;
    TDate firstDay;
};

// First days of the eras; the era of a date is the last one starting on or
// before it.
constexpr std::array<EraStart, 5> kEras{{
    {"明治", TDate::FromYmd(1868, 9, 8)},
    {"大正", TDate::FromYmd(1912, 7, 30)},
    {"昭和", TDate::FromYmd(1926, 12, 25)},
    {"平成", TDate::FromYmd(1989, 1, 8)},
    {"令和", TDate::FromYmd(2019, 5, 1)},
}};

// Pads with leading zeros to at least width characters: 7 at width 2 becomes "07", while 12345 at
// width 4 stays five digits.
void AppendNumber(std::string& out, int value, int width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    for (int pad = width - static_cast<int>(end - buf); pad > 0; --pad) out += '0';
    out.append(buf, end);
}

// Lowers only the text, so every token passed in must be lower case; "YYYY" and "yyyy" in a
// pattern then match alike.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view token) {
    if (text.size() - pos < token.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != token[i]) return false;
    return true;
}

// Only plain digits, at most nine, so the value always fits an int and from_chars cannot overflow;
// empty fields and signs are refused.
bool ReadNumberField(std::string_view field, int& value) {
    if (field.empty() || field.size() > 9) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return true;
}

// The form the program writes, "yyyy/mm/dd", read without the general
// parser: a load meets it on every memo and range item.
bool ReadWrittenForm(std::string_view text, int& y, int& m, int& d) {
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return false;
    // A character below '0' wraps round in the unsigned subtraction to a huge value, so the single
    // test against 9 rejects every non-digit.
    const auto digit = [text](std::size_t i) { return static_cast<unsigned>(text[i]) - '0'; };
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (digit(i) > 9) return false;
    y = static_cast<int>(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3));
    m = static_cast<int>(digit(5) * 10 + digit(6));
    d = static_cast<int>(digit(8) * 10 + digit(9));
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

TDate TDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
}

std::string DateToText(TDate date) {
    // Written for every memo and range item of a save and for every date
    // link found, so the usual years skip the pattern reader.
    const auto ymd = date.Ymd();
    const int year = static_cast<int>(ymd.year());
    // Years outside 0..9999 do not fit four characters and go through the general formatter, which
    // does not limit the year's width.
    if (year < 0 || year > 9999) return FormatDate(date, "yyyy/mm/dd");
    const auto month = static_cast<unsigned>(ymd.month());
    const auto day = static_cast<unsigned>(ymd.day());
    const char text[10] = {
        static_cast<char>('0' + year / 1000),     static_cast<char>('0' + year / 100 % 10),
        static_cast<char>('0' + year / 10 % 10),  static_cast<char>('0' + year % 10),
        '/',
        static_cast<char>('0' + month / 10),      static_cast<char>('0' + month % 10),
        '/',
        static_cast<char>('0' + day / 10),        static_cast<char>('0' + day % 10),
    };
    return std::string(text, sizeof text);
}

bool TryTextToDate(std::string_view text, TDate& date) {
    int y = 0, m = 0, d = 0;
    // Other shapes, after trimming spaces and tabs: " 2024/3/5 " splits at its first two slashes
    // into 2024, 3 and 5, while "2024/3/5/1" leaves "5/1" as the day and fails.
    if (!ReadWrittenForm(text, y, m, d)) {
        text = Trim(text);
        const auto slash1 = text.find('/');
        if (slash1 == std::string_view::npos) return false;
        const auto slash2 = text.find('/', slash1 + 1);
        if (slash2 == std::string_view::npos) return false;
        const std::string_view month = text.substr(slash1 + 1, slash2 - slash1 - 1);
        if (!ReadNumberField(text.substr(0, slash1), y) || !ReadNumberField(month, m) ||
            !ReadNumberField(text.substr(slash2 + 1), d))
            return false;
    }
    // Checked before building year_month_day, so out-of-range numbers never reach the chrono
    // types; year 0000, read by the fixed shape, is refused here.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    // Catches days past the month's end, such as 2023/02/29 or 2024/04/31.
    if (!ymd.ok()) return false;
    date = TDate(ymd);
    return true;
}

TDate TextToDate(std::string_view text) {
    TDate date;
    if (!TryTextToDate(text, date)) throw ConvertException("'" + std::string(text) + "' is not a valid date");
    return date;
}

TDate TextToDateDef(std::string_view text, TDate defaultDate) {
    TDate date;
    return TryTextToDate(text, date) ? date : defaultDate;
}

TJapaneseEra JapaneseEraOf(TDate date) {
    // Searches from the newest era back: 1989/01/07 falls before 平成 and gives 昭和 1989 - 1926 + 1 =
    // 64, while 1989/01/08 gives 平成 1.
    for (auto it = kEras.rbegin(); it != kEras.rend(); ++it)
        if (it->firstDay <= date) return {it->name, date.Year() - it->firstDay.Year() + 1};
    return {"", date.Year()};  // before Meiji: no era, the plain year
}

std::string_view JapaneseWeekdayName(std::chrono::weekday weekday) {
    static constexpr std::array<std::string_view, 7> kNames{"日", "月", "火", "水", "木", "金", "土"};
    // c_encoding numbers Sunday as 0, matching the order of kNames; an invalid weekday gives an
    // empty name.
    return weekday.ok() ? kNames[weekday.c_encoding()] : std::string_view();
}

std::string FormatDate(TDate date, std::string_view pattern) {
    const auto ymd = date.Ymd();
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    std::string out;
    out.reserve(pattern.size() + 8);
    // Tokens are tried longest first at each position, so "mm" wins over "m" and "dd" over "d";
    // text between single quotes is copied as is, an unclosed quote running to the end, and any
    // other character, a lone "g" included, passes through unchanged.
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '\'') {
            const auto close = pattern.find('\'', i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? end : end + 1;
        } else if (StartsWithNoCase(pattern, i, "yyyy")) {
            AppendNumber(out, year, 4);
            i += 4;
        } else if (StartsWithNoCase(pattern, i, "mm")) {
            AppendNumber(out, month, 2);
            i += 2;
        } else if (StartsWithNoCase(pattern, i, "m")) {
            AppendNumber(out, month, 1);
            i += 1;
        } else if (StartsWithNoCase(pattern, i, "dd")) {
            AppendNumber(out, day, 2);
            i += 2;
        } else if (StartsWithNoCase(pattern, i, "d")) {
            AppendNumber(out, day, 1);
            i += 1;
        } else if (StartsWithNoCase(pattern, i, "gg")) {
            out.append(JapaneseEraOf(date).Name);
            i += 2;
        } else if (StartsWithNoCase(pattern, i, "e")) {
            AppendNumber(out, JapaneseEraOf(date).Year, 1);
            i += 1;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

}  // namespace morivo
