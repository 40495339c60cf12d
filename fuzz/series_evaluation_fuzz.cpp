// Loads arbitrary bytes as a data file and evaluates its series items on the
// days around 2000 and 2050, in two ways that must agree: each day's whole
// list in item order, and each item asked on its own, last item first (the
// path references take, which may run ahead of the day's order).  A data
// file must never crash the engine, and the two answers must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/document/CalendarDocument.h"
#include "series/SeriesItemManager.h"

namespace {

using morivo::TDate;

constexpr int kDaysAround = 60;
const TDate kCentres[] = {TDate::FromYmd(2000, 1, 1), TDate::FromYmd(2050, 1, 1)};

bool Listed(const morivo::TSeriesLabelList& list, const morivo::TSeriesItem* item) {
    for (const auto& entry : list)
        if (entry.Item == item) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The managers are made once, as each reads the holidays file; the
    // document is fresh for every input.
    morivo::TCalendarDocument document;
    static morivo::TSeriesItemManager byDay(MORIVO_HOLIDAYS_FILE);
    static morivo::TSeriesItemManager byItem(MORIVO_HOLIDAYS_FILE);

    if (!document.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    const morivo::TSeriesItemList& items = document.SeriesItems();
    for (auto* manager : {&byDay, &byItem}) {
        manager->Reset();
        manager->AddItemList(items);
    }
    for (const TDate centre : kCentres) {
        for (TDate date = centre - kDaysAround; date <= centre + kDaysAround; ++date) {
            const morivo::TSeriesLabelList& list = byDay.GetItems(date);
            for (int i = items.Count() - 1; i >= 0; --i) {
                const morivo::TSeriesItem* item = items.GetItem(i);
                if (byItem.IsItemOnDate(item, date) != Listed(list, item)) std::abort();
            }
        }
    }
    byDay.Reset();  // no pointer into the document outlives this input
    byItem.Reset();
    return 0;
}
