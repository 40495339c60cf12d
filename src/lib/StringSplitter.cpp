/*
 * Splits text one token per call to Next. SetText must come first; HasNext tells whether another
 * token remains.
 */
#include "lib/StringSplitter.h"

namespace morivo {

void TStringSplitter::SetText(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    atStart_ = true;
    isFirstToken_ = false;
    // An empty text gives no tokens; any other text gives at least one.
    hasNext_ = !text_.empty();
}

std::string TStringSplitter::Next() {
    std::string token;
    // An empty separator is never searched for, so the whole rest becomes one token.
    const auto found = separator_.empty() ? std::string::npos : text_.find(separator_, pos_);
    if (found != std::string::npos) {
        token = text_.substr(pos_, found - pos_);
        pos_ = found + separator_.size();
    } else {
        token = text_.substr(pos_);
        pos_ = text_.size();
        hasNext_ = false;
    }
    // True only for the token returned by the first Next after SetText.
    isFirstToken_ = atStart_;
    atStart_ = false;
    return token;
}

}  // namespace morivo
