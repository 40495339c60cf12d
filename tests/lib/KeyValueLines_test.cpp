/*
 * Tests helpers for records of Key=Value lines: FindKeyValue looks up a key's value, OneLineText
 * turns line breaks into blanks, and KeyValueLine joins a key and a value.
 */
#include "lib/KeyValueLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morivo {
namespace {

TEST(KeyValueLines, FindsTheFirstLineWithTheKeyInAnyLetterCase) {
    // The record holds lines a lookup must skip: one with no '=' and one whose key ends in a
    // blank. "Name" appears twice in different case.
    const std::vector<std::string> record{"no equals sign", "=empty key", "Name=a=b", "NAME=second", "Flag=",
                                          "Ｗide=full-width", "Key =blank"};
    struct Case {
        const char* key;
        std::optional<std::string> value;
    };
    // The value is everything after the first '=', and the first matching line wins. Letter case
    // is ignored, full-width letters included. An empty key matches "=empty key", and "Key" does
    // not match "Key ".
    for (const Case& c : {Case{"Name", "a=b"}, Case{"name", "a=b"}, Case{"Flag", ""}, Case{"ｗIDE", "full-width"},
                          Case{"", "empty key"}, Case{"Key", std::nullopt}, Case{"Missing", std::nullopt},
                          Case{"no equals sign", std::nullopt}}) {
        const auto found = FindKeyValue(record, c.key);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value) << c.key;
    }
}

TEST(KeyValueLines, OneLineTextMakesEachLineBreakOneBlank) {
    struct Case {
        const char* text;
        const char* line;
    };
    // CR LF counts as one break and gives one blank, while LF followed by CR is two breaks and
    // gives two.
    for (const Case& c : {Case{"a\r\nb", "a b"}, Case{"a\rb\nc", "a b c"}, Case{"a\n\rb", "a  b"},
                          Case{"\r\n\r\n", "  "}, Case{"plain", "plain"}, Case{"", ""}, Case{"end\r", "end "}})
        EXPECT_EQ(OneLineText(c.text), c.line) << c.text;
    EXPECT_EQ(KeyValueLine("Name", OneLineText("予定\r\n二行目")), "Name=予定 二行目");
}

}  // namespace
}  // namespace morivo
