#include "lib/TextEncoding.h"

#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Valid UTF-8 with at least one character beyond ASCII.
bool IsMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        const std::size_t start = pos;
        const char32_t codePoint = NextCodePoint(bytes, pos);
        if (lead >= 0x80) {
            // NextCodePoint hands a malformed byte back as itself, one byte on.
            if (pos == start + 1 && codePoint == lead) return false;
            multiByte = true;
        }
    }
    return multiByte;
}

}  // namespace

TTextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom) || IsMultiByteUtf8(bytes)) return TTextEncoding::Utf8;
    return TTextEncoding::Cp932;
}

std::string DecodeText(std::string_view bytes, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Auto) encoding = DetectTextEncoding(bytes);
    if (encoding == TTextEncoding::Cp932) return DecodeCp932(bytes);
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return std::string(bytes);
}

}  // namespace morivo
