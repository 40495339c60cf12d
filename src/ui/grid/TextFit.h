#pragma once
// How much of a text fits a width: the longest prefix of whole characters
// (a surrogate pair counting as one) that a test accepts, found by halving
// so that long texts take few measurements.

#include <QString>
#include <functional>

namespace morivo {

// The length in UTF-16 units of the longest prefix of whole characters for
// which `fits` (given that length) is true, assuming that a prefix that fits
// has only prefixes that fit; 0 when not even one character fits.
qsizetype LongestFittingPrefix(const QString& text, const std::function<bool(qsizetype)>& fits);

}  // namespace morivo
