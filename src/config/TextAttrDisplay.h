#pragma once
// How the settings keep the text-attribute choices of the settings dialog:
// the three-way display choice in a pair of keys, and the tag character;
// which tags a choice hides.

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

// Whether `display` hides the tag of an attribute name (the marks and the
// name; the attributed text stays): ShowAll hides none, HideAll the tag of
// every attribute, UserDefinedOnly those of the predefined attributes that
// the user has not defined again.  A name of no attribute is plain text.
bool HidesTextAttrTag(TTextAttrDisplay display, bool userDefined, bool predefined);

// The tag character that opens and closes an attribute, from a typed text:
// its first character (one code point, however many bytes), or empty.
std::string TextAttrTagOf(std::string_view text);

}  // namespace morivo
