#pragma once
// The recently opened files: a list of fixed length, index 0 the most
// recent, empty texts in the places not yet taken.

#include <string>
#include <string_view>
#include <vector>

namespace morivo {

class TFileHistory {
public:
    explicit TFileHistory(int size = 0) { SetSize(size); }

    // Drops entries at the old end, or appends empty ones there; a negative
    // size counts as 0.
    void SetSize(int size);
    // Nothing when the size is 0.  A path already present moves to the most
    // recent place; otherwise the oldest entry goes and the path comes first.
    // Paths are compared exactly: on this system two spellings differing in
    // letter case are two files.
    void Add(std::string_view path);
    const std::string& Get(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsSet(int index) const { return !Get(index).empty(); }
    bool HasAny() const;
    // Every entry becomes empty; the size stays.
    void Clear();

private:
    std::vector<std::string> entries_;
};

}  // namespace morivo
