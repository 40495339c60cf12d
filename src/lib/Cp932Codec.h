#pragma once
// Conversion between the program's UTF-8 text and CP932 (Windows Japanese),
// the encoding of every file the program reads or writes.
//
// Decoding never fails and never loses a byte: a byte that is not part of a
// valid CP932 character becomes one code point of the range
// U+10FF00..U+10FFFF (private use, never produced by CP932), and encoding
// turns such a code point back into the same byte.  So a file with stray bytes
// is written back unchanged.
//
// A code point that CP932 cannot hold is an error for the caller
// (Cp932EncodeException), never a silent "?".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morivo {

class Cp932EncodeException : public std::runtime_error {
public:
    Cp932EncodeException(char32_t codePoint, std::string character);
    // The code point that has no CP932 form and its UTF-8 text.
    char32_t CodePoint() const { return codePoint_; }
    const std::string& Character() const { return character_; }

private:
    char32_t codePoint_;
    std::string character_;
};

// CP932 bytes -> UTF-8.  Lossless (see above).
std::string DecodeCp932(std::string_view bytes);

// UTF-8 -> CP932 bytes.  Throws Cp932EncodeException for the first character
// without a CP932 form.  Malformed UTF-8 bytes are passed through unchanged.
std::string EncodeCp932(std::string_view utf8);

// As EncodeCp932, but reports the first character without a CP932 form
// through `bad` (its UTF-8 text) and returns false instead of throwing.
bool TryEncodeCp932(std::string_view utf8, std::string& out, std::string* bad = nullptr);
// As TryEncodeCp932, but appends to `out`, which after a failure holds the
// bytes of the characters before the bad one.
bool AppendCp932(std::string_view utf8, std::string& out, std::string* bad = nullptr);

// Number of bytes of the CP932 form of the text; characters without one
// count as two bytes (the width they would take on screen).  Used where
// something the user sees is measured in bytes (captions cut to n bytes).
std::size_t Cp932Length(std::string_view utf8);

// The longest prefix of `utf8` whose CP932 form has at most `maxBytes`
// bytes, never cutting a character in two.
std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes);

// UTF-8 helpers shared by the codec's users.
// Decodes the code point at `pos` and advances `pos`; a malformed byte comes
// back as itself (0x80..0xFF) with `pos` advanced by one.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace morivo
