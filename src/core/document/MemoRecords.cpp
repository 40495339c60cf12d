#include "core/document/MemoRecords.h"

#include <string_view>
#include <utility>
#include <vector>

#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

// The lines of the text joined by CR LF.  Memos the program wrote end every
// line in CR LF: then the text is the joined form already, but for the last
// line's end.
std::string JoinedLines(std::string_view text) {
    std::size_t lineEnds = 0;
    bool onlyCrLf = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        ++lineEnds;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        else onlyCrLf = false;
    }
    if (onlyCrLf) return std::string(text.ends_with("\r\n") ? text.substr(0, text.size() - 2) : text);
    std::string joined;
    joined.reserve(text.size() + lineEnds);
    const std::vector<std::string_view> lines = SplitLineViews(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0) joined += "\r\n";
        joined += lines[index];
    }
    return joined;
}

}  // namespace

void TMemoRecords::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    spans_.Clear();
    count_ = 0;
}

void TMemoRecords::Add(TDate date, std::size_t begin, std::size_t end) {
    TSpan& span = spans_.At(date);
    if (!span.Present) ++count_;
    span = {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), true};
}

void TMemoRecords::KeepBytes(std::string bytes, std::size_t size) {
    // The sections after the records were read into the document already;
    // giving their room back means a copy, worth it only for much room.
    bytes_ = std::move(bytes);
    bytes_.resize(count_ == 0 ? 0 : size);
    if (bytes_.size() < bytes_.capacity() / 2) bytes_.shrink_to_fit();
}

bool TMemoRecords::Has(TDate date) const {
    const TSpan* span = spans_.Find(date);
    return span && span->Present;
}

std::optional<std::string> TMemoRecords::Text(TDate date) const {
    const TSpan* span = spans_.Find(date);
    if (!span || !span->Present) return std::nullopt;
    return JoinedLines(DecodeCp932(std::string_view(bytes_).substr(span->Begin, span->End - span->Begin)));
}

std::optional<std::string> TMemoRecords::Take(TDate date) {
    std::optional<std::string> text = Text(date);
    if (text) Drop(date);
    return text;
}

void TMemoRecords::Drop(TDate date) {
    TSpan* span = spans_.Find(date);
    if (!span || !span->Present) return;
    span->Present = false;
    if (--count_ == 0) Clear();
}

}  // namespace morivo
