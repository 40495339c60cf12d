/*
 * Handles pen fields, the display text and the sort order of single range items. It also holds two
 * lists that find items by address, not by value. The reference list only points at items and is
 * sorted for display; the owning list keeps file order and feeds the index. An item that
 * TRangeItemList::Remove frees is no longer live for any reference list still pointing at it.
 */
#include "core/document/RangeItem.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/references/RangeItemManager.h"
#include "core/search/TitleCollation.h"

namespace morivo {
namespace {

// PenStyle by style code; the codes list dotted before dashed, the pen
// style numbers the other way round.
constexpr std::array<std::uint8_t, 5> kPenStyleOfCode = {
    kPenStyleSolid, kPenStyleDot, kPenStyleDash, kPenStyleDashDot, kPenStyleDashDotDot,
};

}  // namespace

TRangeItem::TRangeItem(std::string ownerFileName, TDate startDate, TDate endDate)
    : OwnerFileName(std::move(ownerFileName)), StartDate(startDate), EndDate(endDate) {}

// Width 0 becomes 1 and 9 becomes 5.
void TRangeItem::SetPenWidth(std::int32_t width) { PenWidth = std::clamp(width, kMinRangePenWidth, kMaxRangePenWidth); }

void TRangeItem::SetPenStyleCode(std::int32_t code) {
    const bool known = code >= 0 && code < static_cast<std::int32_t>(kPenStyleOfCode.size());
    // Code 1 gives kPenStyleDot (2); a code such as -1 or 5 gives solid.
    PenStyle = known ? kPenStyleOfCode[static_cast<std::size_t>(code)] : kPenStyleSolid;
}

std::int32_t TRangeItem::GetPenStyleCode() const {
    // The reverse lookup of SetPenStyleCode: PenStyle 2 is found at index 1 and gives code 1; a
    // PenStyle not in the table, such as 7, gives code 0.
    const auto found = std::find(kPenStyleOfCode.begin(), kPenStyleOfCode.end(), PenStyle);
    return found == kPenStyleOfCode.end() ? 0 : static_cast<std::int32_t>(found - kPenStyleOfCode.begin());
}

std::string TRangeItem::GetDisplayText() const {
    // The year is not shown, so an item crossing the new year reads, for example, "12/30 - 1/2".
    return Title + "  (" + FormatDate(StartDate, "m/d") + " - " + FormatDate(EndDate, "m/d") + ")";
}

std::weak_ordering CompareRangeItems(const TRangeItem& a, const TRangeItem& b) {
    if (const auto byStart = a.StartDate <=> b.StartDate; byStart != 0) return byStart;
    // The operands are reversed here: with equal starts, ends 8/5 and 8/3 put the 8/5 item first.
    if (const auto byEnd = b.EndDate <=> a.EndDate; byEnd != 0) return byEnd;
    return CompareTitles(a.Title, b.Title);
}

bool TRangeItemReferenceList::Remove(const TRangeItem& item) {
    // Compares addresses, so another item with equal fields is never matched.
    const auto found = std::find(items_.begin(), items_.end(), &item);
    if (found == items_.end()) return false;
    items_.erase(found);
    return true;
}

void TRangeItemReferenceList::Sort() {
    // Being stable, the sort keeps equivalent items in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TRangeItem* a, const TRangeItem* b) { return CompareRangeItems(*a, *b) < 0; });
}

std::string TRangeItemReferenceList::GetDisplayText() const {
    std::string text;
    // Each item's line ends in CR LF, the last one included.
    for (const TRangeItem* item : items_) text += item->GetDisplayText() + "\r\n";
    return text;
}

TRangeItem& TRangeItemList::Add(std::unique_ptr<TRangeItem> item) {
    items_.push_back(std::move(item));
    // The item lives on the heap, so the reference stays valid when the vector reallocates.
    return *items_.back();
}

TRangeItemList::TItems::iterator TRangeItemList::Position(const TRangeItem& item) {
    // Matches by address, like TRangeItemReferenceList::Remove.
    return std::find_if(items_.begin(), items_.end(),
                        [&](const std::unique_ptr<TRangeItem>& owned) { return owned.get() == &item; });
}

bool TRangeItemList::Remove(const TRangeItem& item) {
    const auto found = Position(item);
    if (found == items_.end()) return false;
    // Erasing the unique_ptr frees the item.
    items_.erase(found);
    return true;
}

TRangeItem* TRangeItemList::Find(const TRangeItem& item) {
    const auto found = Position(item);
    // Gives write access to an owned item found through a const reference.
    return found == items_.end() ? nullptr : found->get();
}

void TRangeItemList::IndexAll(TRangeItemManager& index, TDate& earliestStart, TDate& latestEnd) const {
    for (const auto& item : items_) {
        index.AddItem(*item);
        // Starting from MaxCalendarDate..MinCalendarDate, the first item sets both bounds.
        earliestStart = std::min(earliestStart, item->StartDate);
        latestEnd = std::max(latestEnd, item->EndDate);
    }
}

}  // namespace morivo
