#pragma once
// Text attributes: named colours and styles that a day memo applies to parts
// of its text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Font.h"
#include "lib/Color.h"

namespace morivo {

struct TTextAttribute {
    TColor Color = clDefault;  // clDefault keeps the colour of the day memo font
    TFontStyles Style = 0;

    bool operator==(const TTextAttribute&) const = default;
};

// An ordered list of name -> attribute; names are looked up ignoring ASCII
// letter case, the first match counting.
class TTextAttributeList {
public:
    void Add(std::string_view name, TTextAttribute attribute);
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& Name(int index) const { return entries_.at(static_cast<std::size_t>(index)).first; }
    const TTextAttribute& Attribute(int index) const { return entries_.at(static_cast<std::size_t>(index)).second; }
    TTextAttribute& Attribute(int index) { return entries_.at(static_cast<std::size_t>(index)).second; }
    // None when absent.  The pointer lasts until the list changes.
    const TTextAttribute* Find(std::string_view name) const;
    void Clear() { entries_.clear(); }

    bool operator==(const TTextAttributeList&) const = default;

private:
    std::vector<std::pair<std::string, TTextAttribute>> entries_;
};

// For each of the twenty standard colours, its Japanese name and then its
// English name ("red" for clRed), both mapped to that colour without style.
TTextAttributeList PredefinedTextAttributes();

}  // namespace morivo
