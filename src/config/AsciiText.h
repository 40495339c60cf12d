#pragma once
// Text helpers for the settings: comparisons that ignore the letter case of
// ASCII letters only (names of ini sections and keys, text attributes and
// zoom presets are compared this way; other characters compare as they
// are), and trimming of blanks (spaces and tabs).

#include <string>
#include <string_view>

namespace morivo {

bool SameTextAscii(std::string_view a, std::string_view b);
// <0, 0 or >0 like strcmp, after folding ASCII upper case to lower case.
int CompareTextAscii(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view text);
// Without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text);

}  // namespace morivo
