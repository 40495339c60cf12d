#pragma once
// How the settings keep the text-attribute choices of the settings dialog:
// the three-way display choice in a pair of keys, and the tag character.

#include <string>
#include <string_view>

namespace morivo {

// What a popup, or a day cell, shows of the text attributes of a memo.
enum class TTextAttrDisplay { ShowAll, UserDefinedOnly, HideAll };

// The pair of keys of one choice ("HideTextAttrOn..." and
// "HidePredefinedTextAttrOn...").
struct TTextAttrHidingKeys {
    bool Hide = false;
    bool HidePredefined = false;

    bool operator==(const TTextAttrHidingKeys&) const = default;
};

// "Hide" off shows everything; both on show only the user's attributes;
// "hide" alone shows none.
TTextAttrDisplay TextAttrDisplayOf(TTextAttrHidingKeys keys);
TTextAttrHidingKeys HidingKeysOf(TTextAttrDisplay display);

// The tag character that opens and closes an attribute, from a typed text:
// its first character (one code point, however many bytes), or empty.
std::string TextAttrTagOf(std::string_view text);

}  // namespace morivo
