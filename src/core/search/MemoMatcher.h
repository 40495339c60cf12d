#pragma once
// Keyword matching of memo texts, as the marking toolbar and the memo search
// use it.  The keywords are split at the ASCII blank (a full-width blank is
// part of a keyword) and prepared once, so one matcher can test many memos.

#include <string>
#include <string_view>
#include <vector>

namespace morivo {

enum class TMatchMode {
    And = 0,  // every keyword occurs
    Or = 1,   // at least one keyword occurs
};

class TMemoMatcher {
public:
    TMemoMatcher(std::string_view keywords, TMatchMode mode, bool caseSensitive);

    // True when the keywords occur in the text as the mode asks; always false
    // when the keyword text holds no keyword.  Without case sensitivity both
    // sides are compared in upper case, character by character.
    bool Matches(std::string_view text) const;

private:
    std::vector<std::string> keywords_;  // upper-cased unless case-sensitive
    TMatchMode mode_;
    bool caseSensitive_;
};

}  // namespace morivo
