#pragma once
// Letter case of UTF-8 text, character by character, for the searches and
// lists that ignore case.  The letters that a Japanese (CP932) text can hold
// in two cases are folded: ASCII, full-width Latin (ａ..ｚ), Greek, Cyrillic
// and the small Roman numerals (ⅰ..ⅹ).  Everything else, kana and kanji
// included, has no case and stays as it is; bytes that are not valid UTF-8
// are copied unchanged, so the byte structure of the text is kept.

#include <compare>
#include <string>
#include <string_view>

namespace morivo {

// The upper-case form of one code point (the code point itself when it has
// none).
char32_t UpperCaseCodePoint(char32_t codePoint);

// The text with every letter in upper case.
std::string UpperCaseText(std::string_view text);

// Orders two texts as their upper-case forms would be ordered byte by byte,
// without building them (a malformed byte counts as the code point of its
// value, U+0080..U+00FF).
std::strong_ordering CompareTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace morivo
