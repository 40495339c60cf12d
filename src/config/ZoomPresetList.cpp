/*
 * Validates, formats and parses zoom presets written as columns*rows, and keeps the preset texts
 * in a vector sorted by ASCII case-insensitive order. Add and Remove find their place with
 * lower_bound, which needs the vector to stay sorted, so every insertion goes through Add.
 * SetCommaText rebuilds the list from a comma-separated settings value by calling Add for each
 * part.
 */
#include "config/ZoomPresetList.h"

#include <algorithm>
#include <cstdint>

#include "config/AsciiText.h"
#include "config/IntegerText.h"

namespace morivo {
namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

int PartOrDefault(std::string_view text, int maxValue, int defaultValue) {
    std::int32_t value = 0;
    // A non-number and a value outside 1..maxValue both give the default: 0 or 9 as columns gives
    // 7.
    return TryTextToInteger(text, value) && InRange(value, 1, maxValue) ? value : defaultValue;
}

bool TextLess(const std::string& a, std::string_view b) { return CompareTextAscii(a, b) < 0; }

}  // namespace

TZoomRate ValidZoomRate(TZoomRate zoom) {
    if (!InRange(zoom.Rows, 1, kMaxZoomRows)) zoom.Rows = kDefaultZoomRows;
    if (!InRange(zoom.Cols, 1, kMaxZoomCols)) zoom.Cols = kDefaultZoomCols;
    return zoom;
}

// Columns come first: {Rows 6, Cols 7} gives 7*6.
std::string ZoomPresetText(TZoomRate zoom) { return std::to_string(zoom.Cols) + "*" + std::to_string(zoom.Rows); }

TZoomRate ParseZoomPreset(std::string_view text) {
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos) return TZoomRate{};
    // Rows come from after the star and columns from before it: 5*4 gives 5 columns and 4 rows,
    // and *3 gives 7 columns (an empty part takes the default) and 3 rows.
    return TZoomRate{PartOrDefault(text.substr(star + 1), kMaxZoomRows, kDefaultZoomRows),
                     PartOrDefault(text.substr(0, star), kMaxZoomCols, kDefaultZoomCols)};
}

void TZoomPresetList::Add(std::string_view text) {
    const auto it = std::lower_bound(texts_.begin(), texts_.end(), text, TextLess);
    // lower_bound lands on the first text that is not less than the new one. If that text is equal
    // ignoring case, the new text is a duplicate, so ab is refused when AB is already there.
    if (it != texts_.end() && SameTextAscii(*it, text)) return;
    texts_.insert(it, std::string(text));
}

void TZoomPresetList::Remove(std::string_view text) {
    const auto it = std::lower_bound(texts_.begin(), texts_.end(), text, TextLess);
    if (it != texts_.end() && SameTextAscii(*it, text)) texts_.erase(it);
}

std::string TZoomPresetList::CommaText() const {
    std::string joined;
    for (const std::string& text : texts_) {
        if (!joined.empty()) joined += ',';
        joined += text;
    }
    return joined;
}

void TZoomPresetList::SetCommaText(std::string_view text) {
    texts_.clear();
    // One text per comma at most, so the loop ends after text.size() + 1 parts.
    for (std::size_t start = 0; start <= text.size();) {
        // find returns npos when no comma remains, and min turns that into text.size(). The last
        // part then runs to the end and start moves past it. For example, a,,b gives the parts a,
        // an empty part that is skipped, and b. An empty text gives one empty part.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = TrimBlanks(text.substr(start, comma - start));
        if (!part.empty()) Add(part);
        start = comma + 1;
    }
}

}  // namespace morivo
