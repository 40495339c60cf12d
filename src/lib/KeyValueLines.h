#pragma once
// Records of the data file written as "Key=value" lines, one field a line.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morivo {

// "key=value".
std::string KeyValueLine(std::string_view key, std::string_view value);

// The value of the first line whose text before its first "=" equals the key
// in any letter case; the value runs to the end of the line, so it may hold
// "=" itself.  None when no line has the key.
std::optional<std::string_view> FindKeyValue(std::span<const std::string> record, std::string_view key);

// The text with every line break (CR LF, CR or LF) made one blank, so that a
// field written on one line stays on one line.
std::string OneLineText(std::string_view text);

}  // namespace morivo
