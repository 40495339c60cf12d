#include "core/document/PaintColorManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "lib/StringSplitter.h"

namespace morivo {
namespace {

constexpr TPaintColorPair kUnpainted{};
constexpr int kDaysPerMonthSlot = 31;
constexpr int kMonthsPerYear = 12;

// The date of a slot that holds a pair; only slots of existing days are ever
// set, so the decoded date exists.
TDate DateOfSlot(int slot) {
    const int monthSlot = slot / kDaysPerMonthSlot;
    return TDate::FromYmd(kFirstCalendarYear + monthSlot / kMonthsPerYear,
                          static_cast<unsigned>(monthSlot % kMonthsPerYear) + 1,
                          static_cast<unsigned>(slot % kDaysPerMonthSlot) + 1);
}

TColor FillOf(TColor color, TColor defaultFill) { return color == clDefault ? defaultFill : color; }

}  // namespace

TPaintColorManager::TPaintColorManager()
    : current_(kDefaultPalette[0]), days_(static_cast<std::size_t>(kDaySlotCount)) {}

TPaintColorPair TPaintColorManager::GetDayColors(TDate day) const {
    if (!IsInCalendarSpan(day)) return kUnpainted;
    return days_[static_cast<std::size_t>(DaySlot(day))];
}

void TPaintColorManager::SetDayColors(TDate day, TPaintColorPair pair) {
    if (IsInCalendarSpan(day)) days_[static_cast<std::size_t>(DaySlot(day))] = pair;
}

void TPaintColorManager::ClearDays() { std::fill(days_.begin(), days_.end(), kUnpainted); }

const TPaintColorPair& TPaintColorManager::PaletteSlot(int index) const {
    if (index == kCurrentPaletteIndex) return current_;
    if (index < 0 || index >= kPaletteSize) throw std::out_of_range("palette index " + std::to_string(index));
    return palette_[static_cast<std::size_t>(index)];
}

TPaintColorPair& TPaintColorManager::PaletteSlot(int index) {
    return const_cast<TPaintColorPair&>(std::as_const(*this).PaletteSlot(index));
}

TPaintColorPair TPaintColorManager::GetPaletteEntry(int index) const { return PaletteSlot(index); }

void TPaintColorManager::SetPaletteEntry(int index, TPaintColorPair pair) { PaletteSlot(index) = pair; }

TPaintSwatch TPaintColorManager::GetSwatch(int index, TSwatchRect rect) const {
    const TPaintColorPair& pair = PaletteSlot(index);
    // The head box keeps the top-left corner; half the height (rounded down)
    // comes off the bottom and half the width off the right.
    const TSwatchRect head{rect.Left, rect.Top, rect.Right - (rect.Right - rect.Left) / 2,
                           rect.Bottom - (rect.Bottom - rect.Top) / 2};
    return {rect, FillOf(pair.BackColor, defaultFill_), head, FillOf(pair.HeadColor, defaultFill_)};
}

void TPaintColorManager::WriteSection(std::vector<std::string>& lines) const {
    // Slot order is date order: years, then months, then days 1..31.
    for (int slot = 0; slot < kDaySlotCount; ++slot) {
        const TPaintColorPair& pair = days_[static_cast<std::size_t>(slot)];
        if (pair == kUnpainted) continue;
        lines.push_back(DateToText(DateOfSlot(slot)) + "," + ColorToText(pair.BackColor) + "," +
                        ColorToText(pair.HeadColor));
    }
}

void TPaintColorManager::ReadSection(std::span<const std::string> lines) {
    for (const std::string& line : lines) ReadSectionLine(line);
}

void TPaintColorManager::ReadSectionLine(const std::string& line) {
    if (line.empty()) return;
    TStringSplitter fields(",");
    fields.SetText(line);
    const TDate day = TextToDate(fields.Next());
    TPaintColorPair pair = GetDayColors(day);
    if (fields.HasNext()) pair.BackColor = TextToColor(fields.Next());
    if (fields.HasNext()) pair.HeadColor = TextToColor(fields.Next());
    // The table has no slot for other dates, and the program never writes them.
    SetDayColors(day, pair);
}

}  // namespace morivo
