/*
 * Converts between a stored colour pair and the palette dialog's five editor fields, in both
 * directions.
 */
#include "core/document/PaletteEntryFields.h"

namespace morivo {

TPaletteEntryFields ReadPaletteEntry(const TPaintColorPair& pair) {
    // Both colours clDefault read as same and head default, with back default off; written back,
    // the head follows the back to clDefault, so the pair comes back unchanged.
    const bool same = pair.HeadColor == pair.BackColor;
    return TPaletteEntryFields{pair.HeadColor, pair.BackColor, same, pair.HeadColor == clDefault,
                               pair.BackColor == clDefault && !same};
}

TPaintColorPair WritePaletteEntry(const TPaletteEntryFields& fields) {
    TPaintColorPair pair{fields.HeadColor, fields.BackColor};
    if (fields.HeadDefault) pair.HeadColor = clDefault;
    if (fields.BackDefault) pair.BackColor = clDefault;
    // Applied last, so a ticked "same" overrides HeadDefault.
    if (fields.SameHeadColor) pair.HeadColor = pair.BackColor;
    return pair;
}

}  // namespace morivo
