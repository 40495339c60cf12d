// Writes the data of the batch export benchmark into a folder:
//   bench.cal  a memo on each of the 43,830 days of 1980..2099, 2,000 range
//              items and the 100 series items below
//   rules.cal  the 100 series items alone
//   rules.rem  the same 100 rules for remind(1)
// The rules are those both programs can say: a day of every month, a day of
// a year, a weekday, the first weekday on or after a day, the last weekday
// on or before a day, the n-th and the last weekday of a month, the last day
// of a month, every n days and every other week.  Their labels are R000 ..
// R099, so that the dates both programs give can be compared.
//
// Built by bench/batch_export_bench.sh against the project's libraries.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/document/CalendarDocument.h"
#include "series/DayConditionNode.h"

namespace morivo {
namespace {

constexpr int kRuleCount = 100;
constexpr int kRangeItemCount = 2000;
// Every-n-days and every-other-week rules count from here in both programs
// (remind knows no earlier day).
constexpr TDate kRhythmBase = TDate::FromYmd(1990, 1, 1);  // a Monday

const char* const kRemindWeekdays[8] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kRemindMonths[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string RemindDate(TDate date) {
    return std::to_string(date.Day()) + " " + kRemindMonths[date.Month()] + " " + std::to_string(date.Year());
}

struct TRule {
    std::unique_ptr<TDayConditionNode> Node = std::make_unique<TDayConditionNode>();
    std::string Remind;  // the trigger of the REM line
};

// Rule i; the kinds take turns, their numbers vary with i.
TRule RuleOf(int i) {
    TRule rule;
    TDayConditionNode& node = *rule.Node;
    const int weekday = i % 7 + 1;                     // 1 = Sunday .. 7 = Saturday
    const int monthDay = i % 28 + 1;                   // 1..28, in every month
    const unsigned month = static_cast<unsigned>(i % 12 + 1);
    switch (i % 10) {
        case 0:  // a day of every month
            node.SetDayText(std::to_string(monthDay));
            rule.Remind = std::to_string(monthDay);
            break;
        case 1:  // a day of one month
            node.SetMonthText(std::to_string(month));
            node.SetDayText(std::to_string(monthDay));
            rule.Remind = std::to_string(monthDay) + " " + kRemindMonths[month];
            break;
        case 2:  // every week
            node.SetWeekday(weekday, true);
            rule.Remind = kRemindWeekdays[weekday];
            break;
        case 3: {  // the first weekday on or after a day (within the month)
            const int day = i % 22 + 1;
            node.SetDayText(std::to_string(day));
            node.SetWeekday(weekday, true);
            node.SetHolidayHandling(3);
            rule.Remind = std::string(kRemindWeekdays[weekday]) + " " + std::to_string(day);
            break;
        }
        case 4: {  // the last weekday on or before a day: the first one on or after six days before
            const int day = i % 22 + 7;
            node.SetDayText(std::to_string(day));
            node.SetWeekday(weekday, true);
            node.SetHolidayHandling(7);
            rule.Remind = std::string(kRemindWeekdays[weekday]) + " " + std::to_string(day - 6);
            break;
        }
        case 5: {  // the n-th weekday of the month
            const int week = i % 4 + 1;
            node.SetKind(static_cast<int>(TDayConditionKind::WeekOfMonth));
            node.SetWeekText(std::to_string(week));
            node.SetWeekday(weekday, true);
            rule.Remind = std::string(kRemindWeekdays[weekday]) + " " + std::to_string(7 * (week - 1) + 1);
            break;
        }
        case 6:  // the last weekday of the month: a week before the first of the next
            node.SetKind(static_cast<int>(TDayConditionKind::WeekOfMonth));
            node.SetWeekText("z");
            node.SetWeekday(weekday, true);
            rule.Remind = std::string(kRemindWeekdays[weekday]) + " 1 --7";
            break;
        case 7:  // the last day of one month: the day before the first of the next
            node.SetMonthText(std::to_string(month));
            node.SetDayText("z");
            rule.Remind = std::string("1 ") + kRemindMonths[month % 12 + 1] + " --1";
            break;
        case 8: {  // every n days
            const int period = i % 17 + 2;
            node.SetKind(static_cast<int>(TDayConditionKind::DayCount));
            node.SetDayCountStyle(1);
            node.SetDayCount(period);
            node.SetDayCountBaseDate(kRhythmBase);
            rule.Remind = RemindDate(kRhythmBase) + " *" + std::to_string(period);
            break;
        }
        default: {  // every other week, from the week of the base day
            node.SetKind(static_cast<int>(TDayConditionKind::Biweekly));
            node.SetBiweekBaseDate(kRhythmBase);
            node.SetWeekday(weekday, true);
            const int daysAfterBase = (weekday - kRhythmBase.DayOfWeek() + 7) % 7;  // 0..6
            rule.Remind = RemindDate(kRhythmBase + daysAfterBase) + " *14";
            break;
        }
    }
    return rule;
}

std::string LabelOf(int i) {
    char label[8];
    std::snprintf(label, sizeof label, "R%03d", i);
    return label;
}

// Adds the rules to the document and writes them as remind lines.
void AddRules(TCalendarDocument& document, std::ostream* remind) {
    for (int i = 0; i < kRuleCount; ++i) {
        TRule rule = RuleOf(i);
        TSeriesItem* item = document.SeriesItems().AddNew();
        item->SetName(LabelOf(i));
        if (item->AddCondition(std::move(rule.Node))) throw std::logic_error("condition refused");
        if (remind) *remind << "REM " << rule.Remind << " MSG " << LabelOf(i) << "\n";
    }
}

void AddMemos(TCalendarDocument& document) {
    for (TDate date = MinCalendarDate; date <= MaxCalendarDate; ++date) {
        document.SetMemoText(date, "メモ " + DateToText(date) + "\r\n打ち合わせ, 10:00");
    }
}

// Items of 1 to 30 days spread evenly over the span.
void AddRangeItems(TCalendarDocument& document) {
    const int step = kCalendarDayCount / kRangeItemCount;  // 21 days
    for (int i = 0; i < kRangeItemCount; ++i) {
        TRangeItemValues values;
        values.Title = "期間 " + std::to_string(i);
        values.StartDate = MinCalendarDate + i * step;
        values.EndDate = std::min(values.StartDate + i % 30, MaxCalendarDate);
        document.AddRangeItem(values);
    }
}

void Save(TCalendarDocument& document, const std::string& path) {
    document.SaveToFile(path);
    document.ReleaseWriteLock();
}

}  // namespace
}  // namespace morivo

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        morivo::TCalendarDocument rules;
        std::ofstream remind(folder + "/rules.rem", std::ios::binary);
        morivo::AddRules(rules, &remind);
        morivo::Save(rules, folder + "/rules.cal");

        morivo::TCalendarDocument full;
        morivo::AddMemos(full);
        morivo::AddRangeItems(full);
        morivo::AddRules(full, nullptr);
        morivo::Save(full, folder + "/bench.cal");
        return remind ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
