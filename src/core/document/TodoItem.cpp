#include "core/document/TodoItem.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/document/URLExtractor.h"
#include "lib/BooleanText.h"
#include "lib/KeyValueLines.h"

namespace morivo {

namespace {

constexpr std::string_view kBeginItemLine = "__BEGIN_TODO_ITEM__";
constexpr std::string_view kEndItemLine = "__END_TODO_ITEM__";
constexpr std::string_view kNameKey = "Name";
constexpr std::string_view kCheckedKey = "Checked";
constexpr std::string_view kLastUpdatedKey = "LastUpdated";

// The keys may come in any order within the record. A missing name gives an empty text and a
// missing or unreadable LastUpdated gives `today`. The day is known before the constructor scans
// the text, so stored dates are read in the stored year.
std::unique_ptr<TTodoItem> ReadTodoRecord(std::span<const std::string> record, TDate today) {
    const auto lastUpdated = FindKeyValue(record, kLastUpdatedKey);
    const auto name = FindKeyValue(record, kNameKey);
    const auto checked = FindKeyValue(record, kCheckedKey);
    auto item = std::make_unique<TTodoItem>(std::string(name.value_or("")),
                                            lastUpdated ? TextToDateDef(*lastUpdated, today) : today);
    // Set after construction: the done mark plays no part in the scan. Only a present value that
    // reads as true marks the entry done.
    item->Checked = checked && TextToBooleanDef(*checked, false);
    return item;
}

}  // namespace

TTodoItem::TTodoItem() : lastUpdated_(TDate::Today()) {}

// Scanning here keeps the links and dates in step with the text from the start. The default
// constructor needs no scan, since an empty text has no links and dateCount_ starts at 0.
TTodoItem::TTodoItem(std::string name, TDate lastUpdated) : name_(std::move(name)), lastUpdated_(lastUpdated) {
    UpdateDates();
}

void TTodoItem::SetName(std::string name, TDate today) {
    // lastUpdated_ changes before UpdateDates, so a changed text is scanned in the year of
    // `today`. For example, "3/1" typed into an entry on a day of a new year then means March 1 of
    // that year.
    if (name != name_) lastUpdated_ = today;
    name_ = std::move(name);
    UpdateDates();
}

TDate TTodoItem::GetDate(std::int32_t index) const {
    // The check is against dateCount_, not the array size, so slots left over from an earlier scan
    // are never returned.
    if (index < 0 || index >= dateCount_) throw std::out_of_range("TTodoItem::GetDate");
    return dates_[static_cast<std::size_t>(index)];
}

const std::string& TTodoItem::GetLink(std::int32_t index) const {
    if (index < 0 || index >= LinkCount()) throw std::out_of_range("TTodoItem::GetLink");
    return links_[static_cast<std::size_t>(index)].Text;
}

void TTodoItem::UpdateDates() {
    // ExtractLinks empties links_ first, so no links from the previous text survive.
    GetURLExtractor().ExtractLinks(name_, links_, lastUpdated_.Year());
    dateCount_ = 0;
    for (const TLinkEntry& link : links_) {
        if (dateCount_ == kMaxTodoDates) break;
        TDate date;
        // Only link texts that TryTextToDate accepts become dates. A ninth date stays in links_
        // but gets no slot here.
        if (TryTextToDate(link.Text, date))
            dates_[static_cast<std::size_t>(dateCount_++)] = date;
    }
}

std::int32_t TTodoList::Add(std::unique_ptr<TTodoItem> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
}

std::int32_t TTodoList::IndexOf(const TTodoItem& item) const {
    // Entries are matched by address, so two entries with equal text are still told apart.
    const auto at = std::ranges::find_if(items_, [&item](const auto& held) { return held.get() == &item; });
    return at == items_.end() ? -1 : static_cast<std::int32_t>(at - items_.begin());
}

bool TTodoList::Remove(const TTodoItem& item) {
    const std::int32_t index = IndexOf(item);
    if (index < 0) return false;
    // Erasing destroys the unique_ptr, which frees the entry; pointers to it held elsewhere must
    // not be used afterwards.
    items_.erase(items_.begin() + index);
    return true;
}

void TTodoList::MoveItem(const TTodoItem& item, const TTodoItem* target) {
    const std::int32_t from = IndexOf(item);
    // Without a target the entry goes to the last index; an empty list gives -1 here, but then
    // `from` is -1 as well.
    const std::int32_t to = target ? IndexOf(*target) : Count() - 1;
    if (from < 0 || to < 0) return;
    // Taking the entry out and putting it in at `to` is a rotation of the
    // span between the two indexes.
    const auto first = items_.begin();
    // With A B C D, moving A (0) to C's index 2 rotates [0,3) to give B C A D. Moving D (3) to B's
    // index 1 rotates [1,4) to give A D B C. When from equals to, the else branch rotates a
    // one-element range, which changes nothing.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void TTodoList::WriteSection(std::vector<std::string>& lines) const {
    for (const auto& item : items_) {
        lines.emplace_back(kBeginItemLine);
        lines.push_back(KeyValueLine(kNameKey, OneLineText(item->GetName())));
        lines.push_back(KeyValueLine(kCheckedKey, item->Checked ? "True" : "False"));
        lines.push_back(KeyValueLine(kLastUpdatedKey, DateToText(item->GetLastUpdated())));
        lines.emplace_back(kEndItemLine);
    }
}

std::unique_ptr<TTodoList> ReadTodoList(const std::vector<std::string>& lines, std::int32_t first,
                                        std::int32_t last, TDate today) {
    auto list = std::make_unique<TTodoList>();
    const auto begin = static_cast<std::size_t>(std::max(first, 0));
    // Example: first = -3 and last = 2 over 10 lines read indexes 0 to 2, and last = 50 stops at
    // index 9.
    const auto end = std::min(static_cast<std::size_t>(std::max(last + 1, 0)), lines.size());
    // The lines since the last begin line.  An end line makes an entry of them
    // but keeps them: only a begin line starts a new record.
    std::vector<std::string> record;
    for (std::size_t i = begin; i < end; ++i) {
        const std::string& line = lines[i];
        if (line == kBeginItemLine)
            record.clear();
        else if (line == kEndItemLine)
            list->Add(ReadTodoRecord(record, today));
        else
            record.push_back(line);
    }
    return list;
}

}  // namespace morivo
