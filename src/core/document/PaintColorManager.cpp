/*
 * Holds the day colours in a day table and the palette entries next to the current pair.
 * PaletteSlot is the one place that checks indices, and GetPaletteEntry, SetPaletteEntry and
 * GetSwatch all go through it. Reading and writing the file section go through GetDayColors and
 * SetDayColors, so unpainted pairs never make a block.
 */
#include "core/document/PaintColorManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "lib/StringSplitter.h"

namespace morivo {
namespace {

// Returned for days with no stored pair, and skipped when the section is written.
constexpr TPaintColorPair kUnpainted{};

// The unpainted part of a swatch shows the fill that stands for the background.
TColor FillOf(TColor color, TColor defaultFill) { return color == clDefault ? defaultFill : color; }

}  // namespace

TPaintColorManager::TPaintColorManager()
    : current_(kDefaultPalette[0]) {}

TPaintColorPair TPaintColorManager::GetDayColors(TDate day) const {
    const TPaintColorPair* pair = days_.Find(day);
    return pair ? *pair : kUnpainted;
}

void TPaintColorManager::SetDayColors(TDate day, TPaintColorPair pair) {
    // Dates outside the span are dropped before the table is touched, because it has no slot for
    // them.
    if (!IsInCalendarSpan(day)) return;
    // Erasing a day whose block was never made needs no block.
    if (TPaintColorPair* stored = days_.Find(day)) *stored = pair;
    else if (pair != kUnpainted) days_.At(day) = pair;
}

void TPaintColorManager::ClearDays() { days_.Clear(); }

const TPaintColorPair& TPaintColorManager::PaletteSlot(int index) const {
    // Checked first, because -1 would fail the range test below.
    if (index == kCurrentPaletteIndex) return current_;
    if (index < 0 || index >= kPaletteSize) throw std::out_of_range("palette index " + std::to_string(index));
    return palette_[static_cast<std::size_t>(index)];
}

TPaintColorPair& TPaintColorManager::PaletteSlot(int index) {
    // The const_cast removes only the constness that std::as_const added; the slot belongs to this
    // non-const object.
    return const_cast<TPaintColorPair&>(std::as_const(*this).PaletteSlot(index));
}

TPaintColorPair TPaintColorManager::GetPaletteEntry(int index) const { return PaletteSlot(index); }

void TPaintColorManager::SetPaletteEntry(int index, TPaintColorPair pair) { PaletteSlot(index) = pair; }

TPaintSwatch TPaintColorManager::GetSwatch(int index, TSwatchRect rect) const {
    // For rect 0,0,21,15 the head is 0,0,11,8: 21 - 10 and 15 - 7, so with odd sizes the head
    // keeps the larger half.
    const TPaintColorPair& pair = PaletteSlot(index);
    // The head box keeps the top-left corner; half the height (rounded down)
    // comes off the bottom and half the width off the right.
    const TSwatchRect head{rect.Left, rect.Top, rect.Right - (rect.Right - rect.Left) / 2,
                           rect.Bottom - (rect.Bottom - rect.Top) / 2};
    return {rect, FillOf(pair.BackColor, defaultFill_), head, FillOf(pair.HeadColor, defaultFill_)};
}

void TPaintColorManager::WriteSection(std::vector<std::string>& lines) const {
    // Only days in blocks that were made are visited; erased days in such blocks hold kUnpainted
    // and are skipped.
    days_.ForEachMade([&lines](TDate day, const TPaintColorPair& pair) {
        if (pair == kUnpainted) return;
        lines.push_back(DateToText(day) + "," + ColorToText(pair.BackColor) + "," + ColorToText(pair.HeadColor));
    });
}

void TPaintColorManager::ReadSection(std::span<const std::string> lines) {
    for (const std::string& line : lines) ReadSectionLine(line);
}

void TPaintColorManager::ReadSectionLine(const std::string& line) {
    if (line.empty()) return;
    TStringSplitter fields(",");
    fields.SetText(line);
    const TDate day = TextToDate(fields.Next());
    // Starts from the stored pair, so a line that gives only the back colour keeps the day's head
    // colour. An out-of-span date reads as unpainted here and is then ignored by SetDayColors.
    TPaintColorPair pair = GetDayColors(day);
    if (fields.HasNext()) pair.BackColor = TextToColor(fields.Next());
    if (fields.HasNext()) pair.HeadColor = TextToColor(fields.Next());
    // The table has no slot for other dates, and the program never writes them.
    SetDayColors(day, pair);
}

}  // namespace morivo
