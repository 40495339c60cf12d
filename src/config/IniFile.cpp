/*
 * Parses settings text into an ordered list of sections, each an ordered list of raw key and value
 * entries, and serves typed reads and writes over that list. Parse fills sections_ once. Every
 * read goes through Value, which finds the first section and then the first key that match in any
 * ASCII case, and strips one pair of matching quotes from the result. Writes go through
 * SectionForWriting: they replace the first matching key in place or append a new one, and they
 * flatten line breaks so that Lines can emit each entry as a single line in stored order.
 */
#include "config/IniFile.h"

#include <algorithm>

#include "config/AsciiText.h"
#include "config/IntegerText.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

// Only a pair that opens and closes with the same quote is removed: 'a' gives a, a value quoted
// with ' at the front and " at the back stays as it is, and a lone quote character (size 1) is
// kept.
std::string_view StripMatchingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value must stay on its line: a line break inside it would start a new key.
std::string OneLine(std::string_view value) {
    std::string line(value);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// The first element of `range` whose `Name` or `Key` (through `nameOf`) equals `name` in any ASCII case.
template <class Range, class NameOf>
auto FindNamed(Range& range, std::string_view name, NameOf nameOf) {
    return std::find_if(range.begin(), range.end(),
                        [&](const auto& item) { return SameTextAscii(nameOf(item), name); });
}

// Adapters that let the one FindNamed template compare sections by Name and entries by Key.
const auto kSectionName = [](const auto& section) -> std::string_view { return section.Name; };
const auto kEntryKey = [](const auto& entry) -> std::string_view { return entry.Key; };

}  // namespace

TIniFile TIniFile::Parse(std::string_view text) {
    TIniFile ini;
    // Null until the first "[" line, so key lines that come before any section are dropped.
    TSection* current = nullptr;
    for (const std::string& rawLine : SplitLines(text)) {
        const std::string_view line = TrimBlanks(rawLine);
        // The line is trimmed first, so an indented ";" still marks a comment.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without "]" the name runs to the end of the line ("[Main" gives Main). With it,
            // "[Main]x" gives Main and the text after "]" is ignored.
            const std::string_view name = line.substr(1, close == std::string_view::npos ? line.npos : close - 1);
            // A repeated section name makes a second section instead of merging into the first.
            // FindSection only ever finds the first one, so the later one is kept for Lines but is
            // never read.
            current = &ini.sections_.emplace_back(TSection{std::string(TrimBlanks(name)), {}});
            continue;
        }
        // The first "=" splits the line, so "a=b=c" gives key a and value b=c.
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        current->Entries.push_back(
            TEntry{std::string(TrimBlanks(line.substr(0, equals))), std::string(TrimBlanks(line.substr(equals + 1)))});
    }
    return ini;
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
    const auto it = FindNamed(sections_, name, kSectionName);
    return it == sections_.end() ? nullptr : &*it;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
    const TSection* found = FindSection(section);
    if (found == nullptr) return std::nullopt;
    const auto it = FindNamed(found->Entries, key, kEntryKey);
    if (it == found->Entries.end()) return std::nullopt;
    // Quotes are stripped only on the way out. The stored value keeps them, so Lines writes back
    // what was read.
    return std::string(StripMatchingQuotes(it->Value));
}

bool TIniFile::KeyExists(std::string_view section, std::string_view key) const {
    return Value(section, key).has_value();
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return Value(section, key).value_or(std::string(defaultValue));
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    const auto text = Value(section, key);
    std::int32_t value = 0;
    // A value that is present but is not an integer (abc, 1.5) also gives defaultValue, the same
    // as a missing key.
    return text && TryTextToInteger(*text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Goes through ReadInteger, so 2 or -1 read as true, while a non-number such as true falls
    // back to defaultValue.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TColor TIniFile::ReadColor(std::string_view section, std::string_view key, TColor defaultValue) const {
    const auto text = Value(section, key);
    TColor value = 0;
    return text && TryTextToColor(*text, value) ? value : defaultValue;
}

// Finds or creates a section, appending new ones at the end. An existing section keeps the letter
// case it was first given.
TIniFile::TSection& TIniFile::SectionForWriting(std::string_view name) {
    const auto it = FindNamed(sections_, name, kSectionName);
    if (it != sections_.end()) return *it;
    return sections_.emplace_back(TSection{std::string(name), {}});
}

void TIniFile::AddSection(std::string_view section) { SectionForWriting(section); }

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    TSection& target = SectionForWriting(section);
    const auto it = FindNamed(target.Entries, key, kEntryKey);
    // Only the first matching key is replaced, and the stored key keeps its original case.
    if (it != target.Entries.end()) it->Value = OneLine(value);
    else target.Entries.push_back(TEntry{std::string(key), OneLine(value)});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteColor(std::string_view section, std::string_view key, TColor value) {
    WriteString(section, key, ColorToText(value));
}

std::vector<std::string> TIniFile::Lines() const {
    std::vector<std::string> lines;
    for (const TSection& section : sections_) {
        // Names and values are written raw, so quotes that Value strips when reading appear in the
        // output.
        lines.push_back("[" + section.Name + "]");
        for (const TEntry& entry : section.Entries) lines.push_back(entry.Key + "=" + entry.Value);
    }
    return lines;
}

}  // namespace morivo
