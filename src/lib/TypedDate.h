#pragma once
// Dates as people type them into date boxes, also with a Japanese input
// method on: full-width digits, the separators a Japanese keyboard gives
// (／ ・ ． ー －) and 年 月 日 read as if typed half-width.

#include <optional>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

// The text with full-width digits made ASCII, the separators and 年 月 made
// "/", 日 and blanks (ASCII and full-width, tabs and line ends, as a copied
// line brings them) left out; other characters stay.
// "２０２６年１２月２５日" gives "2026/12/25".
std::string HalfWidthDateText(std::string_view text);

// "y/m/d"; "m/d" in the year of `reference`; "d" in its month.  None when
// the text names no existing date.
std::optional<TDate> ParseTypedDate(std::string_view text, TDate reference);

}  // namespace morivo
