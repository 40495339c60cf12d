/*
 * Checks how DetectTextEncoding chooses between UTF-8 and CP932, and how DecodeText uses the
 * chosen or guessed encoding. The expected detections are UTF-8 for Japanese UTF-8 or a leading
 * byte-order mark, and CP932 for CP932 bytes, plain ASCII, UTF-8 cut inside a character and empty
 * input. DecodeText must also let EncodeCp932 give back the exact input bytes, even when the bytes
 * do not fit the chosen encoding.
 */
#include "lib/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

TEST(TextEncoding, DetectsUtf8OnlyFromItsOwnEvidence) {
    struct Case {
        const char* name;
        std::string bytes;
        TTextEncoding expected;
    };
    const Case cases[] = {
        {"UTF-8 Japanese", "2008/12/24\n会議\n", TTextEncoding::Utf8},
        {"byte-order mark, ASCII after it", "\xEF\xBB\xBF" "2008/12/24\n", TTextEncoding::Utf8},
        {"CP932 Japanese", EncodeCp932("2008/12/24\r\n会議\r\n"), TTextEncoding::Cp932},
        {"half-width kana in CP932", EncodeCp932("ｶｲｷﾞ"), TTextEncoding::Cp932},
        {"plain ASCII", "2008/12/24\r\nmeeting\r\n", TTextEncoding::Cp932},
        {"UTF-8 cut inside a character", std::string("会議").substr(0, 4), TTextEncoding::Cp932},
        {"empty", "", TTextEncoding::Cp932},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << c.name;
}

TEST(TextEncoding, DecodesInTheChosenEncoding) {
    const std::string cp932 = EncodeCp932("会議");
    // With Auto, CP932 bytes are recognised and come back as the UTF-8 text they encode.
    EXPECT_EQ(DecodeText(cp932, TTextEncoding::Auto), "会議");
    // A leading byte-order mark is dropped from the result both when it is detected and when UTF-8
    // is chosen outright.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF会議", TTextEncoding::Auto), "会議");
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF会議", TTextEncoding::Utf8), "会議");
    // The user's choice wins over the guess.
    EXPECT_EQ(DecodeText("会議", TTextEncoding::Cp932), DecodeCp932("会議"));
}

TEST(TextEncoding, NoByteIsLostWhicheverEncodingIsChosen) {
    // A stray lead byte in CP932, and CP932 bytes read as UTF-8: both come
    // back to the same bytes when written as CP932.
    const std::string stray = "a\x81";
    // The 0x81 at the end starts a two-byte CP932 character that never gets its second byte.
    // Decoding must keep it in a form that EncodeCp932 turns back into the same two bytes.
    EXPECT_EQ(EncodeCp932(DecodeText(stray, TTextEncoding::Cp932)), stray);
    const std::string cp932 = EncodeCp932("会議");
    EXPECT_EQ(EncodeCp932(DecodeText(cp932, TTextEncoding::Utf8)), cp932);
}

}  // namespace
}  // namespace morivo
