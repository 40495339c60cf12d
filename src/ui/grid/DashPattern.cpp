#include "ui/grid/DashPattern.h"

#include <algorithm>

#include "core/document/RangeItem.h"
#include "lib/FloorDivision.h"

namespace morivo {
namespace {

// The rhythms of the one-pixel styled pens of the original drawing layer.
std::vector<int> SegmentsOf(std::uint8_t penStyle) {
    switch (penStyle) {
        case kPenStyleDash: return {18, 6};
        case kPenStyleDot: return {3, 3, 3, 3, 3, 3, 3, 3};
        case kPenStyleDashDot: return {9, 6, 3, 6};
        case kPenStyleDashDotDot: return {9, 3, 3, 3, 3, 3};
        default: return {TDashPattern::kPeriod};
    }
}

}  // namespace

TDashPattern::TDashPattern(std::uint8_t penStyle, int scale)
    : segments_(SegmentsOf(penStyle)), period_(kPeriod * std::max(scale, 1)) {
    for (int& length : segments_) length *= std::max(scale, 1);
}

std::vector<TDash> TDashPattern::Dashes(int x1, int x2, int origin) const {
    std::vector<TDash> dashes;
    if (x2 <= x1) return dashes;
    if (IsSolid()) return {TDash{x1, x2}};
    // Find the segment under x1 and how far into it x1 lies.
    std::size_t index = 0;
    int into = FloorMod(x1 - origin, period_);
    while (into >= segments_[index]) into -= segments_[index++];  // ends: the segments sum to period_
    // Every step passes at least one pixel, so the line's length bounds the walk.
    const int maxSteps = (x2 - x1) + 1;
    int x = x1;
    for (int step = 0; x < x2 && step < maxSteps; ++step) {
        const int end = std::min(x2, x + segments_[index] - into);
        if (index % 2 == 0) dashes.push_back(TDash{x, end});
        x = end;
        into = 0;
        index = (index + 1) % segments_.size();
    }
    return dashes;
}

}  // namespace morivo
