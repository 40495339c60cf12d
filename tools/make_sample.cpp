// Writes the sample calendar shipped as data/sample.cal: a year of a
// working household's schedule around 2026-2027 that shows what the program
// does (memos with links and dates, range items in several styles, series
// items for the common rules, countdowns, todo entries, painted days and a
// free memo).  The file is written by the program's own SaveToFile, so it
// is exactly the data file format.
//
//   make_sample data/sample.cal

#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/document/CalendarDocument.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"

namespace morivo {
namespace {

// Thin wrapper so the tables below can write a date as three plain numbers; every date in this
// file is made through it.
TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Weekday numbers of the day conditions, 1 = Sunday .. 7 = Saturday.
constexpr int kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kThursday = 5, kFriday = 6, kSaturday = 7;

// Holiday handling values of the condition dialog's lists.
constexpr std::int32_t kDayPlain = 0;                   // 指定日かつ指定曜日
constexpr std::int32_t kDayLastWorkingDayBefore = 9;    // 指定日以前の最後の指定曜日（祝日なら前の指定曜日）
// kWeekSkipHolidays and kCountWeekdaysButHolidays share the value 1 because each is a position in
// a different dialog list (week-of-month and reference conditions here), so a number only means
// something together with the condition kind it is set on.
constexpr std::int32_t kWeekSkipHolidays = 1;           // 指定曜日，祝日は除く
constexpr std::int32_t kCountWeekdaysButHolidays = 1;   // 指定曜日から祝日を除外した日を数える

// Colours as 0x00BBGGRR.
constexpr TColor kGreen = 0x00408000;
// In the 0x00BBGGRR layout 0x000080FF puts FF in the red byte and 80 in the green byte; clRed,
// clBlue and clBlack used below are not defined in this file.
constexpr TColor kOrange = 0x000080FF;
constexpr TColor kGray = 0x00808080;
constexpr TColor kPurple = 0x00C00080;

// Builds one condition node of the given kind with a flag set for each listed weekday; an empty
// list sets no flag, for nodes that select by month or day text instead. The caller owns the node
// until it is moved into a series item or a logical node.
std::unique_ptr<TDayConditionNode> DayCondition(TDayConditionKind kind, std::initializer_list<int> weekdays) {
    auto node = std::make_unique<TDayConditionNode>();
    node->SetKind(static_cast<std::int32_t>(kind));
    for (const int weekday : weekdays) node->SetWeekday(weekday, true);
    // The range the condition dialog offers, left switched off.
    node->SetRangeStart(Ymd(2026, 4, 1));
    node->SetRangeEnd(Ymd(2027, 3, 31));
    return node;
}

// Appends a new item to the document's series list and returns a reference to it, so callers
// configure the item in place rather than building and then adding it.
TSeriesItem& AddSeriesItem(TCalendarDocument& document, const char* name) {
    TSeriesItem& item = *document.SeriesItems().AddNew();
    item.SetName(name);
    return item;
}

// Memo bodies use \r\n line breaks, include an empty line, and mix web links, a file link and
// dates written as 5/8, 12/30 or 2026/10/19, so one sample covers several text forms.
void AddMemos(TCalendarDocument& document) {
    const struct {
        TDate date;
        const char* text;
    } memos[] = {
        {Ymd(2026, 4, 1), "新年度スタート\r\n配属先の説明会 13:00～\r\nhttps://intra.example.co.jp/orientation/"},
        {Ymd(2026, 4, 10), "歯医者 18:30（定期検診）\r\n次回の予約は 5/8 の予定"},
        {Ymd(2026, 4, 29), "実家へ帰省\r\n新幹線 東京 9:00 発 → 新大阪 11:27 着\r\n\r\nおみやげを忘れずに"},
        {Ymd(2026, 5, 8), "歯医者 18:30"},
        {Ymd(2026, 6, 15), "結婚記念日\r\nレストラン予約済み 19:00\r\nhttps://restaurant.example.jp/reserve?id=1234"},
        {Ymd(2026, 7, 3), "健康診断 9:00 受付\r\n前日 21 時以降は絶食"},
        {Ymd(2026, 8, 20), "父の誕生日\r\nプレゼントは 8/15 までに手配"},
        {Ymd(2026, 9, 12), "町内会の清掃 8:00～10:00\r\n軍手とごみ袋を持参"},
        {Ymd(2026, 10, 18), "子どもの運動会\r\n雨天の場合は 2026/10/19 に延期\r\nお弁当 2 人分"},
        {Ymd(2026, 11, 21), "高校の同窓会 18:00\r\n案内状: file:///home/taro/docs/reunion.pdf"},
        {Ymd(2026, 12, 24), "クリスマス\r\nケーキ受け取り 17:00（駅前のお店）"},
        {Ymd(2026, 12, 28), "仕事納め\r\n大掃除は 12/30"},
        {Ymd(2027, 1, 1), "元日\r\n初詣\r\n年賀状の返事は 1/7 までに"},
        {Ymd(2027, 2, 14), "バレンタインデー"},
        {Ymd(2027, 3, 15), "確定申告の期限\r\nhttps://www.example.go.jp/e-tax/"},
        {Ymd(2027, 3, 31), "年度末\r\n引き継ぎ資料は 4/1 の朝会で共有"},
    };
    // Every table date is distinct, so no SetMemoText call replaces an earlier memo.
    for (const auto& memo : memos) document.SetMemoText(memo.date, memo.text);
}

void AddRangeItems(TCalendarDocument& document) {
    // Pen style codes: 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot.
    document.AddRangeItem({"ゴールデンウィーク", Ymd(2026, 4, 29), Ymd(2026, 5, 6), kOrange, kOrange, true, 3, 0, 0,
                           kArrowBothEnds});
    document.AddRangeItem({"出張（大阪）", Ymd(2026, 6, 3), Ymd(2026, 6, 5), clRed, clRed, false, 2, 2, 0,
                           kArrowRightOnly});
    // Its two colours differ, and the skip mask ORs the holiday bit with the Sunday and Saturday
    // bits, so the weekdays-only bar leaves out weekends and holidays.
    document.AddRangeItem({"資格試験の勉強（平日のみ）", Ymd(2026, 7, 1), Ymd(2026, 7, 31), kGreen, clBlack, false, 1,
                           3, kSkipHolidayBit | SkipWeekdayBit(kSunday) | SkipWeekdayBit(kSaturday), kArrowNone});
    document.AddRangeItem({"夏休み", Ymd(2026, 8, 8), Ymd(2026, 8, 16), clBlue, clBlue, true, 4, 1, 0,
                           kArrowBothEnds});
    // Runs from 2026-12-29 to 2027-01-04, across the change of year.
    document.AddRangeItem({"年末年始休暇", Ymd(2026, 12, 29), Ymd(2027, 1, 4), kPurple, kPurple, true, 3, 0, 0,
                           kArrowBothEnds});
    // Spans the whole sample year, the same 2026-04-01 to 2027-03-31 span that DayCondition gives
    // every node.
    document.AddRangeItem({"新システム導入プロジェクト", Ymd(2026, 4, 1), Ymd(2027, 3, 31), kGray, kGray, false, 1, 4,
                           0, kArrowLeftOnly});
}

// Every Monday and Thursday, but not over the New Year.
void AddGarbageDays(TCalendarDocument& document) {
    // The Monday-and-Thursday condition selects the days; the loop below adds one more condition
    // per year-end span, each marked as an exclusion.
    TSeriesItem& burnable = AddSeriesItem(document, "燃えるごみ");
    burnable.SetColor(kOrange);
    burnable.SetHasColor(true);
    burnable.AddCondition(DayCondition(TDayConditionKind::DayOfMonth, {kMonday, kThursday}));
    // Each pair is month text and day text: month 12 with days 30-31, then month 1 with days 1-3.
    // For example 2026-12-31 is a Thursday, so it matches the weekday condition but lies in the
    // first excluded span.
    for (const auto& [months, days] : {std::pair{"12", "30-31"}, std::pair{"1", "1-3"}}) {
        // No weekday flags: this node selects by its month and day text alone.
        auto holidays = DayCondition(TDayConditionKind::DayOfMonth, {});
        holidays->SetMonthText(months);
        holidays->SetDayText(days);
        holidays->SetExclusion(true);
        burnable.AddCondition(std::move(holidays));
    }

    TSeriesItem& recyclable = AddSeriesItem(document, "資源ごみ（第2・第4水曜）");
    recyclable.SetColor(kGreen);
    recyclable.SetHasColor(true);
    // Weekday flag Wednesday together with week text "2,4" gives the second and fourth Wednesday
    // of each month.
    auto weeks = DayCondition(TDayConditionKind::WeekOfMonth, {kWednesday});
    weeks->SetWeekText("2,4");
    recyclable.AddCondition(std::move(weeks));
}

// The 25th, or the working day before it when it falls on a weekend or a
// holiday; returns the item.
TSeriesItem& AddPayday(TCalendarDocument& document) {
    TSeriesItem& payday = AddSeriesItem(document, "給料日");
    payday.SetIsShownAsDayName(true);
    payday.SetColor(clBlue);
    payday.SetHasColor(true);
    // Monday to Friday are the weekdays the handling may land on, so with kDayLastWorkingDayBefore
    // a 25th on a weekend moves back: 2026-04-25 is a Saturday, giving Friday the 24th unless that
    // day is a holiday as well.
    auto the25th = DayCondition(TDayConditionKind::DayOfMonth, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    the25th->SetDayText("25");
    the25th->SetHolidayHandling(kDayLastWorkingDayBefore);
    payday.AddCondition(std::move(the25th));
    return payday;
}

// Returns the payday item, which other entries refer to.
TSeriesItem& AddWorkRules(TCalendarDocument& document) {
    TSeriesItem& meeting = AddSeriesItem(document, "部内定例会（第2火曜）");
    auto secondTuesday = DayCondition(TDayConditionKind::WeekOfMonth, {kTuesday});
    secondTuesday->SetWeekText("2");
    // Read from the week-of-month list, where this value means the named weekday with holidays
    // left out.
    secondTuesday->SetHolidayHandling(kWeekSkipHolidays);
    meeting.AddCondition(std::move(secondTuesday));

    TSeriesItem& monthEnd = AddSeriesItem(document, "月末締め（最終営業日）");
    auto lastDay = DayCondition(TDayConditionKind::DayOfMonth, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    // Same Monday-to-Friday set and handling as the payday, with day text "z" in place of a
    // number.
    lastDay->SetDayText("z");
    lastDay->SetHolidayHandling(kDayLastWorkingDayBefore);
    monthEnd.AddCondition(std::move(lastDay));

    // Created before the expense item because SetReferItem needs the payday object to point at;
    // the same reference is returned for the countdowns.
    TSeriesItem& payday = AddPayday(document);

    TSeriesItem& expenses = AddSeriesItem(document, "経費精算の締切（給料日の3営業日前）");
    // Its days are taken from the payday item's days, moved by the delta of -3 and counted over
    // Monday-to-Friday days that are not holidays, as kCountWeekdaysButHolidays says. With the
    // payday on Friday 2026-04-24 and no holidays, three such days back is Tuesday the 21st.
    auto before = DayCondition(TDayConditionKind::Reference, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    before->SetReferItem(&payday);
    before->SetReferItemDelta(-3);
    before->SetHolidayHandling(kCountWeekdaysButHolidays);
    expenses.AddCondition(std::move(before));

    // Wednesdays that are not holidays, except in August.
    TSeriesItem& leaveOnTime = AddSeriesItem(document, "ノー残業デー");
    // Both children must hold: Wednesdays that are not holidays, and a month in 1-7 or 9-12, which
    // leaves August out.
    auto both = std::make_unique<TLogicalExprNode>();
    both->SetMode(static_cast<std::int32_t>(TLogicalMode::And));
    auto wednesdays = DayCondition(TDayConditionKind::DayOfMonth, {kWednesday});
    wednesdays->SetHolidayHandling(1);  // 指定日かつ指定曜日（祝日は除く）
    both->AddChild(std::move(wednesdays));
    // No weekday flags: this child only restricts the month.
    auto months = DayCondition(TDayConditionKind::DayOfMonth, {});
    months->SetMonthText("1-7,9-12");
    both->AddChild(std::move(months));
    leaveOnTime.AddCondition(std::move(both));

    TSeriesItem& foundation = AddSeriesItem(document, "創立記念日（会社休業）");
    // Besides showing as the day's name, the item marks its day as a holiday.
    foundation.SetIsHoliday(true);
    foundation.SetIsShownAsDayName(true);
    auto october1st = DayCondition(TDayConditionKind::DayOfMonth, {});
    october1st->SetMonthText("10");
    october1st->SetDayText("1");
    foundation.AddCondition(std::move(october1st));
    // Handed back so FillSample can pass the payday to AddCountdowns.
    return payday;
}

void AddHomeRules(TCalendarDocument& document) {
    TSeriesItem& yoga = AddSeriesItem(document, "ヨガ教室（隔週土曜）");
    auto everyOtherSaturday = DayCondition(TDayConditionKind::Biweekly, {kSaturday});
    // 2026-01-03 is itself a Saturday, so the alternate Saturdays count from it: 01-17, 01-31 and
    // so on.
    everyOtherSaturday->SetBiweekBaseDate(Ymd(2026, 1, 3));
    yoga.AddCondition(std::move(everyOtherSaturday));

    TSeriesItem& plants = AddSeriesItem(document, "観葉植物の水やり");
    auto everyTenDays = DayCondition(TDayConditionKind::DayCount, {});
    // Every 10 days from 2026-04-01 gives 04-01, 04-11, 04-21, 05-01 and on; the style 1 and
    // kDayPlain are plain list values.
    everyTenDays->SetDayCount(10);
    everyTenDays->SetDayCountBaseDate(Ymd(2026, 4, 1));
    everyTenDays->SetDayCountStyle(1);
    everyTenDays->SetHolidayHandling(kDayPlain);
    plants.AddCondition(std::move(everyTenDays));

    // The name holds a %d and the item gets a base date of 2016-06-15; the condition below matches
    // each June 15th.
    TSeriesItem& anniversary = AddSeriesItem(document, "結婚記念日（%d日目）");
    anniversary.SetIsShownAsDayName(true);
    anniversary.SetHasBaseDate(true);
    anniversary.SetBaseDate(Ymd(2016, 6, 15));
    auto june15th = DayCondition(TDayConditionKind::DayOfMonth, {});
    june15th->SetMonthText("6");
    june15th->SetDayText("15");
    anniversary.AddCondition(std::move(june15th));
}

void AddTodoItems(TCalendarDocument& document) {
    const struct {
        const char* name;
        TDate lastUpdated;
        bool done;
    } todos[] = {
        {"パスポートの更新（期限 2026/9/30）", Ymd(2026, 3, 20), true},
        {"健康診断の予約 → 7/3 に決定", Ymd(2026, 4, 2), true},
        {"父の誕生日プレゼントを選ぶ 8/15 まで", Ymd(2026, 7, 1), false},
        {"年賀状の準備 12/15 まで", Ymd(2026, 11, 1), false},
        {"確定申告 2027/3/15", Ymd(2027, 1, 10), false},
        {"車検の見積もりを取る", Ymd(2026, 5, 10), false},
    };
    for (const auto& todo : todos) {
        // Add returns the new entry's index; the done flag is set through GetItem afterwards,
        // since the constructor used here takes only the name and the last-updated date.
        const std::int32_t index = document.TodoItems().Add(std::make_unique<TTodoItem>(todo.name, todo.lastUpdated));
        document.TodoItems().GetItem(index).Checked = todo.done;
    }
}

// payday must be the item AddWorkRules created: the second countdown points at it through
// SeriesItem instead of counting to a fixed date alone.
void AddCountdowns(TCalendarDocument& document, TSeriesItem& payday) {
    auto summer = std::make_unique<TCountdownItem>();
    summer->TargetDate = Ymd(2026, 8, 8);
    summer->UseCaption = true;
    summer->Caption = "夏休み（%D）";
    summer->SetLimit(60);
    document.AddCountdown(std::move(summer));

    auto nextPayday = std::make_unique<TCountdownItem>();
    nextPayday->UseSeriesItem = true;
    nextPayday->TargetDate = Ymd(2026, 4, 1);
    nextPayday->SeriesItem = &payday;
    nextPayday->SetLimit(31);
    document.AddCountdown(std::move(nextPayday));

    auto birthday = std::make_unique<TCountdownItem>();
    birthday->TargetDate = Ymd(2026, 8, 20);
    // EveryYear lets the 08-20 target come round each year; both captioned countdowns put %D in
    // their caption text.
    birthday->EveryYear = true;
    birthday->UseCaption = true;
    birthday->Caption = "父の誕生日 %D";
    birthday->SetLimit(30);
    document.AddCountdown(std::move(birthday));
}

void PaintDays(TCalendarDocument& document) {
    TPaintColorManager& paint = document.PaintColors();
    // Palette entries 1 to 5 each go to a different set of days; the four days 08-13 to 08-16
    // share one pair.
    const TPaintColorPair obon = paint.GetPaletteEntry(3);
    // TDate steps with ++ and compares with <=, so both loops include their end date.
    for (TDate day = Ymd(2026, 8, 13); day <= Ymd(2026, 8, 16); ++day) paint.SetDayColors(day, obon);
    paint.SetDayColors(Ymd(2026, 6, 15), paint.GetPaletteEntry(2));
    paint.SetDayColors(Ymd(2026, 8, 20), paint.GetPaletteEntry(1));
    paint.SetDayColors(Ymd(2027, 3, 15), paint.GetPaletteEntry(4));
    const TPaintColorPair newYear = paint.GetPaletteEntry(5);
    // Six days, 2026-12-29 to 2027-01-03, across the change of year.
    for (TDate day = Ymd(2026, 12, 29); day <= Ymd(2027, 1, 3); ++day) paint.SetDayColors(day, newYear);
}

// AddWorkRules must run before AddCountdowns, which needs the payday reference it returns.
void FillSample(TCalendarDocument& document) {
    AddMemos(document);
    AddRangeItems(document);
    AddGarbageDays(document);
    TSeriesItem& payday = AddWorkRules(document);
    AddHomeRules(document);
    AddTodoItems(document);
    AddCountdowns(document, payday);
    PaintDays(document);
    // Assigned as a whole list of lines; the empty string gives a blank line between the two
    // sections.
    document.FreeMemo() = {
        "【今年の目標】",
        "・毎朝 30 分歩く",
        "・本を月に 2 冊読む",
        "・資格試験に合格する（試験日 2026/9/6）",
        "",
        "【よく使うリンク】",
        "社内ポータル https://intra.example.co.jp/",
        "市のごみ収集カレンダー https://www.city.example.lg.jp/gomi/",
    };
}

}  // namespace
}  // namespace morivo

// Exit status 2 for a wrong argument count, 1 when filling or saving throws a std::exception, 0
// once the file is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample <path of sample.cal>\n");
        return 2;
    }
    try {
        // The document is filled completely in memory before SaveToFile runs, so a failure while
        // filling ends the program before anything is saved.
        morivo::TCalendarDocument document;
        morivo::FillSample(document);
        document.SaveToFile(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
