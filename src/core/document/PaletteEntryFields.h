#pragma once
// The editors of the palette dialog as plain values: the two colours and
// the three boxes that stand for "not painted" and "head as the back".
// Reading a palette entry fills them; writing turns them back into a pair.

#include "config/PaintColorPair.h"
#include "lib/Color.h"

namespace morivo {

struct TPaletteEntryFields {
    TColor HeadColor = clDefault;
    TColor BackColor = clDefault;
    bool SameHeadColor = false;  // "背景色に合わせる": the head takes the back colour
    bool HeadDefault = false;    // the head is not painted
    bool BackDefault = false;    // the back is not painted

    bool operator==(const TPaletteEntryFields&) const = default;
};

// The fields that show `pair`: equal colours tick "same head colour"; an
// unpainted head ticks the head default; an unpainted back ticks the back
// default only when the two colours differ (equal colours already say so).
TPaletteEntryFields ReadPaletteEntry(const TPaintColorPair& pair);

// The pair the fields describe: the defaults first, then the head follows
// the back when "same head colour" is ticked.
TPaintColorPair WritePaletteEntry(const TPaletteEntryFields& fields);

}  // namespace morivo
