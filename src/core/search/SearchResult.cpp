#include "core/search/SearchResult.h"

namespace morivo {

void TSearchResult::AddHit(std::string_view kind, std::string lineText, std::int32_t lineNumber, TDate date) {
    hits_.push_back(TSearchHit{date, std::string(kind), std::move(lineText), lineNumber});
}

void TSearchResult::AppendAll(const TSearchResult& other) {
    // Inserting a vector's own range into it is undefined: append a copy.
    if (&other == this) {
        AppendAll(TSearchResult(other));
        return;
    }
    hits_.insert(hits_.end(), other.hits_.begin(), other.hits_.end());
}

}  // namespace morivo
