/*
 * Reads the holidays file into parallel date and name lists, with a bit per day inside the
 * calendar span and a map of date serials for every entry. A read failure or the first bad line is
 * kept as a problem, not thrown.
 */
#include "series/PublicHolidays.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "lib/TextLines.h"

namespace morivo {

std::string HolidayProblemText(const THolidayFileProblem& problem) {
    // Line number 0 marks a file that could not be read at all.
    if (problem.LineNumber == 0) {
        return "the holidays file " + problem.Path + " cannot be read (" + problem.Text +
               "): no public holidays are shown";
    }
    return "the holidays file " + problem.Path + " has a malformed line " + std::to_string(problem.LineNumber) +
           ": " + problem.Text + " (the holidays from that line on are left out)";
}

TPublicHolidays::TPublicHolidays(const std::string& path) {
    SetIsHoliday(true);
    SetIsShownAsDayName(true);
    Load(path);
}

bool TPublicHolidays::Falls(TSeriesItemConditionCallback&, int, TDate date) {
    if (!IsInCalendarSpan(date)) return firstEntryOfDate_.contains(date.Serial());
    const auto offset = static_cast<std::size_t>(date - MinCalendarDate);
    // Example: offset 130 is bit 2 of word 2.
    return (spanDays_[offset / 64] >> (offset % 64) & 1) != 0;
}

std::string TPublicHolidays::LabelFor(TDate date) const {
    const auto found = firstEntryOfDate_.find(date.Serial());
    return found == firstEntryOfDate_.end() ? std::string() : names_[static_cast<std::size_t>(found->second)];
}

// Entries read before a faulty line stay in use.
void TPublicHolidays::Load(const std::string& path) {
    try {
        const auto lines = ReadTextFileLines(path);
        const std::size_t lineCount = std::min(lines.size(), static_cast<std::size_t>(kMaxLines));
        for (std::size_t i = 0; i < lineCount; ++i) {
            const std::string& line = lines[i];
            const auto tab = line.find('\t');
            // A line without a tab, blank ones included, is skipped and raises no problem.
            if (tab == std::string::npos) continue;
            TDate date;
            if (!TryTextToDate(std::string_view(line).substr(0, tab), date)) {
                // Line numbers start at 1; the line itself stays as the problem's text.
                problem_ = THolidayFileProblem{path, static_cast<int>(i) + 1, line};
                return;
            }
            AddEntry(date, line.substr(tab + 1));
        }
    } catch (const std::system_error& error) {
        problem_ = THolidayFileProblem{path, 0, error.code().message()};
    } catch (const std::exception& error) {
        problem_ = THolidayFileProblem{path, 0, error.what()};
    }
}

void TPublicHolidays::AddEntry(TDate date, std::string name) {
    // emplace keeps an existing key, so a date listed twice keeps its first entry's index; Count()
    // before the push is the new entry's index.
    firstEntryOfDate_.emplace(date.Serial(), Count());
    if (IsInCalendarSpan(date)) {
        const auto offset = static_cast<std::size_t>(date - MinCalendarDate);
        spanDays_[offset / 64] |= std::uint64_t{1} << (offset % 64);
    }
    dates_.push_back(date);
    names_.push_back(std::move(name));
}

}  // namespace morivo
