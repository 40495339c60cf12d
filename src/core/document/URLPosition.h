#pragma once
// Links found in a text and the lists that hold them.
//
// Positions are byte positions in the UTF-8 text that was scanned, not in
// its CP932 form: whoever draws or selects a link converts them to the
// widths or character positions of its own control, and keeps where it
// drew them itself.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "lib/TextCase.h"

namespace morivo {

// Where a link stands in a text.
struct TURLPosition {
    std::size_t Line = 0;    // line of the text, counted from 0 (lines end at CR LF)
    std::size_t Start = 0;   // first byte of the link in its line, counted from 1
    std::size_t Length = 0;  // bytes of the link's text in the line
};

// A link text (a URL as written, or a date in the form yyyy/mm/dd) with its
// position.
struct TLinkEntry {
    std::string Text;
    TURLPosition Position;
};

enum class TLinkOrder {
    AsFound,           // in the order the scanner adds them, duplicates kept
    SortedIgnoreCase,  // sorted; a text already held in any letter case is dropped
    SortedExactCase,   // sorted; a text already held exactly is dropped
};

// An ordered list of links that owns its entries.  References to entries
// stay valid until the list is next changed.
class TLinkList {
public:
    explicit TLinkList(TLinkOrder order = TLinkOrder::AsFound) : order_(order) {}

    // Adds a link; false when a sorted list already holds the text (the new
    // entry is dropped, so the first one found is kept).
    bool Add(std::string text, const TURLPosition& position) {
        auto at = entries_.end();
        if (order_ != TLinkOrder::AsFound) {
            at = std::lower_bound(entries_.begin(), entries_.end(), text,
                                  [this](const TLinkEntry& entry, const std::string& key) {
                                      return Compare(entry.Text, key) < 0;
                                  });
            if (at != entries_.end() && Compare(at->Text, text) == 0) return false;
        }
        entries_.insert(at, TLinkEntry{std::move(text), position});
        return true;
    }

    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    TLinkOrder Order() const { return order_; }

    const TLinkEntry& operator[](std::size_t index) const { return entries_[index]; }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

private:
    std::strong_ordering Compare(const std::string& a, const std::string& b) const {
        return order_ == TLinkOrder::SortedIgnoreCase ? CompareTextIgnoreCase(a, b) : a <=> b;
    }

    TLinkOrder order_;
    std::vector<TLinkEntry> entries_;
};

}  // namespace morivo
