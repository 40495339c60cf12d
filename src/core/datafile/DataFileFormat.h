#pragma once
// The fixed lines of the data file (".cal"): the signature on the first
// line, the record end and the headers of its sections.  Lines are CP932
// text ending in CR LF on disk, UTF-8 without line ends in memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace morivo {

inline constexpr std::string_view kDataFileSignature = "MORIVO DATAFILE";
// The bytes a data file's first line takes, its line end included.
inline constexpr std::size_t kSignatureLineBytes = kDataFileSignature.size() + 1;
// A line of this single form feed character ends a day memo, range item or
// countdown record.
inline constexpr std::string_view kRecordEnd = "\f";

inline constexpr std::string_view kRangeItemHeader = "__RANGEITEM_HEADER__";
inline constexpr std::string_view kSeriesItemHeader = "__SERIESITEM_HEADER__";
inline constexpr std::string_view kTodoHeader = "__TODO_HEADER__";
inline constexpr std::string_view kColorHeader = "__COLOR_HEADER__";
inline constexpr std::string_view kCountdownHeader = "__COUNTDOWN_HEADER__";
inline constexpr std::string_view kFreeMemoHeader = "__FREEMEMO_HEADER__";

// The first line of each item's block inside the series and todo sections,
// whose bodies their own writers produce.
inline constexpr std::string_view kSeriesItemStart = "__SERIES_ITEM_START__";
inline constexpr std::string_view kTodoItemStart = "__BEGIN_TODO_ITEM__";

// Countdown Booleans; the readers also take "True"/"False" and any number.
inline constexpr std::string_view kFileTrue = "-1";
inline constexpr std::string_view kFileFalse = "0";

// Whether the first bytes of a file are the signature line.
bool StartsWithSignatureLine(std::string_view head);

// Whether the regular file at the path begins with the signature line: a
// calendar, whatever its name.  False when it cannot be read.
bool IsCalendarDataFile(const std::string& path);

}  // namespace morivo
