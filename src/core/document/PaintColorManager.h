#pragma once
// The paint colours of the days of one document, its palette of six colour
// pairs and the current pair that painting uses, and the colour section of
// the data file.
//
// Asking for a day's colours (the grid asks for every visible day on every
// repaint) is two indexed reads of a day table whose blocks are made when a
// day in them is first painted, so an unpainted document costs nothing.
// Dates outside 1980..2099 are unpainted and cannot be painted.

#include <span>
#include <string>
#include <vector>

#include "config/PaintColorPair.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/DayTable.h"

namespace morivo {

// The palette index that stands for the current pair.
inline constexpr int kCurrentPaletteIndex = -1;

// A rectangle in device pixels, right and bottom exclusive.
struct TSwatchRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TSwatchRect&) const = default;
};

// A colour pair drawn as a day cell in miniature: Back filled with BackFill,
// then its top-left quarter Head filled with HeadFill; the painter outlines
// Back with its current pen and Head in black.
struct TPaintSwatch {
    TSwatchRect Back;
    TColor BackFill = clWhite;
    TSwatchRect Head;
    TColor HeadFill = clWhite;
};

class TPaintColorManager {
public:
    // Every day unpainted, the default palette, Current its entry 0 (the
    // erasing pair), DefaultFill white.
    TPaintColorManager();
    TPaintColorManager(const TPaintColorManager&) = delete;
    TPaintColorManager& operator=(const TPaintColorManager&) = delete;

    // clDefault where the day is not painted.
    TPaintColorPair GetDayColors(TDate day) const;
    TColor GetHeadColor(TDate day) const { return GetDayColors(day).HeadColor; }
    TColor GetBackColor(TDate day) const { return GetDayColors(day).BackColor; }
    // Stores the pair (an unpainted pair erases); ignored outside the span.
    void SetDayColors(TDate day, TPaintColorPair pair);
    // Every day unpainted; the palette and Current stay.
    void ClearDays();

    // Index 0..kPaletteSize - 1, or kCurrentPaletteIndex for Current; any
    // other index throws std::out_of_range.
    TPaintColorPair GetPaletteEntry(int index) const;
    void SetPaletteEntry(int index, TPaintColorPair pair);
    const TPaintColorPair& Current() const { return current_; }
    // Current becomes a copy of the entry.
    void SelectPaletteEntry(int index) { current_ = GetPaletteEntry(index); }
    // Current becomes a copy of the day's pair.
    void PickDayColors(TDate day) { current_ = GetDayColors(day); }

    // Stands in for clDefault when a swatch is drawn.
    TColor DefaultFill() const { return defaultFill_; }
    void SetDefaultFill(TColor color) { defaultFill_ = color; }
    // The swatch of the entry (index as for GetPaletteEntry) in the rectangle.
    TPaintSwatch GetSwatch(int index, TSwatchRect rect) const;

    // Appends one line "yyyy/mm/dd,BackColor,HeadColor" per painted day, in
    // date order.
    void WriteSection(std::vector<std::string>& lines) const;
    // Reads lines written by WriteSection over the days already stored (the
    // document clears them first).  A line sets only the colours it gives:
    // the second field is BackColor, the third HeadColor, further fields are
    // ignored; an empty line is skipped, and so is a line dated outside the
    // span.  A date or colour that cannot be read throws ConvertException.
    void ReadSection(std::span<const std::string> lines);

private:
    TPaintColorPair& PaletteSlot(int index);
    const TPaintColorPair& PaletteSlot(int index) const;
    void ReadSectionLine(const std::string& line);

    TColor defaultFill_ = clWhite;
    TPaintColorPair current_;
    TPalette palette_ = kDefaultPalette;
    TDayTable<TPaintColorPair> days_;
};

}  // namespace morivo
