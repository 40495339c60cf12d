#pragma once
// The colours of a painted day and of a palette entry.

#include <array>

#include "lib/Color.h"

namespace morivo {

// clDefault in a field means not painted there; both clDefault is an
// unpainted day.
struct TPaintColorPair {
    TColor HeadColor = clDefault;  // box behind the day number
    TColor BackColor = clDefault;  // whole cell

    bool operator==(const TPaintColorPair&) const = default;
};

inline constexpr int kPaletteSize = 6;
using TPalette = std::array<TPaintColorPair, kPaletteSize>;

// Entry 0 erases the paint of a day.
inline constexpr TPalette kDefaultPalette{{
    {clDefault, clDefault},
    {0x00C080FF, clDefault},
    {clDefault, 0x00FFC0C0},
    {clDefault, 0x00C0FFA0},
    {clDefault, 0x00D0D0FF},
    {clDefault, 0x00C0FFFF},
}};

}  // namespace morivo
