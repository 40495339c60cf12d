#pragma once
// Zoom of the calendar grid and the user's zoom presets.  A preset is the
// text of the days per row, "*" and the weeks shown: seven days and six
// weeks are "7*6".

#include <string>
#include <string_view>
#include <vector>

namespace morivo {

inline constexpr int kDefaultZoomRows = 6;
inline constexpr int kDefaultZoomCols = 7;
inline constexpr int kMaxZoomRows = 60;  // weeks, 1..60
inline constexpr int kMaxZoomCols = 7;   // days per row, 1..7

struct TZoomRate {
    int Rows = kDefaultZoomRows;
    int Cols = kDefaultZoomCols;

    bool operator==(const TZoomRate&) const = default;
};

// Each out-of-range part replaced by its default.
TZoomRate ValidZoomRate(TZoomRate zoom);

std::string ZoomPresetText(TZoomRate zoom);
// The part before the first "*" gives the columns, the part after it the
// rows; a part that is not a number or out of range gives its default, and
// a text without "*" gives the default zoom.
TZoomRate ParseZoomPreset(std::string_view text);

// Preset texts kept sorted (ignoring ASCII case) without duplicates.
class TZoomPresetList {
public:
    // No effect when the text is already there.
    void Add(std::string_view text);
    void Remove(std::string_view text);
    int Count() const { return static_cast<int>(texts_.size()); }
    const std::string& Text(int index) const { return texts_.at(static_cast<std::size_t>(index)); }
    void Clear() { texts_.clear(); }

    // The settings form: the texts joined by ",".  Reading splits at ",",
    // drops blanks around each text and skips empty ones.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

private:
    std::vector<std::string> texts_;
};

}  // namespace morivo
