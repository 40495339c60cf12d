/*
 * Moves between the document's memo lines and the single string an editor shows. That string is
 * measured in UTF-16 units by walking its UTF-8 code points, so a length taken here matches the
 * editor's positions. Compose appends the referenced memo and records its length.
 * MainFreeMemoLines cuts that many units off the end and splits the rest back into lines.
 */
#include "ui/window/FreeMemoText.h"

#include <algorithm>

#include "lib/Cp932Codec.h"

namespace morivo {

namespace {

constexpr char32_t kLastSingleUnitCodePoint = 0xFFFF;

std::size_t Utf16Units(char32_t codePoint) {
    return codePoint > kLastSingleUnitCodePoint ? 2 : 1;
}

}  // namespace

std::string JoinEditorLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += kEditorLineBreak;
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitEditorLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    // Every pass moves past one line break, so the loop ends with the text.
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", start)) {
        lines.emplace_back(text.substr(start, at - start));
        // A CR followed by LF is one break; a lone CR or LF is one too. Example: "a\r\nb\rc" gives
        // "a", "b" and "c".
        const bool crLf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        start = at + (crLf ? 2 : 1);
    }
    // The text after the last break is always added, so "a\n" ends with an empty line.
    lines.emplace_back(text.substr(start));
    return lines;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // Relies on NextCodePoint moving pos past the code point it reads; the loop ends when pos
    // reaches the end.
    for (std::size_t pos = 0; pos < utf8.size();) units += Utf16Units(NextCodePoint(utf8, pos));
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units) {
    std::size_t taken = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        // Example: "a", a code point above U+FFFF, then "b", cut at 2 units: "a" makes 1, the next
        // makes 3, over the limit, so the prefix is "a" alone.
        taken += Utf16Units(NextCodePoint(utf8, next));
        if (taken > units) break;
        pos = next;
    }
    return utf8.substr(0, pos);
}

TFreeMemoEditorText TFreeMemoEditorText::Compose(const std::vector<std::string>& mainMemo,
                                                 const std::vector<std::string>& referenceMemo) {
    TFreeMemoEditorText editor{JoinEditorLines(mainMemo), 0};
    if (referenceMemo.empty()) return editor;
    // Example: main lines "a","b" and reference "c" give Text "a\nb\nc" and ReferenceLength 2 for
    // "\nc". With no main lines the referenced part is just "c", length 1.
    std::string referencePart = mainMemo.empty() ? std::string() : std::string(kEditorLineBreak);
    referencePart += JoinEditorLines(referenceMemo);
    editor.ReferenceLength = static_cast<int>(Utf16Length(referencePart));
    editor.Text += referencePart;
    return editor;
}

std::vector<std::string> MainFreeMemoLines(std::string_view editorText, int referenceLength) {
    const std::size_t textLength = Utf16Length(editorText);
    // The count is clamped to 0..textLength, so a negative or too large value cannot underflow.
    // Example: "a\nb\nc" (5 units) with 2 keeps 3 units, "a\nb", giving lines "a" and "b".
    const std::size_t referenceUnits = std::min(textLength, static_cast<std::size_t>(std::max(referenceLength, 0)));
    return SplitEditorLines(Utf16Prefix(editorText, textLength - referenceUnits));
}

TColor ShiftColor(TColor color) {
    constexpr int kShift = 48;
    // The bits above the low three bytes are kept unchanged.
    TColor shifted = color & ~TColor{0x00FFFFFF};
    for (int byteShift = 0; byteShift < 24; byteShift += 8) {
        const int channel = (color >> byteShift) & 0xFF;  // 0..255
        // Example: 200 becomes 152, 48 becomes 96, 0 becomes 48; every result stays within 0..255.
        const int moved = channel > kShift ? channel - kShift : channel + kShift;
        shifted |= moved << byteShift;
    }
    return shifted;
}

}  // namespace morivo
