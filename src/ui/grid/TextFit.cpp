#include "ui/grid/TextFit.h"

#include <vector>

namespace morivo {
namespace {

// The end of every whole character of the text, in UTF-16 units.
std::vector<qsizetype> CharacterEnds(const QString& text) {
    std::vector<qsizetype> ends;
    ends.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ends.push_back(i + 1);
    }
    return ends;
}

// Halving a range of at most 2^62 counts takes fewer steps than this.
constexpr int kMaxHalvings = 64;

}  // namespace

qsizetype LongestFittingPrefix(const QString& text, const std::function<bool(qsizetype)>& fits) {
    const std::vector<qsizetype> ends = CharacterEnds(text);
    // Counts of characters: `fitting` is known to fit (none at first),
    // `failing` known not to (one past all at first).
    std::size_t fitting = 0;
    std::size_t failing = ends.size() + 1;
    for (int step = 0; failing - fitting > 1 && step < kMaxHalvings; ++step) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        if (fits(ends[middle - 1])) {
            fitting = middle;
        } else {
            failing = middle;
        }
    }
    return fitting == 0 ? 0 : ends[fitting - 1];
}

}  // namespace morivo
