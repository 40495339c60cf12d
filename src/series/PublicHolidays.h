#pragma once
// The public holidays, read once from the holidays file: lines of
// "yyyy/mm/dd<TAB>name" in CP932; lines without a tab are ignored.  A
// series item that is always first in the series manager's order, a
// holiday shown as a day name.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "series/SeriesItem.h"

namespace morivo {

class TPublicHolidays : public TSeriesItem {
public:
    // Only lines 0..kMaxLines − 1 of the file are looked at.
    static constexpr int kMaxLines = 3001;

    // Loads the file at the path; problems end up in Errors().
    explicit TPublicHolidays(const std::string& path);

    // True when an entry has this date.
    bool Falls(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;
    // The name of the first entry of the date.
    std::string LabelFor(TDate date) const override;

    int Count() const { return static_cast<int>(dates_.size()); }
    TDate GetDate(int index) const { return dates_.at(static_cast<std::size_t>(index)); }
    const std::string& GetName(int index) const { return names_.at(static_cast<std::size_t>(index)); }
    // Empty when the file was read without trouble.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void Load(const std::string& path);
    void AddEntry(TDate date, std::string name);

    std::vector<TDate> dates_;
    std::vector<std::string> names_;
    // Date serial -> index of its first entry.
    std::unordered_map<std::int32_t, int> firstEntryOfDate_;
    // A bit for each day of the span that has an entry: the engine asks
    // every day, and most have none.
    std::vector<std::uint64_t> spanDays_ = std::vector<std::uint64_t>((kCalendarDayCount + 63) / 64);
    std::vector<std::string> errors_;
};

}  // namespace morivo
