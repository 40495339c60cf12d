// The sample calendar shipped with the program: it loads, its series items
// fall on the days their names promise, and it is exactly what the program
// writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

const std::string kSamplePath = MORIVO_SHIPPED_DATA_DIR "/sample.cal";

class SampleCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document_.LoadFromBytes(test::ReadBytes(kSamplePath))) << document_.LoadError();
        document_.RegisterSeriesItems(series_);
    }

    // The labels of the series items on the day.
    std::vector<std::string> SeriesOn(TDate date) {
        std::vector<std::string> labels;
        for (const TSeriesLabel& found : series_.GetItems(date))
            if (!series_.IsPublicHolidays(found.Item)) labels.push_back(found.Label);
        return labels;
    }

    TCalendarDocument document_;
    TSeriesItemManager series_{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
};

TEST_F(SampleCalendar, IsExactlyWhatTheProgramWrites) {
    EXPECT_EQ(EncodeDataFile(document_), test::ReadBytes(kSamplePath));
}

TEST_F(SampleCalendar, HoldsEveryKindOfContent) {
    EXPECT_GE(document_.RangeItems().Count(), 5);
    EXPECT_GE(document_.SeriesItems().Count(), 10);
    EXPECT_GE(document_.TodoItems().Count(), 5);
    EXPECT_GE(document_.CountdownCount(), 3);
    EXPECT_FALSE(document_.FreeMemo().empty());
    EXPECT_NE(document_.GetCalendarItem(Ymd(2026, 6, 15)), nullptr);
    EXPECT_EQ(document_.GetCalendarItem(Ymd(2026, 6, 15))->GetLinks().Count(), 1u);
    EXPECT_NE(document_.PaintColors().GetBackColor(Ymd(2026, 8, 14)), clDefault);
    const TCountdownItem& payday = document_.GetCountdown(1);
    ASSERT_NE(payday.SeriesItem, nullptr);
    EXPECT_EQ(payday.SeriesItem->Name(), "給料日");
}

TEST_F(SampleCalendar, SeriesItemsFallWhereTheirNamesSay) {
    using TLabels = std::vector<std::string>;
    const struct {
        TDate date;
        TLabels labels;
    } days[] = {
        {Ymd(2026, 1, 1), {"観葉植物の水やり"}},                        // a Thursday: no collection at New Year
        {Ymd(2026, 1, 23), {"給料日"}},                                 // the 25th is a Sunday
        {Ymd(2026, 1, 30), {"月末締め（最終営業日）"}},                 // the 31st is a Saturday
        {Ymd(2026, 4, 1), {"ノー残業デー", "観葉植物の水やり"}},
        {Ymd(2026, 4, 2), {"燃えるごみ"}},
        {Ymd(2026, 4, 6), {"燃えるごみ"}},
        {Ymd(2026, 4, 8), {"資源ごみ（第2・第4水曜）", "ノー残業デー"}},
        {Ymd(2026, 4, 14), {"部内定例会（第2火曜）"}},
        {Ymd(2026, 4, 15), {"ノー残業デー"}},
        {Ymd(2026, 4, 29), {}},                                         // a Wednesday holiday
        {Ymd(2026, 5, 20), {"経費精算の締切（給料日の3営業日前）", "ノー残業デー"}},
        {Ymd(2026, 5, 25), {"燃えるごみ", "給料日"}},
        {Ymd(2026, 5, 29), {"月末締め（最終営業日）"}},
        {Ymd(2026, 6, 15), {"燃えるごみ", "結婚記念日（3652日目）"}},
        {Ymd(2026, 8, 5), {}},                                          // no early leave in August
        {Ymd(2026, 10, 1), {"燃えるごみ", "創立記念日（会社休業）"}},
        {Ymd(2026, 10, 23), {"給料日"}},
        {Ymd(2026, 1, 3), {"ヨガ教室（隔週土曜）"}},
        {Ymd(2026, 1, 10), {}},
        {Ymd(2026, 1, 17), {"ヨガ教室（隔週土曜）"}},
    };
    for (const auto& day : days) EXPECT_EQ(SeriesOn(day.date), day.labels) << DateToText(day.date);
    EXPECT_TRUE(series_.IsHoliday(Ymd(2026, 10, 1)));
}

}  // namespace
}  // namespace morivo
