#pragma once
// Todo entries: a one-line text and a done mark.  Dates written in the text,
// with or without a year, tie the entry to those days; they are found once,
// whenever the text is set, so that drawing and matching compare day serials
// only.  The list of a document keeps its entries in the order of the todo
// panel and of the data file.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/document/URLPosition.h"
#include "lib/CalendarDate.h"

namespace morivo {

// At most this many dates of an entry's text tie it to days; later ones are
// links only.
inline constexpr std::int32_t kMaxTodoDates = 8;

class TTodoItem {
public:
    // Empty text, not done, last updated today.
    TTodoItem();
    // An entry as stored: its dates are read with the year of `lastUpdated`.
    TTodoItem(std::string name, TDate lastUpdated);

    const std::string& GetName() const { return name_; }
    // A text different from the present one (exact comparison) makes `today`
    // the last update; the dates are then read again in its year.
    void SetName(std::string name, TDate today);
    void SetName(std::string name) { SetName(std::move(name), TDate::Today()); }

    // The day of creation or of the last change of the text; the done mark
    // does not count as a change.
    TDate GetLastUpdated() const { return lastUpdated_; }

    // The days named in the text, in order of appearance, repeats included.
    std::span<const TDate> Dates() const { return {dates_.data(), static_cast<std::size_t>(dateCount_)}; }
    std::int32_t GetDateCount() const { return dateCount_; }
    // 0 <= index < GetDateCount(); throws std::out_of_range otherwise.
    TDate GetDate(std::int32_t index) const;

    // The URLs and dates of the text in the order the scanner finds them
    // (dates as yyyy/mm/dd).
    const TLinkList& GetLinks() const { return links_; }
    std::int32_t LinkCount() const { return static_cast<std::int32_t>(links_.Count()); }
    // 0 <= index < LinkCount(); throws std::out_of_range otherwise.
    const std::string& GetLink(std::int32_t index) const;

    bool Checked = false;  // done

private:
    void UpdateDates();

    std::string name_;
    TDate lastUpdated_;
    std::int32_t dateCount_ = 0;  // 0..kMaxTodoDates
    std::array<TDate, kMaxTodoDates> dates_{};
    TLinkList links_{TLinkOrder::AsFound};
};

// The todo entries of a document; the list owns them.
class TTodoList {
public:
    using TItems = std::vector<std::unique_ptr<TTodoItem>>;

    // Appends and takes ownership; returns the new entry's index.
    std::int32_t Add(std::unique_ptr<TTodoItem> item);
    // Takes the entry out and frees it; false (nothing freed) when it is not
    // in the list.
    bool Remove(const TTodoItem& item);
    void Clear() { items_.clear(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Throws std::out_of_range for an index outside 0..Count() - 1.
    const TTodoItem& GetItem(std::int32_t index) const { return *items_.at(static_cast<std::size_t>(index)); }
    TTodoItem& GetItem(std::int32_t index) { return *items_.at(static_cast<std::size_t>(index)); }
    // -1 when the entry is not in the list.
    std::int32_t IndexOf(const TTodoItem& item) const;

    // Moves the entry to the index the target holds now, or to the end
    // without a target.  Nothing happens when either is not in the list.
    void MoveItem(const TTodoItem& item, const TTodoItem* target);

    // Appends the body of the todo section, five lines per entry; nothing for
    // an empty list.  The header line is the document's.
    void WriteSection(std::vector<std::string>& lines) const;

    TItems::const_iterator begin() const { return items_.begin(); }
    TItems::const_iterator end() const { return items_.end(); }

private:
    TItems items_;
};

// Builds a list from the todo section body in lines[first..last] (inclusive,
// clipped to the lines that exist).  Never fails on content: a missing or bad
// date gives `today`, a missing or bad done mark false, stray lines and an
// entry without its end line are dropped.
std::unique_ptr<TTodoList> ReadTodoList(const std::vector<std::string>& lines, std::int32_t first,
                                        std::int32_t last, TDate today = TDate::Today());

}  // namespace morivo
