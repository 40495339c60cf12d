#pragma once
// The link scanner: finds the URLs and the dates written with slashes in any
// text the user types (day memos, todo entries, the free memo).
//
// URLs start with one of the schemes "http:", "https:", "mailto:", "file:",
// "ftp:" (letter case as written) and go on over URL characters: ASCII
// letters and digits and # $ % & + , - . / : ; = ? @ _ ~.  A double quote
// belongs to the URL and toggles a quoted part, inside which anything but CR
// and LF belongs to it too (so file:"C:\My Documents\a.txt" is one link).
// Every byte of a non-ASCII character ends a URL outside quotes.
//
// Dates are runs of at most 10 date characters ("/" and 0..9) that read as
// y/m/d or m/d (the year then comes from a reference year) and lie in
// 1980..2099.  A year below 100 is completed to the year from Y - 50 to
// Y + 49 (Y the reference year) that ends in those two digits.
//
// Positions are byte positions in the UTF-8 text, counted from 1 (see
// URLPosition.h); a position that lies outside the text finds nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/URLPosition.h"
#include "lib/CalendarDate.h"

namespace morivo {

struct TFoundUrl {
    std::string Text;
    std::size_t Start = 0;  // counted from 1
};

struct TFoundDate {
    TDate Date;
    std::size_t Start = 0;   // first byte of the date token, counted from 1
    std::size_t Length = 0;  // bytes of the whole run of date characters
};

class TURLExtractor {
public:
    // The URL covering `position`: the one starting at the nearest scheme at
    // or before it, when it reaches that far.
    std::optional<TFoundUrl> FindUrlAt(std::size_t position, std::string_view text) const;

    // The date whose token (the run of date characters) covers `position`.
    std::optional<TFoundDate> FindDateAt(std::size_t position, std::string_view text, int referenceYear) const;

    // The text reads as a date in the form y/m/d.
    static bool IsDateText(std::string_view text);

    // Empties `links`, then adds the URLs and dates of every line of `text`:
    // per line, the URLs of each scheme in scheme order, then the dates
    // (written as yyyy/mm/dd).  The list's order decides what is kept.
    void ExtractLinks(std::string_view text, TLinkList& links, int referenceYear) const;

    // The text with its URLs cut out; the rest stays as it was.
    std::string RemoveUrls(std::string_view text) const;

    // The text with its date tokens cut out.  Dates without a year are read
    // in the leap year 2000, so 2/29 goes too.
    std::string RemoveDates(std::string_view text) const;
};

// The program's one scanner, made on first use.
const TURLExtractor& GetURLExtractor();

}  // namespace morivo
