#pragma once
#include <string>
#include <string_view>

namespace morivo {

// The text between single quotes, every inner single quote doubled:
// it's -> 'it''s'.
std::string QuoteText(std::string_view text);

}  // namespace morivo
