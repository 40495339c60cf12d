#pragma once
// The free memo as the text of an editor control: lines separated by "\n",
// and lengths in the UTF-16 units in which such controls count characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morivo {

inline constexpr std::string_view kEditorLineBreak = "\n";

// The lines joined with "\n" (no break after the last).
std::string JoinEditorLines(const std::vector<std::string>& lines);
// The text split at CR LF, CR or LF.  Unlike a file, the editor's text keeps
// a final empty line: "a\n" is "a" and "", while "" is no line at all.
std::vector<std::string> SplitEditorLines(std::string_view text);

// UTF-16 units of the UTF-8 text: two for a code point above U+FFFF.
std::size_t Utf16Length(std::string_view utf8);
// The longest prefix of at most `units` UTF-16 units, never cutting a code
// point in two.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

}  // namespace morivo
