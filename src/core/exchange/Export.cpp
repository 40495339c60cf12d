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

void AppendMemoLines(const TCalendarItem* item, std::vector<std::string>& entries) {
    if (item == nullptr) return;
    std::vector<std::string> memoLines = SplitLines(item->GetText());
    std::move(memoLines.begin(), memoLines.end(), std::back_inserter(entries));
}

void CollectMemos(const TDocumentManager& manager, bool withReferences, TDate date,
                  std::vector<std::string>& entries) {
    AppendMemoLines(manager.GetMainCalendarItem(date), entries);
    if (!withReferences) return;
    for (int i = 0; i < manager.ActiveReferenceCount(); ++i) {
        AppendMemoLines(manager.GetActiveReference(i).GetCalendarItem(date), entries);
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

void AppendTextBlock(std::vector<std::string>& lines, std::string dateText, std::vector<std::string>& entries) {
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(std::move(dateText));
    std::move(entries.begin(), entries.end(), std::back_inserter(lines));
}

// An entry holding the separator goes between single quotes (inner single
// quotes doubled); any other entry is written as it is.
std::string Field(const std::string& entry, char separator) {
    return entry.find(separator) == std::string::npos ? entry : QuoteText(entry);
}

void AppendRows(std::vector<std::string>& lines, const std::string& dateText, std::vector<std::string>& entries,
                char separator, bool dateOnFirstRow) {
    if (entries.empty()) entries.emplace_back();  // a day written for its date alone
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool withDate = !dateOnFirstRow || i == 0;
        lines.push_back((withDate ? dateText : std::string()) + separator + Field(entries[i], separator));
    }
}

char SeparatorOf(TExportFormat format) {
    return format == TExportFormat::Tab ? '\t' : ',';
}

}  // namespace

int Export(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format,
           std::vector<std::string>& lines, TExportFlags flags, TDate from, TDate to) {
    if (format == TExportFormat::ICalendar) throw std::invalid_argument("Export writes lines, not iCalendar");
    if (from > to) std::swap(from, to);
    // Data exists only inside the span: the range is cut to it (nothing is
    // left of a range wholly outside), which also bounds the loop.
    from = std::max(from, MinCalendarDate);
    to = std::min(to, MaxCalendarDate);

    int daysWritten = 0;  // 0..kCalendarDayCount
    for (TDate date = from; date <= to; ++date) {
        TDayEntries day = CollectDay(manager, flags, date);
        if (day.Entries.size() <= day.NonContentCount && !Has(flags, ExportFlag::EmptyDays)) continue;
        std::string dateText = DateText(date, dayFormat, flags);
        if (format == TExportFormat::Text) {
            AppendTextBlock(lines, std::move(dateText), day.Entries);
        } else {
            AppendRows(lines, dateText, day.Entries, SeparatorOf(format), Has(flags, ExportFlag::DateOnFirstRow));
        }
        ++daysWritten;
    }
    return daysWritten;
}

}  // namespace morivo
