#pragma once
// Integers as the settings file holds them: decimal with an optional sign,
// or hexadecimal after "$" or "0x" (also after a sign).  Decimal values must
// fit 32 signed bits; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is
// -1).  No blanks are skipped.

#include <cstdint>
#include <string_view>

namespace morivo {

bool TryTextToInteger(std::string_view text, std::int32_t& value);

}  // namespace morivo
