/*
 * Turns what a user typed into a date box into a date. HalfWidthDateText rewrites the characters
 * into digits and "/". ParseTypedDate then checks the result and fills in a missing year or month
 * from the reference date before TryTextToDate reads it.
 */
#include "lib/TypedDate.h"

#include <algorithm>
#include <array>
#include <string>

namespace morivo {
namespace {

// One rewrite: text that starts with From is replaced by To; an empty To drops it.
struct TReplacement {
    std::string_view From;
    std::string_view To;
};

// Full-width digits are handled apart; these are the other characters.
constexpr std::array kReplacements{
    TReplacement{"／", "/"}, TReplacement{"・", "/"}, TReplacement{"．", "/"}, TReplacement{"ー", "/"},
    TReplacement{"－", "/"}, TReplacement{"−", "/"}, TReplacement{".", "/"}, TReplacement{"-", "/"},
    TReplacement{"年", "/"}, TReplacement{"月", "/"}, TReplacement{"日", ""},  TReplacement{"　", ""},
    TReplacement{" ", ""},   TReplacement{"\t", ""}, TReplacement{"\r", ""}, TReplacement{"\n", ""},
};

// The UTF-8 bytes of "０": EF BC 90; "９" is EF BC 99.
bool IsFullWidthDigit(std::string_view text) {
    return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
           static_cast<unsigned char>(text[1]) == 0xBC && static_cast<unsigned char>(text[2]) >= 0x90 &&
           static_cast<unsigned char>(text[2]) <= 0x99;
}

}  // namespace

std::string HalfWidthDateText(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        if (IsFullWidthDigit(text)) {
            // The last byte's offset from 0x90 is the digit: "７" (EF BC 97) gives '7'.
            result += static_cast<char>('0' + (static_cast<unsigned char>(text[2]) - 0x90));
            text.remove_prefix(3);
            continue;
        }
        // The first entry whose From starts the text wins. A character that matches none is copied
        // one byte at a time, so a multi-byte one still arrives whole.
        const auto replacement = std::find_if(kReplacements.begin(), kReplacements.end(),
                                              [&](const TReplacement& r) { return text.starts_with(r.From); });
        if (replacement != kReplacements.end()) {
            result += replacement->To;
            text.remove_prefix(replacement->From.size());
            continue;
        }
        result += text.front();
        text.remove_prefix(1);
    }
    return result;
}

std::optional<TDate> ParseTypedDate(std::string_view text, TDate reference) {
    const std::string plain = HalfWidthDateText(text);
    const auto dateCharacter = [](char c) { return (c >= '0' && c <= '9') || c == '/'; };
    // Only digits and "/" may remain; any other character refuses the text.
    if (plain.empty() || !std::all_of(plain.begin(), plain.end(), dateCharacter)) return std::nullopt;
    const auto parts = std::count(plain.begin(), plain.end(), '/') + 1;
    std::string full = plain;
    // One part is a day, two are a month and a day. With a reference in March 2026, "５" becomes
    // "2026/3/5" and "12/25" becomes "2026/12/25".
    if (parts == 1) full = std::to_string(reference.Year()) + "/" + std::to_string(reference.Month()) + "/" + plain;
    else if (parts == 2) full = std::to_string(reference.Year()) + "/" + plain;
    TDate date;
    // Three or more parts go on unchanged; TryTextToDate decides whether the date exists.
    if (!TryTextToDate(full, date)) return std::nullopt;
    return date;
}

}  // namespace morivo
