/*
 * Splits the keyword text once at blanks and tests memo texts against it with a byte search. The
 * keywords are combined by all_of in AND mode and by any_of in OR mode.
 */
#include "core/search/MemoMatcher.h"

#include <algorithm>

#include "lib/StringSplitter.h"
#include "lib/TextCase.h"

namespace morivo {

TMemoMatcher::TMemoMatcher(std::string_view keywords, TMatchMode mode, bool caseSensitive)
    : mode_(mode), caseSensitive_(caseSensitive) {
    TStringSplitter splitter(" ");
    splitter.SetText(std::string(keywords));
    while (splitter.HasNext()) {
        std::string keyword = splitter.Next();
        // Each keyword is folded on its own after splitting, and there is no cap on how many are
        // kept.
        if (!keyword.empty()) keywords_.push_back(caseSensitive ? std::move(keyword) : UpperCaseText(keyword));
    }
}

bool TMemoMatcher::Matches(std::string_view text) const {
    if (keywords_.empty()) return false;
    // The folded copy is made only when case is ignored.
    const std::string foldedText = caseSensitive_ ? std::string() : UpperCaseText(text);
    const std::string_view searched = caseSensitive_ ? text : std::string_view(foldedText);
    // UTF-8 never matches in the middle of a character, so a byte search is a
    // character search.
    const auto hits = [searched](const std::string& keyword) {
        return searched.find(keyword) != std::string_view::npos;
    };
    return mode_ == TMatchMode::And ? std::all_of(keywords_.begin(), keywords_.end(), hits)
                                    : std::any_of(keywords_.begin(), keywords_.end(), hits);
}

}  // namespace morivo
