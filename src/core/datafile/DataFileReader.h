#pragma once
// Reading the data file (".cal") into a calendar document: the day memo
// records, then the sections in whatever order they come, each introduced by
// its header line.

#include <string>
#include <string_view>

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

// Reads the bytes of a file (CP932; lines end at CR LF, CR or LF) into the
// document, which the caller has cleared.  The day memo records are only
// found and checked: the document keeps the bytes and makes a memo when its
// day is asked for; the sections after them are decoded and read.  False,
// with nothing read, when the first line is not the file's signature.
// Throws CalendarLoadException for a malformed record, and TracedException for
// a record that the end of the file cuts short, an unreadable colour, or an
// error of a section reader.  A countdown's series
// item is looked up once the whole file is read, so that it is always an
// item of the series section that stands.
bool ReadDataFile(std::string bytes, TCalendarDocument& document);

}  // namespace morivo
