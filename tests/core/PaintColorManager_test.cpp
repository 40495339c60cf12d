/*
 * Exercises TPaintColorManager, which keeps per-day head and back colours within the calendar
 * span, a palette of kPaletteSize entries plus a separate current pair, and a default fill colour.
 * Days are written to and read from settings-file lines of the form date,back,head through
 * WriteSection and ReadSection. Only painted days produce lines, and reading merges into what is
 * already stored. The tests also cover palette selection and copying into the current pair, and
 * index checks. They also cover the swatch rectangles and fills used to draw a palette entry.
 */
#include "core/document/PaintColorManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ConvertException.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The value-initialised pair; GetDayColors returns it for every day with no stored colours.
constexpr TPaintColorPair kUnpainted{};

// Collects WriteSection output so a whole section can be compared with one EXPECT_EQ.
std::vector<std::string> SectionOf(const TPaintColorManager& colors) {
    std::vector<std::string> lines;
    colors.WriteSection(lines);
    return lines;
}

TEST(PaintColorManagerTest, NewManagerHasNoPaintedDayAndTheDefaultPalette) {
    const TPaintColorManager colors;
    // Both span ends and a leap day start unpainted, and a manager with no painted day writes no
    // lines at all.
    for (const TDate day : {MinCalendarDate, Ymd(2008, 2, 29), MaxCalendarDate})
        EXPECT_EQ(colors.GetDayColors(day), kUnpainted) << DateToText(day);
    EXPECT_TRUE(SectionOf(colors).empty());
    EXPECT_EQ(colors.DefaultFill(), clWhite);
    EXPECT_EQ(colors.Current(), kUnpainted);

    // Head and back colour of each entry as the settings file writes them.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"clDefault", "clDefault"}, {"$00C080FF", "clDefault"}, {"clDefault", "$00FFC0C0"},
        {"clDefault", "$00C0FFA0"}, {"clDefault", "$00D0D0FF"}, {"clDefault", "$00C0FFFF"},
    };
    // Entry 0 has both colours at clDefault; each later entry sets exactly one of head or back.
    for (int index = 0; index < kPaletteSize; ++index) {
        const TPaintColorPair entry = colors.GetPaletteEntry(index);
        EXPECT_EQ(ColorToText(entry.HeadColor), expected[static_cast<std::size_t>(index)].first) << index;
        EXPECT_EQ(ColorToText(entry.BackColor), expected[static_cast<std::size_t>(index)].second) << index;
    }
}

TEST(PaintColorManagerTest, WritesOneLinePerPaintedDayInDateOrder) {
    TPaintColorManager colors;
    // Painted out of order; the section comes out sorted by date.
    colors.SetDayColors(MaxCalendarDate, {clRed, clBlue});
    // Painting from a palette entry stores that entry's pair, here written as
    // "$00C0FFA0,clDefault".
    colors.SetDayColors(Ymd(2008, 5, 5), colors.GetPaletteEntry(3));
    colors.SetDayColors(Ymd(2008, 2, 29), {0x00C080FF, clDefault});
    colors.SetDayColors(Ymd(2008, 3, 1), {clDefault, 0x00123456});
    colors.SetDayColors(MinCalendarDate, {clBlack, clWhite});
    colors.SetDayColors(Ymd(2008, 4, 1), {clRed, clRed});
    colors.SetDayColors(Ymd(2008, 4, 1), kUnpainted);  // erased again

    // Each line is date,back,head: MaxCalendarDate painted {clRed, clBlue} gives
    // "2099/12/31,clBlue,clRed". Dates are zero-padded and the span ends write as 1980/01/01 and
    // 2099/12/31. The day set to kUnpainted gets no line.
    const std::vector<std::string> expected = {
        "1980/01/01,clWhite,clBlack",     "2008/02/29,clDefault,$00C080FF", "2008/03/01,$00123456,clDefault",
        "2008/05/05,$00C0FFA0,clDefault", "2099/12/31,clBlue,clRed",
    };
    EXPECT_EQ(SectionOf(colors), expected);
}

TEST(PaintColorManagerTest, SectionReadBackWritesTheSameLines) {
    TPaintColorManager written;
    written.SetDayColors(MinCalendarDate, {clDefault, 0x00C0FFFF});
    written.SetDayColors(Ymd(1999, 12, 31), {0x00C080FF, 0x00FFC0C0});
    // kSystemColorBase + 5 and clNone go through the same text round trip as the named and
    // hexadecimal colours.
    written.SetDayColors(Ymd(2000, 2, 29), {kSystemColorBase + 5, clDefault});
    written.SetDayColors(MaxCalendarDate, {clRed, clNone});
    const std::vector<std::string> section = SectionOf(written);

    TPaintColorManager read;
    // A fresh manager, so everything it holds after this call comes from the section just written.
    read.ReadSection(section);
    EXPECT_EQ(SectionOf(read), section);
    for (const TDate day : {MinCalendarDate, Ymd(1999, 12, 31), Ymd(2000, 2, 29), MaxCalendarDate})
        EXPECT_EQ(read.GetDayColors(day), written.GetDayColors(day)) << DateToText(day);
}

// One section line and the pair that 2008/05/05 must hold after reading it into a fresh manager.
struct TSectionLineCase {
    const char* line;
    TPaintColorPair expected;  // of 2008/05/05
};

TEST(PaintColorManagerTest, ReadsTheColoursALineGives) {
    // An empty line or a bare date stores nothing, and a single colour is the back colour. Fields
    // past the head are ignored. Month and day need no padding, colour names ignore case, and a
    // bare number is read too, here giving clRed. Two clDefault colours read as unpainted.
    const TSectionLineCase cases[] = {
        {"", kUnpainted},
        {"2008/05/05", kUnpainted},
        {"2008/05/05,$00C0FFA0", {clDefault, 0x00C0FFA0}},
        {"2008/05/05,clRed,clBlue", {clBlue, clRed}},
        {"2008/05/05,clRed,clBlue,clWhite,anything", {clBlue, clRed}},
        {"2008/5/5,CLRED,255", {clRed, clRed}},
        {"2008/05/05,clDefault,clDefault", kUnpainted},
    };
    for (const auto& c : cases) {
        TPaintColorManager colors;
        colors.ReadSection(std::vector<std::string>{c.line});
        EXPECT_EQ(colors.GetDayColors(Ymd(2008, 5, 5)), c.expected) << c.line;
    }
}

TEST(PaintColorManagerTest, LaterLineChangesOnlyTheColoursItGives) {
    TPaintColorManager colors;
    // The bare-date second line leaves the pair from the first line untouched.
    colors.ReadSection(std::vector<std::string>{"2008/05/05,clRed,clBlue", "2008/05/05"});
    EXPECT_EQ(colors.GetDayColors(Ymd(2008, 5, 5)), (TPaintColorPair{clBlue, clRed}));
    // A second ReadSection does not clear the day first: only the back colour is replaced, and the
    // head stays clBlue from before.
    colors.ReadSection(std::vector<std::string>{"2008/05/05,clWhite"});
    EXPECT_EQ(colors.GetDayColors(Ymd(2008, 5, 5)), (TPaintColorPair{clBlue, clWhite}));
}

TEST(PaintColorManagerTest, UnreadableLineThrowsConvertError) {
    const char* const lines[] = {
        "2008/02/30,clRed,clBlue",  // no such day
        "2008-05-05,clRed",         // not the file date form
        ",clRed",                   // no date
        "2008/05/05,",              // empty colour
        "2008/05/05,clReddish",     // no such colour name
        "2008/05/05,clRed,$00GG00",  // not hexadecimal
    };
    // Each line goes to its own manager, so one throwing line cannot hide another.
    for (const char* line : lines) {
        TPaintColorManager colors;
        EXPECT_THROW(colors.ReadSection(std::vector<std::string>{line}), ConvertException) << line;
    }
}

TEST(PaintColorManagerTest, LinesDatedOutsideTheSpanAreSkipped) {
    TPaintColorManager colors;
    // Out-of-span dates are dropped without an error, unlike the malformed lines of the test
    // above; only the two span-end days remain.
    colors.ReadSection(std::vector<std::string>{
        "1979/12/31,clRed,clRed",
        "1980/01/01,clBlue,clBlue",
        "2100/01/01,clRed,clRed",
        "0001/01/01,clRed,clRed",
        "2099/12/31,clWhite,clWhite",
    });
    EXPECT_EQ(SectionOf(colors), (std::vector<std::string>{"1980/01/01,clBlue,clBlue", "2099/12/31,clWhite,clWhite"}));
    EXPECT_EQ(colors.GetDayColors(Ymd(1979, 12, 31)), kUnpainted);
    EXPECT_EQ(colors.GetDayColors(Ymd(2100, 1, 1)), kUnpainted);
}

TEST(PaintColorManagerTest, PaintingOutsideTheSpanStoresNothing) {
    TPaintColorManager colors;
    // The day before MinCalendarDate and the day after MaxCalendarDate are ignored, so the section
    // stays empty.
    colors.SetDayColors(Ymd(1979, 12, 31), {clRed, clRed});
    colors.SetDayColors(Ymd(2100, 1, 1), {clRed, clRed});
    EXPECT_TRUE(SectionOf(colors).empty());
}

TEST(PaintColorManagerTest, ClearDaysKeepsPaletteAndCurrent) {
    TPaintColorManager colors;
    colors.SetPaletteEntry(5, {clRed, clBlue});
    colors.SelectPaletteEntry(2);
    colors.SetDayColors(Ymd(2008, 5, 5), {clRed, clRed});
    // ClearDays removes painted days only; the palette edit and the selection made before it
    // remain.
    colors.ClearDays();
    EXPECT_EQ(colors.GetDayColors(Ymd(2008, 5, 5)), kUnpainted);
    EXPECT_EQ(colors.GetPaletteEntry(5), (TPaintColorPair{clRed, clBlue}));
    EXPECT_EQ(colors.Current(), colors.GetPaletteEntry(2));
}

TEST(PaintColorManagerTest, CurrentIsACopyOfTheChosenEntryOrDay) {
    TPaintColorManager colors;
    colors.SelectPaletteEntry(1);
    // Changing entry 1 after selecting it leaves Current at the old entry 1, so selecting copies
    // the pair rather than following the entry.
    colors.SetPaletteEntry(1, {clBlack, clBlack});
    EXPECT_EQ(colors.Current(), kDefaultPalette[1]);
    // kCurrentPaletteIndex reads the current pair through the palette accessor.
    EXPECT_EQ(colors.GetPaletteEntry(kCurrentPaletteIndex), kDefaultPalette[1]);

    colors.SetDayColors(Ymd(2008, 5, 5), {clRed, clBlue});
    // Picking copies a day's pair into Current; picking the unpainted 2008/05/06 then gives
    // kUnpainted.
    colors.PickDayColors(Ymd(2008, 5, 5));
    EXPECT_EQ(colors.Current(), (TPaintColorPair{clRed, clBlue}));
    colors.PickDayColors(Ymd(2008, 5, 6));
    EXPECT_EQ(colors.Current(), kUnpainted);

    // Writing through kCurrentPaletteIndex changes Current only; entry 1 keeps its own pair.
    colors.SetPaletteEntry(kCurrentPaletteIndex, {clWhite, clRed});
    EXPECT_EQ(colors.Current(), (TPaintColorPair{clWhite, clRed}));
    EXPECT_EQ(colors.GetPaletteEntry(1), (TPaintColorPair{clBlack, clBlack}));
}

TEST(PaintColorManagerTest, PaletteIndexOutsideTheEntriesThrows) {
    TPaintColorManager colors;
    // A negative index and indexes at or beyond kPaletteSize are rejected by all three accessors.
    for (const int index : {-2, kPaletteSize, 100}) {
        EXPECT_THROW(colors.GetPaletteEntry(index), std::out_of_range) << index;
        EXPECT_THROW(colors.SetPaletteEntry(index, {}), std::out_of_range) << index;
        EXPECT_THROW(colors.SelectPaletteEntry(index), std::out_of_range) << index;
    }
}

// An outer rectangle and the head rectangle GetSwatch should carve from it.
struct TSwatchCase {
    TSwatchRect rect;
    TSwatchRect head;
};

TEST(PaintColorManagerTest, SwatchHeadIsTheTopLeftQuarterRoundedUp) {
    // The head keeps the top-left corner and half of each side, rounded up: 20 by 16 gives 10 by
    // 8, 1 by 1 stays 1 by 1, and an empty rectangle stays empty.
    const TSwatchCase cases[] = {
        {{0, 0, 20, 16}, {0, 0, 10, 8}},
        {{3, 5, 24, 20}, {3, 5, 14, 13}},  // 21 wide, 15 high: 10 and 7 come off
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{7, 7, 7, 7}, {7, 7, 7, 7}},
    };
    TPaintColorManager colors;
    for (const auto& c : cases) {
        // Entry 3 is arbitrary here; in every row the back rectangle equals the given one.
        const TPaintSwatch swatch = colors.GetSwatch(3, c.rect);
        EXPECT_EQ(swatch.Back, c.rect);
        EXPECT_EQ(swatch.Head, c.head) << c.rect.Right - c.rect.Left << "x" << c.rect.Bottom - c.rect.Top;
    }
}

TEST(PaintColorManagerTest, SwatchFillsDefaultColoursWithDefaultFill) {
    TPaintColorManager colors;
    colors.SetDefaultFill(0x00E0E0E0);
    const TSwatchRect rect{0, 0, 16, 16};

    // Entry 0 has both colours at clDefault, so both parts take the default fill set above.
    const TPaintSwatch erasing = colors.GetSwatch(0, rect);
    EXPECT_EQ(erasing.BackFill, 0x00E0E0E0);
    EXPECT_EQ(erasing.HeadFill, 0x00E0E0E0);

    // Entry 1 sets only the head, so the back falls back to the default fill.
    const TPaintSwatch headOnly = colors.GetSwatch(1, rect);
    EXPECT_EQ(headOnly.BackFill, 0x00E0E0E0);
    EXPECT_EQ(headOnly.HeadFill, 0x00C080FF);

    // The current pair can be drawn through kCurrentPaletteIndex too, and its own colours are
    // used.
    colors.SetPaletteEntry(kCurrentPaletteIndex, {clRed, clBlue});
    const TPaintSwatch current = colors.GetSwatch(kCurrentPaletteIndex, rect);
    EXPECT_EQ(current.BackFill, clBlue);
    EXPECT_EQ(current.HeadFill, clRed);
}

}  // namespace
}  // namespace morivo
