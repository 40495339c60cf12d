/*
 * Holds one day's memo text and finds its links lazily: SetText clears the links and marks them
 * unscanned, and GetLinks scans once, reading dates in the memo's year.
 */
#include "core/document/CalendarItem.h"

#include "core/document/URLExtractor.h"

namespace morivo {

void TCalendarItem::SetText(std::string text) {
    text_ = std::move(text);
    links_.Clear();
    linksScanned_ = false;
}

const TLinkList& TCalendarItem::GetLinks() const {
    if (!linksScanned_) {
        GetURLExtractor().ExtractLinks(text_, links_, date_.Year());
        linksScanned_ = true;
    }
    return links_;
}

bool TCalendarItem::Matches(std::string_view keywords, TMatchMode mode, bool caseSensitive) const {
    return TMemoMatcher(keywords, mode, caseSensitive).Matches(text_);
}

}  // namespace morivo
