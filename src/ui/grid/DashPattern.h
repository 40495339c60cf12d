#pragma once
// The dash rhythm of a range line's pen style, in device pixels.  Every
// style repeats after kPeriod screen pixels, so a line cut into day cells
// runs on seamlessly when each cell starts the rhythm at its offset from the
// first.  On a printer every length is multiplied by the renderer's scale,
// as the line's width is, so that a print shows the screen's rhythm.

#include <cstdint>
#include <vector>

namespace morivo {

// A painted stretch [From, To) of a line.
struct TDash {
    int From = 0;
    int To = 0;

    bool operator==(const TDash&) const = default;
};

class TDashPattern {
public:
    static constexpr int kPeriod = 24;

    // The `PenStyle` value of a range item, unknown values being solid;
    // `scale` device pixels per screen pixel.
    explicit TDashPattern(std::uint8_t penStyle, int scale = 1);

    bool IsSolid() const { return segments_.size() == 1; }
    // The length after which the rhythm repeats, in device pixels.
    int Period() const { return period_; }

    // The dashes of the line from x1 up to x2 (exclusive) when the rhythm
    // begins at `origin`, which may lie left of x1.
    std::vector<TDash> Dashes(int x1, int x2, int origin) const;

private:
    std::vector<int> segments_;  // lengths, painted and gap alternately, summing to period_
    int period_;
};

}  // namespace morivo
