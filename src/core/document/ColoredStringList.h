#pragma once
// Texts with an optional colour of their own: the day names and series
// labels that the renderer and the printer draw.

#include <string>
#include <vector>

#include "lib/Color.h"

namespace morivo {

struct TColoredString {
    std::string Text;
    TColor Color = clDefault;  // the item's colour when HasColor, else the caller's default
    bool HasColor = false;     // the colour was given by the item
};

class TColoredStringList {
public:
    void Add(std::string text, TColor color, bool hasColor) {
        entries_.push_back(TColoredString{std::move(text), color, hasColor});
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    // Throw std::out_of_range outside 0..Count() - 1.
    const std::string& GetText(int index) const { return Entry(index).Text; }
    TColor GetColor(int index) const { return Entry(index).Color; }
    bool GetHasColor(int index) const { return Entry(index).HasColor; }
    void Clear() { entries_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    const TColoredString& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

    std::vector<TColoredString> entries_;
};

}  // namespace morivo
