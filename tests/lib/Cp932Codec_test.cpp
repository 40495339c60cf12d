#include "lib/Cp932Codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

namespace morivo {
namespace {

struct CodecCase {
    const char* name;
    std::string cp932;
    std::string utf8;
};

TEST(Cp932Codec, DecodesAndEncodesKnownCharacters) {
    const CodecCase cases[] = {
        {"ascii", "abc 123\r\n", "abc 123\r\n"},
        {"hiragana", "\x82\xa0\x82\xa2", "あい"},
        {"kanji", "\x93\xfa\x96\x7b", "日本"},
        {"half-width katakana", "\xb1\xb2", "ｱｲ"},
        {"full-width blank", "\x81\x40", "\u3000"},
        {"wave dash as Windows maps it", "\x81\x60", "\uff5e"},
        {"NEC circled digit", "\x87\x40", "①"},
        {"trail byte equal to a backslash", "\x95\x5c", "表"},
        {"user-defined area", "\xf0\x40", "\ue000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp932(c.cp932), c.utf8) << c.name;
        EXPECT_EQ(EncodeCp932(c.utf8), c.cp932) << c.name;
    }
}

TEST(Cp932Codec, UndecodableBytesSurviveARoundTrip) {
    const std::string inputs[] = {
        std::string("\x82", 1),                 // lead byte at the end
        std::string("a\x82\x20z", 4),           // lead byte followed by an invalid trail
        std::string("\xfd\xfe\xff", 3),         // bytes that are no character at all
        std::string("\x85\x40x", 3),            // unassigned double-byte code
        std::string("\x00\x80\xa0", 3),         // NUL and the odd single bytes
    };
    for (const auto& bytes : inputs) {
        const std::string text = DecodeCp932(bytes);
        EXPECT_EQ(EncodeCp932(text), bytes);
    }
}

TEST(Cp932Codec, EveryDoubleByteSequenceRoundTripsOrIsTheCanonicalDuplicate) {
    int changed = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string again = EncodeCp932(DecodeCp932(bytes));
            if (again != bytes) {
                // Only characters CP932 maps twice may come back as their
                // standard bytes, and those decode to the same character.
                EXPECT_EQ(DecodeCp932(again), DecodeCp932(bytes));
                ++changed;
            }
        }
    }
    EXPECT_LT(changed, 500);  // the NEC/IBM duplicates, not whole areas
}

TEST(Cp932Codec, EncodingACharacterWithoutCp932FormIsAnError) {
    const std::string text = "abc😀def";
    EXPECT_THROW(EncodeCp932(text), Cp932EncodeException);
    std::string out, bad;
    EXPECT_FALSE(TryEncodeCp932(text, out, &bad));
    EXPECT_EQ(bad, "😀");
    try {
        EncodeCp932("x\u00e9");  // é is not in CP932
        FAIL();
    } catch (const Cp932EncodeException& e) {
        EXPECT_EQ(e.CodePoint(), U'\u00e9');
        EXPECT_EQ(e.Character(), "\u00e9");
    }
}

TEST(Cp932Codec, MeasuresAndCutsByCp932Bytes) {
    EXPECT_EQ(Cp932Length("ab"), 2u);
    EXPECT_EQ(Cp932Length("日本"), 4u);
    EXPECT_EQ(Cp932Length("ｱ"), 1u);
    EXPECT_EQ(Cp932Prefix("六曜ラベル", 4), "六曜");
    EXPECT_EQ(Cp932Prefix("六曜ラベル", 5), "六曜");
    EXPECT_EQ(Cp932Prefix("aｱ日", 3), "aｱ");
    EXPECT_EQ(Cp932Prefix("abc", 10), "abc");
}

}  // namespace
}  // namespace morivo

namespace morivo {
namespace {

// Whatever the bytes, a second save writes exactly what the first wrote:
// a file with stray bytes does not drift a little on every save.
TEST(Cp932Codec, SavingTwiceGivesTheSameBytes) {
    const std::string fixed[] = {
        std::string("\xee\xee\x49", 3),  // stray lead byte before a character CP932 maps twice
        std::string("\x81\xee\xfa\x40", 4),
        std::string("\xfd\xed\x40\xed\x40", 5),
    };
    auto check = [](const std::string& bytes) {
        const std::string once = EncodeCp932(DecodeCp932(bytes));
        EXPECT_EQ(EncodeCp932(DecodeCp932(once)), once);
    };
    for (const auto& bytes : fixed) check(bytes);
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<char>(state >> 24);
    };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int length = 1 + round % 7;
        for (int i = 0; i < length; ++i) bytes += next();
        check(bytes);
    }
}

}  // namespace
}  // namespace morivo

namespace morivo {
namespace {

// ASCII is copied in runs, eight bytes at a time: a character or a stray
// byte at any place inside, before or after such a run keeps its place and
// comes back as the same bytes.
TEST(Cp932Codec, CharactersAmidLongAsciiRunsKeepTheirPlaces) {
    const CodecCase middles[] = {
        {"stray byte 0xFF", "\xff", "\xf4\x8f\xbf\xbf"},    // U+10FFFF
        {"stray byte 0x80", "\x80", "\xf4\x8f\xbe\x80"},    // U+10FF80
        {"hiragana", "\x82\xa0", "あ"},
        {"half-width katakana", "\xb1", "ｱ"},
        {"lead byte taking an ASCII trail", "\x95\x5c", "表"},
    };
    for (const auto& middle : middles) {
        for (const std::size_t before : {0, 1, 7, 8, 9, 16, 17}) {
            for (const std::size_t after : {0, 1, 7, 8, 15}) {
                const std::string bytes = std::string(before, 'a') + middle.cp932 + std::string(after, 'b');
                const std::string text = std::string(before, 'a') + middle.utf8 + std::string(after, 'b');
                EXPECT_EQ(DecodeCp932(bytes), text) << middle.name << " after " << before << " bytes";
                EXPECT_EQ(EncodeCp932(text), bytes) << middle.name << " after " << before << " bytes";
            }
        }
    }
}

// Appending encodes after what the buffer holds; a failure keeps what came
// before the character without a CP932 form.
TEST(Cp932Codec, AppendingKeepsTheBufferAndStopsAtTheBadCharacter) {
    std::string out = "head:";
    std::string bad;
    EXPECT_TRUE(AppendCp932("日本 text", out, &bad));
    EXPECT_EQ(out, "head:\x93\xfa\x96\x7b text");
    EXPECT_FALSE(AppendCp932("ab日😀cd", out, &bad));
    EXPECT_EQ(out, "head:\x93\xfa\x96\x7b textab\x93\xfa");
    EXPECT_EQ(bad, "😀");
}

}  // namespace
}  // namespace morivo

namespace morivo {
namespace {

// The text glibc's converter makes of the bytes in one call, or nothing when
// it refuses them.
std::optional<std::string> SystemConvert(const char* to, const char* from, const std::string& in) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const bool done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (!done) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// The tables are made at start-up from the system's converter, many codes
// per call: every character it decodes must decode, and encode, as it does.
TEST(Cp932Codec, AgreesWithTheSystemConverterOnEveryCharacter) {
    std::vector<std::string> codes;
    for (int b = 1; b < 0x100; ++b) codes.emplace_back(1, static_cast<char>(b));
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    std::vector<std::string> disagreements;
    int decoded = 0;
    for (const auto& code : codes) {
        const auto text = SystemConvert("UTF-8", "CP932", code);
        if (!text) continue;
        ++decoded;
        const auto bytes = SystemConvert("CP932", "UTF-8", *text);
        if (DecodeCp932(code) != *text || !bytes || EncodeCp932(*text) != *bytes)
            disagreements.push_back(testing::PrintToString(code));
    }
    EXPECT_GT(decoded, 7000);
    EXPECT_TRUE(disagreements.empty()) << disagreements.size() << " codes, the first " << disagreements.front();
}

}  // namespace
}  // namespace morivo
