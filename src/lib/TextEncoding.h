#pragma once
// Text files written elsewhere: the program's own files are CP932, but text
// made on this platform is usually UTF-8.  Both are told apart by their
// bytes, and the user can override the guess.

#include <string>
#include <string_view>

namespace morivo {

enum class TTextEncoding {
    Auto,   // decided by DetectTextEncoding
    Cp932,  // Shift_JIS as Windows writes it
    Utf8,
};

// UTF-8 when the bytes start with the UTF-8 byte-order mark, or are valid
// UTF-8 holding at least one multi-byte character; otherwise CP932 (plain
// ASCII reads the same either way).  Never returns Auto.
TTextEncoding DetectTextEncoding(std::string_view bytes);

// The bytes as UTF-8 text, in the encoding given (Auto: detected).  CP932 is
// decoded losslessly (see Cp932Codec.h).  From UTF-8 the byte-order mark is
// dropped and bytes that are not UTF-8 are kept as they are, so writing the
// text back as CP932 gives them back unchanged.
std::string DecodeText(std::string_view bytes, TTextEncoding encoding);

}  // namespace morivo
