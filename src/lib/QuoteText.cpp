/*
 * Quotes text in single quotes, doubling inner ones so the closing quote stays distinct.
 */
#include "lib/QuoteText.h"

namespace morivo {

std::string QuoteText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

}  // namespace morivo
