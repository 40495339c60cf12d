/*
 * Checks the conversion between a head/back colour pair and the editable fields of a palette
 * entry. The fields are both colours plus three flags, which the cases show to be same-as-back,
 * head default and back default, in that order. ReadPaletteEntry derives the flags from the pair,
 * and WritePaletteEntry builds a pair from them. The last test requires each to undo the other for
 * the default palette and for a fully coloured pair.
 */
#include "core/document/PaletteEntryFields.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

// Distinct non-default colours; their values matter only in that they differ from each other and
// from clDefault.
constexpr TColor kPink = 0x00C080FF;
constexpr TColor kBlue = 0x00FFC0C0;

TEST(PaletteEntryFields, ReadingAPair) {
    const struct {
        TPaintColorPair pair;
        TPaletteEntryFields fields;
    } cases[] = {
        // Both unpainted: same colour and head default, not the back default.
        {{clDefault, clDefault}, {clDefault, clDefault, true, true, false}},
        {{kPink, clDefault}, {kPink, clDefault, false, false, true}},
        {{clDefault, kBlue}, {clDefault, kBlue, false, true, false}},
        {{kBlue, kBlue}, {kBlue, kBlue, true, false, false}},
        {{kPink, kBlue}, {kPink, kBlue, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadPaletteEntry(c.pair), c.fields) << c.pair.HeadColor << "," << c.pair.BackColor;
    }
}

// Writing applies the flags over the stored colours. Same-as-back copies the back colour into the
// head, head default writes clDefault for the head, and back default writes clDefault for the
// back.
TEST(PaletteEntryFields, WritingThePair) {
    const struct {
        TPaletteEntryFields fields;
        TPaintColorPair pair;
    } cases[] = {
        {{kPink, kBlue, false, false, false}, {kPink, kBlue}},
        {{kPink, kBlue, false, true, false}, {clDefault, kBlue}},
        {{kPink, kBlue, false, false, true}, {kPink, clDefault}},
        {{kPink, kBlue, true, false, false}, {kBlue, kBlue}},
        // Same head colour with the back default: both unpainted.
        {{kPink, kBlue, true, false, true}, {clDefault, clDefault}},
    };
    for (const auto& c : cases) {
        const TPaintColorPair written = WritePaletteEntry(c.fields);
        EXPECT_EQ(written, c.pair) << written.HeadColor << "," << written.BackColor;
    }
}

// What is read writes back unchanged, for every kind of pair.
TEST(PaletteEntryFields, ReadThenWriteGivesThePairBack) {
    for (const TPaintColorPair& pair : kDefaultPalette) EXPECT_EQ(WritePaletteEntry(ReadPaletteEntry(pair)), pair);
    EXPECT_EQ(WritePaletteEntry(ReadPaletteEntry({kPink, kBlue})), (TPaintColorPair{kPink, kBlue}));
}

}  // namespace
}  // namespace morivo
