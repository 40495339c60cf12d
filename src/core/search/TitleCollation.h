#pragma once
// The order of titles in lists the user reads (range items of a day, for
// instance): a fixed, Japanese-aware order that is the same on every machine.
//
// The system locale is deliberately not consulted: a Linux box rarely has a
// Japanese locale generated (strcoll then falls back to byte order), and an
// order that changes with the machine would make exported files and lane
// layouts differ between installations.  Instead two titles are compared in
// two steps:
//
// 1. By their folded forms, character by character, where folding makes
//    equal what a Japanese reader takes for the same letter:
//    - full-width ASCII (U+FF01..U+FF5E) and the ideographic space become
//      plain ASCII, and ASCII letters lower case;
//    - half-width katakana become full-width, a following half-width voiced
//      or semi-voiced mark joining the kana before it (ｶﾞ is ガ);
//    - katakana become hiragana (カ and か sort together).
//    Folded characters are ordered in three groups: first every code point
//    below the CJK ideographs (symbols, digits, Latin, kana; kana keep their
//    syllabary order, each voiced kana right after its plain one); then the
//    ideographs that CP932 holds, in CP932 (JIS X 0208) order, which puts the
//    common kanji in the order of their readings as Japanese sort tools do;
//    then all remaining code points.
// 2. When the folded forms are equal, by the original UTF-8 bytes (that is,
//    by code point), so that two different titles never compare equal and
//    sorting never depends on the order the titles came in.

#include <compare>
#include <string_view>

namespace morivo {

// Equal only for identical texts.  Malformed UTF-8 bytes take part as
// themselves and do not stop the comparison.
std::strong_ordering CompareTitles(std::string_view a, std::string_view b);

}  // namespace morivo
