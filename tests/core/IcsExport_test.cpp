// The iCalendar export: what each kind of entry becomes, what the flags
// choose, the UIDs, and the file read back by libical's own parser.

#include "core/exchange/IcsExport.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"

namespace morivo {
namespace {

using test::FileBytes;
using test::RangeValues;
using test::TTempFolder;
using test::WriteBytes;
using TLines = std::vector<std::string>;

// Dates in the cases read as year, month, day.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

constexpr std::time_t kStamp = 1'700'000'000;  // 2023-11-14T22:13:20Z
// The holidays file, from the build's test data folder, supplies the holiday events every export
// includes.
const std::string kHolidays = std::string(MORIVO_TEST_DATA_DIR) + "/manager_holidays.txt";

// Frees the parsed calendar with libical's own function. Components taken from it belong to the
// calendar and are not freed on their own.
struct TComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// A null parse result is recorded as a non-fatal failure and returned as it is.
TComponent Parse(const std::string& text) {
    TComponent calendar(icalparser_parse_string(text.c_str()));
    EXPECT_NE(calendar, nullptr);
    return calendar;
}

// A null time gives an empty string. Date values print as yyyymmdd, as in 20240101 in the expected
// lines.
std::string DateText(icaltimetype time) {
    return icaltime_is_null_time(time) ? std::string() : icaltime_as_ical_string(time);
}

// Only the first property of the kind is read; a missing one gives an empty string.
std::string PropertyText(icalcomponent* component, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    return property == nullptr ? std::string() : icalproperty_get_value_as_string(property);
}

// One line per component: kind, summary, dates, and the properties that
// tell the kinds of entries apart.
std::string Describe(icalcomponent* component) {
    const bool todo = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
    std::string line = std::string(todo ? "TODO " : "EVENT ") + icalcomponent_get_summary(component) + " | ";
    line += todo ? DateText(icalcomponent_get_due(component)) + " " + PropertyText(component, ICAL_STATUS_PROPERTY)
                 : DateText(icalcomponent_get_dtstart(component)) + "-" + DateText(icalcomponent_get_dtend(component));
    for (const icalproperty_kind kind : {ICAL_TRANSP_PROPERTY, ICAL_CATEGORIES_PROPERTY, ICAL_COLOR_PROPERTY}) {
        const std::string value = PropertyText(component, kind);
        if (!value.empty()) line += " " + value;
    }
    return line;
}

// The calendar's direct children of any kind, in document order; the expected lists depend on that
// order.
std::vector<icalcomponent*> Components(icalcomponent* calendar) {
    std::vector<icalcomponent*> components;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c != nullptr;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        components.push_back(c);
    }
    return components;
}

TLines DescribeAll(const std::string& text) {
    const TComponent calendar = Parse(text);
    TLines lines;
    for (icalcomponent* component : Components(calendar.get())) lines.push_back(Describe(component));
    return lines;
}

// One UID per component, in the same order as Components.
TLines Uids(const std::string& text) {
    const TComponent calendar = Parse(text);
    TLines uids;
    for (icalcomponent* component : Components(calendar.get())) uids.push_back(icalcomponent_get_uid(component));
    return uids;
}

// A series item on the listed days of every month.
void AddMonthlyItem(TCalendarDocument& document, const std::string& name, const std::string& days,
                    bool dayName = false, bool holiday = false) {
    // The wrapper sets the day-name and holiday flags after adding; both default to off.
    TSeriesItem& item = test::AddMonthlyItem(document, name, "", days);
    item.SetIsShownAsDayName(dayName);
    item.SetIsHoliday(holiday);
}

void AddTodo(TCalendarDocument& document, const std::string& name, bool done) {
    const std::int32_t index = document.TodoItems().Add(std::make_unique<TTodoItem>(name, Ymd(2024, 1, 1)));
    document.TodoItems().GetItem(index).Checked = done;
}

// The write lock is released right after saving, before the manager opens the same files in SetUp.
void Save(TCalendarDocument& document, const std::string& path) {
    document.SaveToFile(path);
    document.ReleaseWriteLock();
}

// main.cal, with ref.cal named in its reference list; the holidays file has
// 2024-01-01 元日 and 2024-02-12 振替休日.
class IcsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        TCalendarDocument main;
        // The memo opens with a line break, so its summary must come from its first line with
        // text.
        main.SetMemoText(Ymd(2024, 1, 10), "\r\n歯医者 18:30\r\n持ち物: 診察券, 保険証");
        // This period starts in December and crosses into the January range.
        main.AddRangeItem(RangeValues("研修", Ymd(2023, 12, 28), Ymd(2024, 1, 3), clRed));
        main.AddRangeItem(RangeValues("出張", Ymd(2024, 1, 20), Ymd(2024, 1, 20), static_cast<TColor>(0xFF000005)));
        main.AddRangeItem(RangeValues("来月の出張", Ymd(2024, 2, 1), Ymd(2024, 2, 2)));
        AddMonthlyItem(main, "ごみ", "5,25");
        AddMonthlyItem(main, "創立記念日", "15", true, true);
        AddMonthlyItem(main, "給料日", "25", true);
        // The dates in this name are out of order and one falls before the range, so the due date
        // has to be the earliest one inside the range.
        AddTodo(main, "書類 2023/12/30 と 1/12 と 1/11", false);
        AddTodo(main, "申し込み 1/20", true);
        AddTodo(main, "来月 2/5", false);
        Save(main, folder_.File("main.cal"));

        TCalendarDocument reference;
        reference.SetMemoText(Ymd(2024, 1, 10), "参照のメモ");
        reference.AddRangeItem(RangeValues("参照の期間", Ymd(2024, 1, 8), Ymd(2024, 1, 9)));
        AddMonthlyItem(reference, "参照の予定", "8");
        AddTodo(reference, "参照の項目 1/9", false);
        Save(reference, folder_.File("ref.cal"));
        // The references file names ref.cal, making it a reference of main.cal. On failure, the
        // load error is shown.
        WriteBytes(folder_.File("main.cal.references"), FileBytes({folder_.File("ref.cal")}));
        ASSERT_TRUE(manager_.OpenFile(folder_.File("main.cal"))) << manager_.MainDocument().LoadError();
    }

    // The export covers all of January 2024, and stamp becomes every component's DTSTAMP.
    std::string ExportJanuary(TExportFlags flags, std::time_t stamp = kStamp) {
        return ExportICalendar(manager_, flags, Ymd(2024, 1, 1), Ymd(2024, 1, 31), stamp);
    }

    TTempFolder folder_;
    // Built from the holidays file, so the 2024-01-01 holiday appears in every January export.
    TDocumentManager manager_{kHolidays};
};

TEST_F(IcsExportTest, EachKindOfEntryBecomesItsComponent) {
    // Lines follow January's days, with the December period placed on the 1st after the holiday.
    // Entries lying only in February are absent, as are the reference's entries, since References
    // is not set.
    const TLines expected = {
        "EVENT 元日 | 20240101-20240102 TRANSPARENT 祝日",
        // A range item that starts before the range, with its whole period;
        // DTEND is the day after its end.
        "EVENT 研修 | 20231228-20240104 red",
        "EVENT ごみ | 20240105-20240106",
        // The memo's first line with text; the whole memo is the description.
        "EVENT 歯医者 18:30 | 20240110-20240111",
        // Due on its earliest date in the range, not its first in the text.
        "TODO 書類 2023/12/30 と 1/12 と 1/11 | 20240111 NEEDS-ACTION",
        "EVENT 創立記念日 | 20240115-20240116 TRANSPARENT 休日",
        // A system colour has no CSS name: no COLOR.
        "EVENT 出張 | 20240120-20240121",
        "TODO 申し込み 1/20 | 20240120 COMPLETED",
        "EVENT 給料日 | 20240125-20240126 TRANSPARENT 日付名",
        "EVENT ごみ | 20240125-20240126",
    };
    const std::string text = ExportJanuary(ExportFlag::RangeSeriesTodo);
    EXPECT_EQ(DescribeAll(text), expected);

    const TComponent calendar = Parse(text);
    const auto components = Components(calendar.get());
    ASSERT_EQ(components.size(), expected.size());
    // components[3] is the memo event. Its description keeps the leading empty line, and CR LF
    // reads back as LF.
    EXPECT_STREQ(icalcomponent_get_description(components[3]), "\n歯医者 18:30\n持ち物: 診察券, 保険証");
    EXPECT_EQ(PropertyText(calendar.get(), ICAL_VERSION_PROPERTY), "2.0");
    // X-WR-CALNAME is checked on the raw text; its value is the main file's name without .cal.
    EXPECT_NE(text.find("\r\nX-WR-CALNAME:main\r\n"), std::string::npos);
    for (icalcomponent* component : components) {
        EXPECT_STREQ(icaltime_as_ical_string(icalcomponent_get_dtstamp(component)), "20231114T221320Z");
    }
}

// Summaries are compared as multisets, so order is ignored but counts matter: the 5th and 25th
// give two ごみ.
TEST_F(IcsExportTest, FlagsChooseTheEntries) {
    const struct {
        TExportFlags flags;
        std::multiset<std::string> summaries;
    } cases[] = {
        // Memos and holiday names only; the other flags change nothing here.
        {0, {"元日", "歯医者 18:30"}},
        {ExportFlag::EmptyDays | ExportFlag::DateOnFirstRow | ExportFlag::Weekday, {"元日", "歯医者 18:30"}},
        {ExportFlag::References, {"元日", "参照のメモ", "歯医者 18:30"}},
        {ExportFlag::RangeSeriesTodo,
         {"ごみ", "ごみ", "元日", "出張", "創立記念日", "歯医者 18:30", "申し込み 1/20", "研修", "給料日",
          "書類 2023/12/30 と 1/12 と 1/11"}},
        {ExportFlag::RangeSeriesTodo | ExportFlag::References,
         {"ごみ", "ごみ", "元日", "出張", "創立記念日", "参照のメモ", "参照の期間", "参照の項目 1/9", "参照の予定",
          "歯医者 18:30", "申し込み 1/20", "研修", "給料日", "書類 2023/12/30 と 1/12 と 1/11"}},
    };
    for (const auto& c : cases) {
        const TComponent calendar = Parse(ExportJanuary(c.flags));
        std::multiset<std::string> summaries;
        for (icalcomponent* component : Components(calendar.get())) {
            summaries.insert(icalcomponent_get_summary(component));
        }
        // The flags are printed as a number to tell the failing case apart.
        EXPECT_EQ(summaries, c.summaries) << "flags " << int{c.flags};
    }
}

TEST_F(IcsExportTest, TodoSettingsOfTheCalendarApply) {
    TCalendarConfiguration settings(folder_.File("morivo.ini"));
    settings.HideCompletedTodoOnCalendar = true;
    settings.HideDaystringTodoOnCalendar = true;
    manager_.SetConfiguration(&settings);
    TLines todos;
    for (const std::string& line : DescribeAll(ExportJanuary(ExportFlag::RangeSeriesTodo))) {
        if (line.starts_with("TODO")) todos.push_back(line);
    }
    EXPECT_EQ(todos, TLines{"TODO 書類  と  と | 20240111 NEEDS-ACTION"});
}

// UIDs must be distinct and must not change when only the stamp changes.
TEST_F(IcsExportTest, UidsAreUniqueAndDoNotDependOnTheRunOrTheRange) {
    const TExportFlags all = ExportFlag::RangeSeriesTodo | ExportFlag::References;
    const TLines uids = Uids(ExportJanuary(all));
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    EXPECT_EQ(Uids(ExportJanuary(all, kStamp + 86400)), uids);

    // The same entries exported over other ranges keep their UIDs, the
    // todo entry due on another day included.
    const TLines later = Uids(ExportICalendar(manager_, all, Ymd(2024, 1, 31), Ymd(2024, 1, 12), kStamp));
    const TLines wider = Uids(ExportICalendar(manager_, all, Ymd(2023, 12, 1), Ymd(2024, 2, 29), kStamp));
    // Containment both ways: each UID of the narrower export is among January's, and each January
    // UID is in the wider export.
    for (const std::string& uid : later) EXPECT_NE(std::find(uids.begin(), uids.end(), uid), uids.end()) << uid;
    for (const std::string& uid : uids) EXPECT_NE(std::find(wider.begin(), wider.end(), uid), wider.end()) << uid;
}

// A second range item equal to 研修 is added through the manager. Both must get different UIDs
// starting with the start date and "-range-", so the UID carries more than the item's content.
TEST_F(IcsExportTest, EqualRangeItemsGetTheirOwnUids) {
    manager_.NewRangeItem(RangeValues("研修", Ymd(2023, 12, 28), Ymd(2024, 1, 3), clRed));
    const TLines uids = Uids(ExportJanuary(ExportFlag::RangeSeriesTodo));
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    EXPECT_EQ(std::count_if(uids.begin(), uids.end(), [](const std::string& uid) {
                  return uid.starts_with("20231228-range-");
              }),
              2);
}

// The standard allows no control character but the tab in a text value:
// they are left out, and the text after them stays (after a NUL too).
TEST_F(IcsExportTest, ControlCharactersAreLeftOutOfTextValues) {
    using namespace std::string_literals;
    // The memo holds a NUL, other C0 controls, ESC, DEL, a tab and CR LF. The s suffix keeps the
    // NUL and everything after it in the string.
    const std::string memo = "nul:\0after\x01 \x1b[1mbold\x7f\tend\r\n\x02二行目"s;
    manager_.MainDocument().SetMemoText(Ymd(2024, 1, 16), memo);
    manager_.NewRangeItem(RangeValues("期\x1b間\x1f", Ymd(2024, 1, 17), Ymd(2024, 1, 17)));
    AddTodo(manager_.MainDocument(), "電話\x07 1/18", false);
    const std::string text = ExportJanuary(ExportFlag::RangeSeriesTodo);

    // Scans the raw bytes. A CR or LF passes only as part of a CR LF pair; any other byte must be
    // a tab, or at least 0x20 and not DEL. UTF-8 bytes are at or above 0x80, so they pass.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                             (c == '\n' && i > 0 && text[i - 1] == '\r');
        EXPECT_TRUE(lineEnd || c == '\t' || (c >= 0x20 && c != 0x7F)) << "byte " << int{c} << " at " << i;
    }
    const TComponent calendar = Parse(text);
    std::vector<std::string> summaries;
    for (icalcomponent* component : Components(calendar.get())) {
        summaries.push_back(icalcomponent_get_summary(component));
        // Only the control bytes themselves go, so the "[1m" after ESC stays. The memo's first
        // line thus becomes "nul:after [1mbold\tend".
        if (summaries.back() == "nul:after [1mbold\tend") {
            EXPECT_STREQ(icalcomponent_get_description(component), "nul:after [1mbold\tend\n二行目");
        }
    }
    for (const std::string summary : {"nul:after [1mbold\tend", "期間", "電話 1/18"}) {
        EXPECT_NE(std::find(summaries.begin(), summaries.end(), summary), summaries.end()) << summary;
    }
}

TEST_F(IcsExportTest, ARangeWithNothingIsAnEmptyCalendar) {
    // Nothing falls in these two days of 1990, yet the output must still be a calendar that parses
    // without errors.
    const std::string text = ExportICalendar(manager_, ExportFlag::RangeSeriesTodo | ExportFlag::References,
                                             Ymd(1990, 6, 1), Ymd(1990, 6, 2), kStamp);
    const TComponent calendar = Parse(text);
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_TRUE(Components(calendar.get()).empty());
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
}

// The shipped sample over its two years, read back by libical's parser:
// no error, and written again it gives the same text.
TEST(IcsExportSample, RoundTripsThroughLibicalWithoutErrors) {
    // The shipped sample with the shipped holidays, exported over two years with every flag.
    TDocumentManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    ASSERT_TRUE(manager.OpenFile(MORIVO_SHIPPED_DATA_DIR "/sample.cal"));
    const std::string text = ExportICalendar(manager, ExportFlag::RangeSeriesTodo | ExportFlag::References,
                                             Ymd(2026, 1, 1), Ymd(2027, 12, 31), kStamp);
    const TComponent calendar = Parse(text);
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1);  // the properties each component needs are there
    EXPECT_GT(Components(calendar.get()).size(), 500u);
    // The returned string is malloc'd and owned by the caller, so std::free releases it. Equality
    // means the export is exactly what libical itself would write, line folding and property order
    // included.
    const std::unique_ptr<char, decltype(&std::free)> again(icalcomponent_as_ical_string_r(calendar.get()), &std::free);
    EXPECT_EQ(again.get(), text);
}

}  // namespace
}  // namespace morivo
