#pragma once
// The free memo as the text of an editor control: lines separated by "\n",
// and lengths in the UTF-16 units in which such controls count characters.
// The editor shows the main document's memo followed by the memos of the
// referenced files, which it protects against editing and gives back
// without.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Color.h"

namespace morivo {

inline constexpr std::string_view kEditorLineBreak = "\n";

// The editor's text: the main memo, then the referenced part, which is the
// last ReferenceLength UTF-16 units of Text (coloured and protected).
struct TFreeMemoEditorText {
    std::string Text;
    int ReferenceLength = 0;  // UTF-16 units; 0 when no referenced memo is shown

    // The line break between the two parts belongs to the referenced part,
    // so the user's text can end without one.
    static TFreeMemoEditorText Compose(const std::vector<std::string>& mainMemo,
                                       const std::vector<std::string>& referenceMemo);
};

// The main document's memo lines of an editor text whose last
// `referenceLength` UTF-16 units are the referenced part.
std::vector<std::string> MainFreeMemoLines(std::string_view editorText, int referenceLength);

// The editor's colour for the referenced part: each of the red, green and
// blue bytes b becomes b - 48 when b > 48, else b + 48.
TColor ShiftColor(TColor color);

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
