#pragma once
// Writing a calendar document as a data file (".cal"): the signature, the
// day memo records in date order, then the range item, series, todo, colour,
// countdown and free memo sections, in that order.
//
// Nothing written can break a record when it is read back: a line break in
// a one-line field (range item title, countdown caption) is written as a
// blank, and a memo or caption line that is a lone form feed, the record
// end, is written without it.

#include <string>
#include <vector>

namespace morivo {

class TCalendarDocument;

// The lines of the file, UTF-8, without line ends.
std::vector<std::string> WriteDataFileLines(const TCalendarDocument& document);

// The bytes of the file: every line in CP932 and ended by CR LF.  Throws
// std::runtime_error, with a Japanese message that names the memo or item,
// when a text holds a character that CP932 cannot hold.
std::string EncodeDataFile(const TCalendarDocument& document);

}  // namespace morivo
