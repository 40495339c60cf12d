#include "core/exchange/Export.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/RangeItemManager.h"
#include "core/document/URLExtractor.h"
#include "lib/QuoteText.h"
#include "lib/TextLines.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

// What one day contributes, and how many leading entries (a holiday name)
// do not by themselves make the day worth writing.
struct TDayEntries {
    std::vector<std::string> Entries;
    std::size_t NonContentCount = 0;  // 0 or 1
};

bool Has(TExportFlags flags, TExportFlags flag) {
    return (flags & flag) != 0;
}

// With the series part, the day names stand first; a lone holiday name does
// not count as content, but any other day name (a rokuyo label) does.
// Without it, only the holiday name is shown.
void CollectDayNames(TDocumentManager& manager, TExportFlags flags, TDate date, TDayEntries& day) {
    const std::string holidayName = manager.SeriesManager().GetHolidayName(date);
    if (Has(flags, ExportFlag::RangeSeriesTodo)) {
        std::string dayNames = manager.GetDayNamesText(date);
        if (dayNames.empty()) return;
        day.NonContentCount = dayNames == holidayName ? 1 : 0;
        day.Entries.push_back(std::move(dayNames));
    } else if (!holidayName.empty()) {
        day.Entries.push_back(holidayName);
        day.NonContentCount = 1;
    }
}

void CollectRangeItems(const TDocumentManager& manager, bool withReferences, TDate date,
                       std::vector<std::string>& entries) {
    for (const TRangeItem* item : manager.GetRangeItems(date)) {
        if (withReferences || manager.IsMainFileName(item->OwnerFileName)) entries.push_back(item->GetDisplayText());
    }
}

void CollectPlans(TDocumentManager& manager, bool withReferences, TDate date, std::vector<std::string>& entries) {
    TSeriesLabelList plans;
    manager.GetPlanItems(plans, date);
    if (!withReferences) manager.KeepMainSeriesItems(plans);
    for (TSeriesLabel& plan : plans) entries.push_back(std::move(plan.Label));
}

void CollectTodoLines(const TDocumentManager& manager, bool withReferences, TDate date,
                      std::vector<std::string>& entries) {
    std::vector<std::string> todoLines;
    manager.AppendTodoLines(manager.MainDocument(), date, todoLines);
    if (withReferences) {
        for (const TCalendarDocument* document : manager.ActiveCalendarDocuments()) {
            manager.AppendTodoLines(*document, date, todoLines);
        }
    }
    const bool hideDates = manager.Configuration().HideDaystringTodoOnCalendar;
    for (std::string& line : todoLines) entries.push_back(hideDates ? GetURLExtractor().RemoveDates(line) : line);
}

void AppendMemoLines(std::string_view text, std::vector<std::string>& entries) {
    std::vector<std::string> memoLines = SplitLines(text);
    std::move(memoLines.begin(), memoLines.end(), std::back_inserter(entries));
}

void CollectMemos(TDocumentManager& manager, bool withReferences, TDate date, std::vector<std::string>& entries) {
    // The main memo's text without making the memo: a walk through every day
    // keeps none.
    AppendMemoLines(manager.MainDocument().GetMemoText(date), entries);
    if (!withReferences) return;
    for (int i = 0; i < manager.ActiveReferenceCount(); ++i) {
        if (const TCalendarItem* item = manager.GetActiveReference(i).GetCalendarItem(date))
            AppendMemoLines(item->GetText(), entries);
    }
}

TDayEntries CollectDay(TDocumentManager& manager, TExportFlags flags, TDate date) {
    const bool withReferences = Has(flags, ExportFlag::References);
    TDayEntries day;
    CollectDayNames(manager, flags, date, day);
    if (Has(flags, ExportFlag::RangeSeriesTodo)) {
        CollectRangeItems(manager, withReferences, date, day.Entries);
        CollectPlans(manager, withReferences, date, day.Entries);
        CollectTodoLines(manager, withReferences, date, day.Entries);
    }
    CollectMemos(manager, withReferences, date, day.Entries);
    return day;
}

std::string DateText(TDate date, std::string_view dayFormat, TExportFlags flags) {
    std::string text = FormatDate(date, dayFormat);
    if (Has(flags, ExportFlag::Weekday)) {
        text += " (";
        text += JapaneseWeekdayName(date.Weekday());
        text += ')';
    }
    return text;
}

// A day block of the text form, after a blank line when lines came before.
void WriteTextBlock(const TExportLineWriter& write, bool linesBefore, const std::string& dateText,
                    const std::vector<std::string>& entries) {
    if (linesBefore) write({});
    write(dateText);
    for (const std::string& entry : entries) write(entry);
}

// An entry holding the separator goes between single quotes (inner single
// quotes doubled); any other entry is written as it is.
std::string Field(const std::string& entry, char separator) {
    return entry.find(separator) == std::string::npos ? entry : QuoteText(entry);
}

void WriteRows(const TExportLineWriter& write, const std::string& dateText, std::vector<std::string>& entries,
               char separator, bool dateOnFirstRow) {
    if (entries.empty()) entries.emplace_back();  // a day written for its date alone
    std::string row;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool withDate = !dateOnFirstRow || i == 0;
        row.assign(withDate ? dateText : std::string()).append(1, separator).append(Field(entries[i], separator));
        write(row);
    }
}

char SeparatorOf(TExportFormat format) {
    return format == TExportFormat::Tab ? '\t' : ',';
}

int ExportDays(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format,
               const TExportLineWriter& write, bool linesBefore, TExportFlags flags, TDate from, TDate to) {
    if (format == TExportFormat::ICalendar) throw std::invalid_argument("Export writes lines, not iCalendar");
    if (from > to) std::swap(from, to);
    // Data exists only inside the span: the range is cut to it (nothing is
    // left of a range wholly outside), which also bounds the loop.
    from = std::max(from, MinCalendarDate);
    to = std::min(to, MaxCalendarDate);

    int daysWritten = 0;  // 0..kCalendarDayCount
    for (TDate date = from; date <= to; ++date) {
        ForgetDaysLongBehind(manager, date);
        TDayEntries day = CollectDay(manager, flags, date);
        if (day.Entries.size() <= day.NonContentCount && !Has(flags, ExportFlag::EmptyDays)) continue;
        const std::string dateText = DateText(date, dayFormat, flags);
        if (format == TExportFormat::Text) {
            WriteTextBlock(write, linesBefore || daysWritten > 0, dateText, day.Entries);
        } else {
            WriteRows(write, dateText, day.Entries, SeparatorOf(format), Has(flags, ExportFlag::DateOnFirstRow));
        }
        ++daysWritten;
    }
    return daysWritten;
}

}  // namespace

int Export(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format, const TExportLineWriter& write,
           TExportFlags flags, TDate from, TDate to) {
    return ExportDays(manager, dayFormat, format, write, false, flags, from, to);
}

int Export(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format,
           std::vector<std::string>& lines, TExportFlags flags, TDate from, TDate to) {
    const bool linesBefore = !lines.empty();
    return ExportDays(
        manager, dayFormat, format, [&lines](std::string_view line) { lines.emplace_back(line); }, linesBefore, flags,
        from, to);
}

void ForgetDaysLongBehind(TDocumentManager& manager, TDate date) {
    // A year and a month back; checked once a block of days.
    static constexpr int kRememberedDays = 400;
    static constexpr int kCheckEvery = 32;
    if (date.Serial() % kCheckEvery == 0) manager.SeriesManager().ForgetDaysBefore(date - kRememberedDays);
}

}  // namespace morivo
