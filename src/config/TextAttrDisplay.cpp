/*
 * Converts between the three-way display choice and its pair of boolean keys, and decides for each
 * attribute whether its tag is hidden. It also takes the first code point of a typed text as the
 * tag character.
 */
#include "config/TextAttrDisplay.h"

#include "lib/Cp932Codec.h"

namespace morivo {

TTextAttrDisplay TextAttrDisplayOf(TTextAttrHidingKeys keys) {
    if (!keys.Hide) return TTextAttrDisplay::ShowAll;
    return keys.HidePredefined ? TTextAttrDisplay::UserDefinedOnly : TTextAttrDisplay::HideAll;
}

TTextAttrHidingKeys HidingKeysOf(TTextAttrDisplay display) {
    // Round-trips with TextAttrDisplayOf: UserDefinedOnly gives {true, true}, HideAll gives {true,
    // false} and ShowAll gives {false, false}.
    return {display != TTextAttrDisplay::ShowAll, display == TTextAttrDisplay::UserDefinedOnly};
}

bool HidesTextAttrTag(TTextAttrDisplay display, bool userDefined, bool predefined) {
    switch (display) {
    case TTextAttrDisplay::ShowAll: return false;
    case TTextAttrDisplay::UserDefinedOnly: return predefined && !userDefined;
    case TTextAttrDisplay::HideAll: return predefined || userDefined;
    }
    return false;
}

std::string TextAttrTagOf(std::string_view text) {
    if (text.empty()) return std::string();
    std::size_t end = 0;
    // NextCodePoint moves end past the first code point, so a multibyte first character is kept
    // whole.
    NextCodePoint(text, end);
    return std::string(text.substr(0, end));
}

}  // namespace morivo
