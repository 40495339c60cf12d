#include "core/exchange/IcsExport.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/document/CalendarItem.h"
#include "core/references/DocumentManager.h"
#include "core/document/RangeItem.h"
#include "core/references/RangeItemManager.h"
#include "core/references/Rokuyo.h"
#include "core/document/TodoItem.h"
#include "core/document/URLExtractor.h"
#include "lib/CssColorName.h"
#include "lib/TextLines.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

constexpr std::string_view kProductId = "-//Morivo//Morivo//JA";
constexpr std::string_view kUntitledCalendarName = "Morivo";
constexpr std::string_view kUidDomain = "@morivo";
constexpr std::string_view kCalendarEnd = "END:VCALENDAR\r\n";

// The categories of day names, as the grid tells them apart.
constexpr std::string_view kPublicHolidayCategory = "祝日";
constexpr std::string_view kUserHolidayCategory = "休日";
constexpr std::string_view kRokuyoCategory = "六曜";
constexpr std::string_view kDayNameCategory = "日付名";
// Where public holidays and rokuyo labels come from, for their UIDs.
constexpr std::string_view kHolidaysSource = "holidays";
constexpr std::string_view kRokuyoSource = "rokuyo";

struct TComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

struct TCFree {
    void operator()(char* text) const { std::free(text); }
};

bool Has(TExportFlags flags, TExportFlags flag) {
    return (flags & flag) != 0;
}

icaltimetype DateValue(TDate date) {
    icaltimetype value = icaltime_null_date();
    value.year = date.Year();
    value.month = static_cast<int>(date.Month());
    value.day = static_cast<int>(date.Day());
    return value;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A text value may hold no control character but the tab: the others
// (a NUL among them, which would end the text early) are left out.
std::string TextValue(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t') value += c;
    }
    return value;
}

std::string CalendarNameOf(const std::string& path) {
    const std::string stem = TextValue(std::filesystem::path(path).stem().string());
    return stem.empty() ? std::string(kUntitledCalendarName) : stem;
}

// 64-bit FNV-1a, fed part by part: small, stable across builds and
// machines, which is all a UID needs (uniqueness within one calendar is
// checked separately).
class TFnv1a {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AppendHex(std::string& text, std::uint64_t value) {
    char digits[16];
    for (int i = 15; i >= 0; --i) {  // the lowest digit last
        digits[i] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    text.append(digits, sizeof digits);
}

// UIDs made from what an entry is: its kind, its day (none for a todo
// entry, whose due day depends on the range exported), the file it comes
// from and what tells it from its neighbours.  Entries that look the same
// in every respect (two equal memos cannot exist, two equal range items can)
// are numbered in export order, which is stable for an unchanged file.
class TUidMaker {
public:
    std::string Make(std::string_view kind, std::optional<TDate> date, std::string_view source,
                     std::string_view identity) {
        TFnv1a hash;
        hash.Add(kind);
        hash.Add("\x1f");
        hash.Add(source);
        hash.Add("\x1f");
        hash.Add(identity);
        std::string base;
        if (date) base = FormatDate(*date, "yyyymmdd") + '-';
        base += kind;
        base += '-';
        AppendHex(base, hash.Value());
        std::string uid = base + std::string(kUidDomain);
        for (int number = 2; !issued_.insert(uid).second; ++number) {
            uid = base + '-' + std::to_string(number) + std::string(kUidDomain);
        }
        return uid;
    }

private:
    std::unordered_set<std::string> issued_;
};

// A todo entry and the file it belongs to, due on one day of the range.
struct TDueTodo {
    const TTodoItem* Item;
    std::string Source;
};

class TICalendarWriter {
public:
    TICalendarWriter(TDocumentManager& manager, TExportFlags flags, std::time_t stamp,
                     const TICalendarPieceWriter& put)
        : put_(put),
          manager_(manager),
          withReferences_(Has(flags, ExportFlag::References)),
          withItems_(Has(flags, ExportFlag::RangeSeriesTodo)),
          stamp_(icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone())),
          mainSource_(FileNameOf(manager.MainDocument().GetFileName())) {}

    void Write(TDate from, TDate to) {
        if (withItems_) {
            MapSeriesSources();
            CollectDueTodos(from, to);
        }
        put_(CalendarHead());
        for (TDate date = from; date <= to; ++date) {
            ForgetDaysLongBehind(manager_, date);
            WriteDay(date);
        }
        put_(kCalendarEnd);
    }

private:
    // The calendar's own lines before the components.  The components are
    // serialised one by one as they are made, so that a whole-span export
    // never holds a quarter of a million components in memory.
    std::string CalendarHead() const {
        TComponent calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(std::string(kProductId).c_str()));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        icalproperty* name = icalproperty_new_x(CalendarNameOf(manager_.MainDocument().GetFileName()).c_str());
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(calendar.get(), name);
        std::string head = Serialise(calendar.get());
        if (!head.ends_with(kCalendarEnd)) throw std::runtime_error("libical wrote an unexpected calendar end");
        head.resize(head.size() - kCalendarEnd.size());
        return head;
    }

    static std::string Serialise(icalcomponent* component) {
        const std::unique_ptr<char, TCFree> text(icalcomponent_as_ical_string_r(component));
        if (!text) throw std::runtime_error("libical could not write a component");
        return text.get();
    }

    void WriteDay(TDate date) {
        WriteDayNames(date);
        if (withItems_) {
            WriteRangeItems(date);
            WritePlans(date);
            WriteDueTodos(date);
        }
        WriteMemos(date);
    }

    // ---- components ----

    TComponent NewComponent(icalcomponent_kind kind, const std::string& uid, std::string_view summary) const {
        TComponent component(icalcomponent_new(kind));
        icalcomponent_add_property(component.get(), icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(component.get(), icalproperty_new_dtstamp(stamp_));
        icalcomponent_add_property(component.get(), icalproperty_new_summary(TextValue(summary).c_str()));
        return component;
    }

    // An all-day event from `first` to `last`; DTEND is exclusive, the day
    // after the last.
    TComponent NewEvent(const std::string& uid, std::string_view summary, TDate first, TDate last) const {
        TComponent event = NewComponent(ICAL_VEVENT_COMPONENT, uid, summary);
        icalcomponent_add_property(event.get(), icalproperty_new_dtstart(DateValue(first)));
        icalcomponent_add_property(event.get(), icalproperty_new_dtend(DateValue(last + 1)));
        return event;
    }

    void Append(const TComponent& component) { put_(Serialise(component.get())); }

    // ---- day names ----

    // With the series part every day name (holidays, series items shown as
    // day names, rokuyo labels), as the other export forms list them;
    // without it only the public holiday.
    void WriteDayNames(TDate date) {
        if (!withItems_) {
            const std::string holiday = manager_.SeriesManager().GetHolidayName(date);
            if (!holiday.empty()) AppendDayName(date, holiday, kPublicHolidayCategory, kHolidaysSource);
            return;
        }
        TSeriesLabelList names;
        manager_.GetDayNameItems(names, date);
        for (const TSeriesLabel& name : names) {
            AppendDayName(date, name.Label, CategoryOf(name.Item), SourceOf(name.Item));
        }
    }

    void AppendDayName(TDate date, const std::string& label, std::string_view category, std::string_view source) {
        TComponent event = NewEvent(uids_.Make("dayname", date, source, label), label, date, date);
        icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_property(event.get(), icalproperty_new_categories(std::string(category).c_str()));
        Append(event);
    }

    std::string_view CategoryOf(const TSeriesItem* item) const {
        if (manager_.SeriesManager().IsPublicHolidays(item)) return kPublicHolidayCategory;
        if (dynamic_cast<const TRokuyoSeriesItem*>(item) != nullptr) return kRokuyoCategory;
        return item->IsHoliday() ? kUserHolidayCategory : kDayNameCategory;
    }

    // ---- series items ----

    void MapSeriesSources() {
        MapSeriesSources(manager_.MainDocument());
        for (const TCalendarDocument* document : manager_.ActiveCalendarDocuments()) MapSeriesSources(*document);
    }

    void MapSeriesSources(const TCalendarDocument& document) {
        const std::string source = FileNameOf(document.GetFileName());
        const TSeriesItemList& items = document.SeriesItems();
        for (int i = 0; i < items.Count(); ++i) seriesSources_.emplace(items.GetItem(i), source);
    }

    std::string_view SourceOf(const TSeriesItem* item) const {
        if (manager_.SeriesManager().IsPublicHolidays(item)) return kHolidaysSource;
        const auto found = seriesSources_.find(item);
        return found != seriesSources_.end() ? std::string_view(found->second) : kRokuyoSource;
    }

    void WritePlans(TDate date) {
        TSeriesLabelList plans;
        manager_.GetPlanItems(plans, date);
        if (!withReferences_) manager_.KeepMainSeriesItems(plans);
        for (const TSeriesLabel& plan : plans) {
            // The item's name, not its label: a "%d" count changes every day.
            const std::string uid = uids_.Make("series", date, SourceOf(plan.Item), plan.Item->Name());
            Append(NewEvent(uid, plan.Label, date, date));
        }
    }

    // ---- range items ----

    // Each item once, on the first day of the range it covers, with its
    // whole period.
    void WriteRangeItems(TDate date) {
        for (const TRangeItem* item : manager_.GetRangeItems(date)) {
            if (!withReferences_ && !manager_.IsMainFileName(item->OwnerFileName)) continue;
            if (!writtenRangeItems_.insert(item).second) continue;
            const std::string identity = item->Title + '\x1f' + DateToText(item->EndDate);
            const std::string uid = uids_.Make("range", item->StartDate, FileNameOf(item->OwnerFileName), identity);
            TComponent event = NewEvent(uid, item->Title, item->StartDate, item->EndDate);
            if (const auto color = NearestCssColorName(item->LineColor)) {
                icalcomponent_add_property(event.get(), icalproperty_new_color(std::string(*color).c_str()));
            }
            Append(event);
        }
    }

    // ---- todo entries ----

    // The entries the calendar would show on some day of the range, each
    // due on the earliest such day.
    void CollectDueTodos(TDate from, TDate to) {
        CollectDueTodos(manager_.MainDocument(), from, to);
        if (!withReferences_) return;
        for (const TCalendarDocument* document : manager_.ActiveCalendarDocuments()) {
            CollectDueTodos(*document, from, to);
        }
    }

    void CollectDueTodos(const TCalendarDocument& document, TDate from, TDate to) {
        const bool hideChecked = manager_.Configuration().HideCompletedTodoOnCalendar;
        const std::string source = FileNameOf(document.GetFileName());
        for (const auto& item : document.TodoItems()) {
            if (hideChecked && item->Checked) continue;
            std::optional<TDate> due;
            for (const TDate date : item->Dates()) {
                if (date >= from && date <= to && (!due || date < *due)) due = date;
            }
            if (due) dueTodos_[*due].push_back({item.get(), source});
        }
    }

    void WriteDueTodos(TDate date) {
        const auto found = dueTodos_.find(date);
        if (found == dueTodos_.end()) return;
        const bool hideDates = manager_.Configuration().HideDaystringTodoOnCalendar;
        for (const TDueTodo& todo : found->second) {
            const std::string& name = todo.Item->GetName();
            TComponent entry = NewComponent(ICAL_VTODO_COMPONENT, uids_.Make("todo", std::nullopt, todo.Source, name),
                                            hideDates ? GetURLExtractor().RemoveDates(name) : name);
            icalcomponent_add_property(entry.get(), icalproperty_new_due(DateValue(date)));
            icalcomponent_add_property(
                entry.get(), icalproperty_new_status(todo.Item->Checked ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
            Append(entry);
        }
    }

    // ---- memos ----

    void WriteMemos(TDate date) {
        WriteMemo(manager_.GetMainCalendarItem(date), mainSource_);
        if (!withReferences_) return;
        for (int i = 0; i < manager_.ActiveReferenceCount(); ++i) {
            const TDocumentReference& reference = manager_.GetActiveReference(i);
            WriteMemo(reference.GetCalendarItem(date), FileNameOf(reference.GetFileName()));
        }
    }

    // SUMMARY is the first line with text (a memo may start with an empty
    // line); DESCRIPTION the whole memo.
    void WriteMemo(const TCalendarItem* memo, const std::string& source) {
        if (memo == nullptr || memo->GetText().empty()) return;
        std::vector<std::string> lines = SplitLines(memo->GetText());
        for (std::string& line : lines) line = TextValue(line);
        const auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find_first_not_of(" \t") != std::string::npos;
        });
        if (summary == lines.end()) return;
        std::string description = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) description += '\n' + lines[i];
        const TDate date = memo->GetDate();
        TComponent event = NewEvent(uids_.Make("memo", date, source, {}), *summary, date, date);
        icalcomponent_add_property(event.get(), icalproperty_new_description(description.c_str()));
        Append(event);
    }

    const TICalendarPieceWriter& put_;
    TDocumentManager& manager_;
    const bool withReferences_;
    const bool withItems_;
    const icaltimetype stamp_;
    const std::string mainSource_;
    TUidMaker uids_;
    std::unordered_map<const TSeriesItem*, std::string> seriesSources_;
    std::unordered_set<const TRangeItem*> writtenRangeItems_;
    std::map<TDate, std::vector<TDueTodo>> dueTodos_;
};

}  // namespace

std::string ExportICalendar(TDocumentManager& manager, TExportFlags flags, TDate from, TDate to, std::time_t stamp) {
    std::string text;
    ExportICalendar(manager, flags, from, to, [&text](std::string_view piece) { text += piece; }, stamp);
    return text;
}

void ExportICalendar(TDocumentManager& manager, TExportFlags flags, TDate from, TDate to,
                     const TICalendarPieceWriter& put, std::time_t stamp) {
    if (from > to) std::swap(from, to);
    from = std::max(from, MinCalendarDate);
    to = std::min(to, MaxCalendarDate);
    TICalendarWriter(manager, flags, stamp, put).Write(from, to);
}

}  // namespace morivo
