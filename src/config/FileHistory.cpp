#include "config/FileHistory.h"

#include <algorithm>

namespace morivo {

void TFileHistory::SetSize(int size) { entries_.resize(static_cast<std::size_t>(std::max(size, 0))); }

void TFileHistory::Add(std::string_view path) {
    if (entries_.empty()) return;
    auto it = std::find(entries_.begin(), entries_.end(), path);
    if (it == entries_.end()) it = entries_.end() - 1;  // the oldest makes room
    // Shift the entries before `it` one place back and put the path first.
    std::rotate(entries_.begin(), it, it + 1);
    entries_.front() = std::string(path);
}

bool TFileHistory::HasAny() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const std::string& entry) { return !entry.empty(); });
}

void TFileHistory::Clear() { std::fill(entries_.begin(), entries_.end(), std::string()); }

}  // namespace morivo
