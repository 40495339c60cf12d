#pragma once
// Booleans as the data file writes them ("True"/"False" in the todo and
// series sections, "-1"/"0" elsewhere).  Readers accept either form wherever
// a Boolean stands.

#include <string_view>

namespace morivo {

// "True"/"False" in any letter case, or a decimal integer (optional sign;
// 0 false, any other value true).  Anything else gives `defaultValue`.
bool TextToBooleanDef(std::string_view text, bool defaultValue);

}  // namespace morivo
