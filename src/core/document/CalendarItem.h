#pragma once
// A day memo: the free text typed into one day cell, with the links found in
// it.  The links are scanned when first asked for after the text is set, so
// that loading many years of memos scans only the days someone looks at,
// and drawing and popups never scan the same text twice.

#include <string>
#include <string_view>

#include "core/search/MemoMatcher.h"
#include "core/document/URLPosition.h"
#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarItem {
public:
    explicit TCalendarItem(TDate date) : date_(date) {}

    const std::string& GetText() const { return text_; }
    TDate GetDate() const { return date_; }
    // Sorted; a link written twice (in any letter case) is held once, at its
    // first place.
    const TLinkList& GetLinks() const;

    // Stores the text (lines joined by CR LF) and rescans its links; dates
    // written without a year are read in the memo's own year.
    void SetText(std::string text);

    bool Matches(std::string_view keywords, TMatchMode mode, bool caseSensitive) const;

private:
    std::string text_;
    TDate date_;
    // Scanned on the first question after SetText.
    mutable TLinkList links_{TLinkOrder::SortedIgnoreCase};
    mutable bool linksScanned_ = true;  // an empty text has no links
};

}  // namespace morivo
