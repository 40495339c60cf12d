#include "lib/Cp932Codec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace morivo {
namespace {

// Code points standing for undecodable bytes: kRawByteBase + byte.
constexpr char32_t kRawByteBase = 0x10FF00;
constexpr char32_t kNoChar = 0xFFFFFFFF;
constexpr std::uint16_t kNoBytes = 0;

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The tables are built once from glibc's "CP932" converter: decoding a
// whole file character by character through iconv would be far too slow
// for a 120-year calendar, a table lookup is not.
struct Cp932Tables {
    std::array<char32_t, 256> single{};
    std::vector<char32_t> twoByte;      // index (lead << 8) | trail
    std::vector<std::uint16_t> fromBmp;  // code point -> bytes (1 or 2), 0 = none

    Cp932Tables() : twoByte(65536, kNoChar), fromBmp(65536, kNoBytes) {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP932 converter");
        std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
        for (int b = 0; b < 256; ++b) {
            char in[1] = {static_cast<char>(b)};
            single[b] = b == 0 ? 0 : Convert(cd, in, 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
            std::string codes;
            for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                codes += static_cast<char>(lead);
                codes += static_cast<char>(trail);
            }
            ConvertCodes(cd, codes, &twoByte[(lead << 8) | kFirstTrail]);
        }
        BuildEncoder();
    }

    static constexpr int kFirstTrail = 0x40;
    static constexpr int kLastTrail = 0xFC;

    // Converts the two-byte codes laid out back to back in `codes` into
    // out[0..], kNoChar for a code the converter refuses.  Every program
    // start builds the tables, so a run of valid codes goes through one
    // call; a refused code, or a run that does not give one character a
    // code, is taken code by code.
    static void ConvertCodes(iconv_t cd, std::string& codes, char32_t* out) {
        const std::size_t count = codes.size() / 2;
        for (std::size_t done = 0; done < count;) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* inPtr = codes.data() + 2 * done;
            std::size_t inLeft = codes.size() - 2 * done;
            char* outPtr = reinterpret_cast<char*>(out + done);
            std::size_t outLeft = (count - done) * sizeof(char32_t);
            iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const auto consumed = static_cast<std::size_t>(inPtr - codes.data()) - 2 * done;
            const auto produced = static_cast<std::size_t>(reinterpret_cast<char32_t*>(outPtr) - (out + done));
            if (consumed != 2 * produced) {
                for (; done < count; ++done) out[done] = Convert(cd, codes.data() + 2 * done, 2);
                return;
            }
            done += produced;
            if (done < count) out[done++] = kNoChar;
        }
    }

    static char32_t Convert(iconv_t cd, char* in, std::size_t len) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char32_t out[2] = {kNoChar, kNoChar};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = len, outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            outLeft != sizeof(char32_t))
            return kNoChar;
        return out[0];
    }

    // The encoder uses iconv's own choice among duplicate encodings (NEC and
    // IBM extensions map some characters twice), so text typed in the
    // program gets the same bytes as any other Windows program would write.
    void BuildEncoder() {
        iconv_t enc = iconv_open("CP932", "UTF-32LE");
        if (enc == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 converter");
        std::unique_ptr<void, int (*)(iconv_t)> guard(enc, iconv_close);
        auto encodeOne = [&](char32_t cp) -> std::uint16_t {
            iconv(enc, nullptr, nullptr, nullptr, nullptr);
            char32_t in[1] = {cp};
            char out[4];
            char* inPtr = reinterpret_cast<char*>(in);
            char* outPtr = out;
            std::size_t inLeft = sizeof in, outLeft = sizeof out;
            if (iconv(enc, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return kNoBytes;
            std::size_t n = sizeof out - outLeft;
            if (n == 1) return static_cast<unsigned char>(out[0]);
            if (n == 2) return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                                          static_cast<unsigned char>(out[1]));
            return kNoBytes;
        };
        // A character decoded from one code only is written as that code;
        // iconv is asked about the characters that have several.
        std::vector<std::uint8_t> codeCount(65536, 0);
        auto count = [&](char32_t cp, std::uint16_t code) {
            if (cp == kNoChar || cp > 0xFFFF) return;
            if (codeCount[cp] < 2) ++codeCount[cp];
            fromBmp[cp] = code;
        };
        for (int b = 0; b < 256; ++b) count(single[b], static_cast<std::uint16_t>(b));
        for (std::size_t code = 0; code < twoByte.size(); ++code)
            count(twoByte[code], static_cast<std::uint16_t>(code));
        for (std::size_t cp = 0; cp < codeCount.size(); ++cp)
            if (codeCount[cp] > 1) fromBmp[cp] = encodeOne(static_cast<char32_t>(cp));
    }
};

const Cp932Tables& Tables() {
    static const Cp932Tables tables;
    return tables;
}

// The end of the run of ASCII bytes from `i` on, eight bytes at a time: data
// files are mostly ASCII, and a run is copied whole.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t i) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::uint64_t word; i + sizeof word <= bytes.size(); i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (word & kHighBits) break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

// Writes the UTF-8 form of the code point to `out` (room for four bytes);
// returns its length.
std::size_t WriteUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Writes UTF-8 into a buffer that grows ahead of the writing, so that a
// character costs a few stores rather than a call per byte.
class TUtf8Output {
public:
    explicit TUtf8Output(std::size_t expected) : text_(expected, '\0') {}

    void Append(std::string_view ascii) {
        Reserve(ascii.size());
        std::memcpy(text_.data() + size_, ascii.data(), ascii.size());
        size_ += ascii.size();
    }
    void Append(char32_t cp) {
        Reserve(4);
        size_ += WriteUtf8(cp, text_.data() + size_);
    }
    std::string Take() {
        text_.resize(size_);
        return std::move(text_);
    }

private:
    void Reserve(std::size_t more) {
        if (size_ + more > text_.size()) text_.resize(std::max(text_.size() * 2, size_ + more));
    }

    std::string text_;
    std::size_t size_ = 0;
};

}  // namespace

Cp932EncodeException::Cp932EncodeException(char32_t codePoint, std::string character)
    : std::runtime_error("character U+" + [&] {
          char buf[16];
          std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(codePoint));
          return std::string(buf);
      }() + " (" + character + ") cannot be written in CP932"),
      codePoint_(codePoint),
      character_(std::move(character)) {}

void AppendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, WriteUtf8(cp, bytes));
}

char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++pos;
        return b0;
    }
    if (len == 0 || pos + len > s.size()) {
        ++pos;
        return b0;
    }
    char32_t cp = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return b0;
    }
    pos += len;
    return cp;
}

std::string DecodeCp932(std::string_view bytes) {
    const Cp932Tables& t = Tables();
    TUtf8Output out(bytes.size() + bytes.size() / 2);
    // A kept stray lead byte followed by a character that saving would write
    // with other bytes (one of the codes CP932 maps twice) could pair with
    // those new bytes when the file is read again, so the text would change
    // on every save.  That character is kept as its raw bytes instead.
    bool afterStrayLead = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            const std::size_t end = AsciiRunEnd(bytes, i);
            out.Append(bytes.substr(i, end - i));
            afterStrayLead = false;
            i = end;
            continue;
        }
        if (IsLeadByte(b) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const std::uint16_t code = static_cast<std::uint16_t>((b << 8) | trail);
            const char32_t cp = t.twoByte[code];
            const bool savedAsIs = cp != kNoChar && cp <= 0xFFFF && t.fromBmp[cp] == code;
            if (cp != kNoChar && (savedAsIs || !afterStrayLead)) {
                out.Append(cp);
                afterStrayLead = false;
                i += 2;
                continue;
            }
        }
        const char32_t cp = t.single[b];
        const bool stray = cp == kNoChar || afterStrayLead;
        out.Append(stray ? kRawByteBase + b : cp);
        afterStrayLead = stray && IsLeadByte(b);
        ++i;
    }
    return out.Take();
}

bool AppendCp932(std::string_view utf8, std::string& out, std::string* bad) {
    const Cp932Tables& t = Tables();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            const std::size_t end = AsciiRunEnd(utf8, i);
            out.append(utf8.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (i == start + 1 && cp == b) {  // malformed UTF-8: keep the byte
            out += static_cast<char>(b);
            continue;
        }
        if (cp >= kRawByteBase) {
            out += static_cast<char>(cp - kRawByteBase);
            continue;
        }
        const std::uint16_t bytes = cp <= 0xFFFF ? t.fromBmp[cp] : kNoBytes;
        if (bytes == kNoBytes) {
            if (bad) *bad = std::string(utf8.substr(start, i - start));
            return false;
        }
        if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
    }
    return true;
}

bool TryEncodeCp932(std::string_view utf8, std::string& out, std::string* bad) {
    out.clear();
    out.reserve(utf8.size());
    return AppendCp932(utf8, out, bad);
}

std::string EncodeCp932(std::string_view utf8) {
    std::string out, bad;
    if (!TryEncodeCp932(utf8, out, &bad)) {
        std::size_t pos = 0;
        throw Cp932EncodeException(NextCodePoint(bad, pos), bad);
    }
    return out;
}

std::size_t Cp932Length(std::string_view utf8) {
    const Cp932Tables& t = Tables();
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || cp >= kRawByteBase) {
            n += 1;
        } else {
            const std::uint16_t bytes = cp <= 0xFFFF ? t.fromBmp[cp] : kNoBytes;
            n += (bytes != kNoBytes && bytes <= 0xFF) ? 1 : 2;
        }
    }
    return n;
}

std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        NextCodePoint(utf8, i);
        const std::size_t w = Cp932Length(utf8.substr(start, i - start));
        if (used + w > maxBytes) return utf8.substr(0, start);
        used += w;
    }
    return utf8;
}

}  // namespace morivo
