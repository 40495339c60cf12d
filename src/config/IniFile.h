#pragma once
// A small ini file model of our own: sections of "key=value" lines, kept in
// the order they were read or written, with no escaping and no reordering,
// so that the settings file comes out exactly as the program writes it.
//
// Reading follows the profile rules of the settings file: section and key
// names ignore ASCII letter case; the first section of a name and the first
// key in it count; blanks around names and values are dropped, and a value
// enclosed in a matching pair of single or double quotes loses them.  Lines
// starting with ";" are comments; lines without "=" and keys before the first
// section are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Color.h"

namespace morivo {

class TIniFile {
public:
    // `text` is UTF-8 (the caller decodes the file's CP932 bytes).
    static TIniFile Parse(std::string_view text);

    // The value as read by the rules above; none when section or key is absent.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    bool KeyExists(std::string_view section, std::string_view key) const;

    // Typed reads: absent keys give `defaultValue`, and so do values that are
    // not of the type (not an integer, not a colour).
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // An integer, on when non-zero.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    TColor ReadColor(std::string_view section, std::string_view key, TColor defaultValue) const;

    // Writing.  A section appears where it is first added or written to; a
    // key appears at the end of its section, or replaces its earlier value.
    void AddSection(std::string_view section);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteColor(std::string_view section, std::string_view key, TColor value);

    // "[section]" lines, each followed by its "key=value" lines, with no
    // blanks around "=" and no empty lines.
    std::vector<std::string> Lines() const;

private:
    struct TEntry {
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };

    const TSection* FindSection(std::string_view name) const;
    TSection& SectionForWriting(std::string_view name);

    std::vector<TSection> sections_;
};

}  // namespace morivo
