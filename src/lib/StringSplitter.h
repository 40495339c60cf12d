#pragma once
// A tokenizer by a separator (CR LF unless given).  Text is UTF-8, in which
// no byte of a multi-byte character can be taken for an ASCII separator, so
// a plain search finds separators only at character boundaries.

#include <string>
#include <string_view>

namespace morivo {

class TStringSplitter {
public:
    TStringSplitter() = default;
    explicit TStringSplitter(std::string separator) : separator_(std::move(separator)) {}

    void SetText(std::string text);
    void SetSeparator(std::string separator) { separator_ = std::move(separator); }
    // The next token; the text a,,b with "," gives a, "" and b; a text ending
    // in the separator gives a final empty token; an empty text gives none.
    std::string Next();

    bool HasNext() const { return hasNext_; }
    bool IsFirstToken() const { return isFirstToken_; }

private:
    std::string text_;
    std::size_t pos_ = 0;  // start of the part not yet returned
    std::string separator_ = "\r\n";
    bool atStart_ = false;
    bool isFirstToken_ = false;
    bool hasNext_ = false;
};

}  // namespace morivo
