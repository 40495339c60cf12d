#pragma once
// The rokuyo of a day: (lunar month + lunar day) mod 6, a leap month counting
// as the month it follows, looked up in the lunar month table.

#include <cstdint>

namespace morivo::rokuyo {

// The rokuyo of a day serial: 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅;
// -1 outside 1980-01-01..2099-12-31.
int RokuyoIndex(std::int32_t daySerial);

// The CP932 text of a rokuyo index 0..5.
const char* RokuyoLabel(int index);

}  // namespace morivo::rokuyo
