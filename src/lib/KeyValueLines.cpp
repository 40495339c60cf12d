/*
 * Builds, finds and flattens the key=value lines of a record; FindKeyValue compares keys with
 * CompareTextIgnoreCase, so "note" finds "Note".
 */
#include "lib/KeyValueLines.h"

#include "lib/TextCase.h"

namespace morivo {

std::string KeyValueLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append(1, '=').append(value);
    return line;
}

std::optional<std::string_view> FindKeyValue(std::span<const std::string> record, std::string_view key) {
    for (const std::string& line : record) {
        const std::size_t equals = line.find('=');
        // A line without "=" holds no key and is skipped.
        if (equals == std::string::npos) continue;
        const std::string_view text(line);
        // Only the text before the first "=" is the key, so "Note=a=b" yields "a=b".
        if (CompareTextIgnoreCase(text.substr(0, equals), key) == 0) return text.substr(equals + 1);
    }
    return std::nullopt;
}

std::string OneLineText(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The CR of a CR LF pair is dropped, so the pair becomes one blank, not two: "a\r\nb"
        // gives "a b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
        line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

}  // namespace morivo
