#pragma once
// The day memo records of a loaded data file that nobody has asked for yet:
// the file's bytes, and for each date where its record's text lies in them.
// A memo is made from its record when its day is first asked for, so that a
// load of 120 years of memos decodes and allocates for the days somebody
// looks at, not for 43,830 of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/CalendarDate.h"
#include "lib/DayTable.h"

namespace morivo {

class TMemoRecords {
public:
    // Forgets every record and the bytes.
    void Clear();
    // The record of the date (inside 1980..2099): the text lines that
    // bytes [begin, end) of the file will hold, CP932, each ended by CR LF,
    // CR or LF (the last one perhaps by the end of the file).  A later record
    // of the date replaces the earlier one.
    void Add(TDate date, std::size_t begin, std::size_t end);
    // Takes the file's bytes, of which the first `size` hold every record.
    void KeepBytes(std::string bytes, std::size_t size);

    bool Has(TDate date) const;
    // The text of the date's record (UTF-8, lines joined by CR LF); none
    // without a record.
    std::optional<std::string> Text(TDate date) const;
    // The same, and the record taken out.  The bytes go with the last record.
    std::optional<std::string> Take(TDate date);
    // Forgets the date's record.
    void Drop(TDate date);

private:
    struct TSpan {
        std::uint32_t Begin = 0;
        std::uint32_t End = 0;
        bool Present = false;
    };

    std::string bytes_;
    TDayTable<TSpan> spans_;
    std::size_t count_ = 0;  // records present
};

}  // namespace morivo
