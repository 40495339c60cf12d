#pragma once
// Reading the data file (".cal") into a calendar document: the day memo
// records, then the sections in whatever order they come, each introduced by
// its header line.

#include <string_view>
#include <vector>
#include <string>

namespace morivo {

class TCalendarDocument;

enum class TDataFileLine {
    Ordinary,
    RangeItemHeader,
    SeriesItemHeader,
    TodoHeader,
    ColorHeader,
    CountdownHeader,
    FreeMemoHeader,
};

// A header line is one of the six section headers exactly, letter case
// included; every other line, "__" lines among them, is ordinary.
TDataFileLine ClassifyLine(std::string_view line);

// Reads the lines (UTF-8, without line ends) into the document, which the
// caller has cleared.  False, with nothing read, when the first line is not
// the file's signature.  Throws CalendarLoadException for a malformed record,
// and ETracedError for a record that the end of the file cuts short, an
// unreadable colour, or an error of a section reader.  A countdown's series
// item is looked up once the whole file is read, so that it is always an
// item of the series section that stands.
bool ReadDataFile(const std::vector<std::string>& lines, TCalendarDocument& document);

}  // namespace morivo
