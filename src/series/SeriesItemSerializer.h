#pragma once
// The series section of the data file: one block per series item, in list
// order, with the item's fields and its condition tree flattened in pre-order,
// every node carrying its depth as "Rank".  References between items are
// written as indexes into the list.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "series/SeriesItemList.h"

namespace morivo {

// Conditions nested deeper than this (Rank above it) are not read back: no
// editor builds such trees, and every walk over a tree recurses by its depth.
inline constexpr std::int32_t kMaxConditionRank = 99;

// Appends the section body.  Sets Rank and ReferItemID of every node on the
// way, so that they hold what was written.
void WriteSeriesItems(const TSeriesItemList& items, std::vector<std::string>& lines);

// Reads lines[first..last] inclusive (clipped to the lines there are; last <
// first gives an empty list).  Malformed content never throws: missing or
// unreadable fields take their defaults, stray lines are skipped, a block
// without its end line ends at the next block's start line or the end of the
// section, a node whose Rank does not fit the nesting before it is dropped,
// and a reference to the item itself or a later item is dropped.  Only a
// "Color" or "BaseDate" that is present but not a colour or a date fails the
// load: ConvertException (a std::runtime_error) with a message.
std::unique_ptr<TSeriesItemList> ReadSeriesItems(const std::vector<std::string>& lines, std::ptrdiff_t first,
                                                 std::ptrdiff_t last);
// As above; `today` stands for the dates a condition block lacks.
std::unique_ptr<TSeriesItemList> ReadSeriesItems(const std::vector<std::string>& lines, std::ptrdiff_t first,
                                                 std::ptrdiff_t last, TDate today);

}  // namespace morivo
