#pragma once
// The CSS colour names, the only colour values the iCalendar COLOR property
// takes: other calendar programs show an item in the named colour nearest to
// its own.

#include <optional>
#include <string_view>

#include "lib/Color.h"

namespace morivo {

// The CSS colour name nearest to a plain colour (0x00BBGGRR), by a distance
// that weighs the channels as the eye does; an exact match wins.  Nothing
// for a system colour, clDefault or clNone, which have no colour of their
// own here.
std::optional<std::string_view> NearestCssColorName(TColor color);

}  // namespace morivo
