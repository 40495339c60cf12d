#include "core/search/TitleCollation.h"

#include <array>
#include <cstdint>
#include <string>

#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

// Half-width katakana U+FF61..U+FF9F and their full-width forms.
constexpr char32_t kFirstHalfWidthKana = 0xFF61;
constexpr char32_t kLastHalfWidthKana = 0xFF9F;
constexpr std::array<char16_t, kLastHalfWidthKana - kFirstHalfWidthKana + 1> kFullWidthOfHalfWidthKana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜',
};
constexpr char32_t kHalfWidthVoicedMark = 0xFF9E;
constexpr char32_t kHalfWidthSemiVoicedMark = 0xFF9F;

// The kana that a voiced mark turns into the code point right after them
// (カ..ト, ハ..ホ), and the ones a semi-voiced mark turns into the one after
// that (ハ..ホ), as half-width code point ranges.
constexpr bool TakesVoicedMarkAsNextCodePoint(char32_t halfWidth) {
    return (halfWidth >= U'ｶ' && halfWidth <= U'ﾄ') || (halfWidth >= U'ﾊ' && halfWidth <= U'ﾎ');
}
constexpr bool TakesSemiVoicedMark(char32_t halfWidth) { return halfWidth >= U'ﾊ' && halfWidth <= U'ﾎ'; }

// Voiced forms that do not follow the "next code point" rule.
constexpr char32_t IrregularVoicedForm(char32_t halfWidth) {
    switch (halfWidth) {
        case U'ｳ': return U'ヴ';
        case U'ﾜ': return U'ヷ';
        case U'ｦ': return U'ヺ';
        default: return 0;
    }
}

constexpr char32_t kFirstFullWidthAscii = 0xFF01;  // ！
constexpr char32_t kLastFullWidthAscii = 0xFF5E;   // ～
constexpr char32_t kFullWidthAsciiOffset = 0xFF01 - 0x21;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kFirstKatakana = 0x30A1;  // ァ
constexpr char32_t kLastKatakana = 0x30F6;   // ヶ, the last one with a hiragana twin
constexpr char32_t kKatakanaToHiragana = 0x30A1 - 0x3041;

constexpr bool IsIdeograph(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}
constexpr char32_t kFirstIdeographBlock = 0x3400;

// A weight packs the group (bits 21..22) above the value within the group
// (a code point, or a CP932 code, both below 2^21).
using TWeight = std::uint32_t;
constexpr int kGroupShift = 21;
constexpr TWeight kGroupBelowIdeographs = 0;
constexpr TWeight kGroupCp932Ideographs = 1;
constexpr TWeight kGroupOthers = 2;

// The two-byte CP932 code of an ideograph, 0 when CP932 has none.
std::uint16_t Cp932CodeOf(char32_t ideograph) {
    std::string utf8;
    AppendUtf8(utf8, ideograph);
    std::string bytes;
    if (!TryEncodeCp932(utf8, bytes) || bytes.size() != 2) return 0;
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                      static_cast<unsigned char>(bytes[1]));
}

TWeight WeightOf(char32_t folded) {
    if (folded < kFirstIdeographBlock) return (kGroupBelowIdeographs << kGroupShift) | folded;
    if (IsIdeograph(folded)) {
        if (const std::uint16_t code = Cp932CodeOf(folded)) return (kGroupCp932Ideographs << kGroupShift) | code;
    }
    return (kGroupOthers << kGroupShift) | folded;
}

// Reads a title as a sequence of weights of its folded characters.
class TFoldedWeights {
public:
    explicit TFoldedWeights(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The weight of the next folded character; only while !AtEnd().
    TWeight Next() {
        char32_t cp = NextCodePoint(text_, pos_);
        if (cp >= kFirstHalfWidthKana && cp <= kLastHalfWidthKana) {
            cp = WidenKana(cp);
        } else if (cp >= kFirstFullWidthAscii && cp <= kLastFullWidthAscii) {
            cp -= kFullWidthAsciiOffset;
        } else if (cp == kIdeographicSpace) {
            cp = U' ';
        }
        if (cp >= U'A' && cp <= U'Z') cp += U'a' - U'A';
        if (cp >= kFirstKatakana && cp <= kLastKatakana) cp -= kKatakanaToHiragana;
        return WeightOf(cp);
    }

private:
    // The full-width form of a half-width kana, joined with a voiced or
    // semi-voiced mark that follows it.
    char32_t WidenKana(char32_t halfWidth) {
        const char32_t full = kFullWidthOfHalfWidthKana[halfWidth - kFirstHalfWidthKana];
        std::size_t after = pos_;
        if (after >= text_.size()) return full;
        const char32_t mark = NextCodePoint(text_, after);
        char32_t joined = 0;
        if (mark == kHalfWidthVoicedMark) {
            joined = TakesVoicedMarkAsNextCodePoint(halfWidth) ? full + 1 : IrregularVoicedForm(halfWidth);
        } else if (mark == kHalfWidthSemiVoicedMark && TakesSemiVoicedMark(halfWidth)) {
            joined = full + 2;
        }
        if (joined == 0) return full;
        pos_ = after;
        return joined;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::strong_ordering CompareFolded(std::string_view a, std::string_view b) {
    TFoldedWeights wa(a);
    TFoldedWeights wb(b);
    // Every step consumes at least one byte of each text.
    while (!wa.AtEnd() && !wb.AtEnd()) {
        if (const auto order = wa.Next() <=> wb.Next(); order != 0) return order;
    }
    return !wa.AtEnd() <=> !wb.AtEnd();
}

}  // namespace

std::strong_ordering CompareTitles(std::string_view a, std::string_view b) {
    if (const auto folded = CompareFolded(a, b); folded != 0) return folded;
    return a <=> b;
}

}  // namespace morivo
