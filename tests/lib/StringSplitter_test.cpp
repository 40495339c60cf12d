/*
 * Tests TStringSplitter, which walks text given by SetText and returns one token per Next until
 * HasNext is false. QuoteText is tested here too.
 */
#include "lib/StringSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/QuoteText.h"

namespace morivo {
namespace {

// The guard stops after 100 tokens, so a splitter whose HasNext never turns false fails the test
// instead of hanging. IsFirstToken is read after each Next.
std::vector<std::string> Tokens(TStringSplitter& splitter, const std::string& text, std::vector<bool>* firsts = nullptr) {
    splitter.SetText(text);
    std::vector<std::string> tokens;
    for (int guard = 0; splitter.HasNext() && guard < 100; ++guard) {
        tokens.push_back(splitter.Next());
        if (firsts) firsts->push_back(splitter.IsFirstToken());
    }
    return tokens;
}

TEST(StringSplitter, SplitsAtTheSeparator) {
    using V = std::vector<std::string>;
    // The default separator is CR LF. A trailing separator gives a last empty token, and empty
    // text gives no tokens at all.
    TStringSplitter lines;
    EXPECT_EQ(Tokens(lines, "a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(Tokens(lines, "a\r\n"), (V{"a", ""}));
    EXPECT_EQ(Tokens(lines, ""), V{});
    EXPECT_EQ(Tokens(lines, "表\r\n予"), (V{"表", "予"}));

    TStringSplitter commas(",");
    EXPECT_EQ(Tokens(commas, "x,,y"), (V{"x", "", "y"}));
    TStringSplitter equals("=");
    EXPECT_EQ(Tokens(equals, "i=a=b"), (V{"i", "a", "b"}));
    // An empty separator never splits: the whole text is one token.
    TStringSplitter none("");
    EXPECT_EQ(Tokens(none, "a,b"), (V{"a,b"}));
}

TEST(StringSplitter, TellsTheFirstTokenAndCanChangeSeparator) {
    TStringSplitter splitter(",");
    std::vector<bool> firsts;
    Tokens(splitter, "a,b,c", &firsts);
    EXPECT_EQ(firsts, (std::vector<bool>{true, false, false}));

    // The separator can change between calls; each Next cuts with the separator set at that
    // moment.
    splitter.SetText("k=v,w");
    splitter.SetSeparator("=");
    EXPECT_EQ(splitter.Next(), "k");
    splitter.SetSeparator(",");
    EXPECT_EQ(splitter.Next(), "v");
    EXPECT_EQ(splitter.Next(), "w");
    EXPECT_FALSE(splitter.HasNext());
}

// Wraps text in single quotes and doubles each quote inside, so empty text becomes two quotes.
TEST(QuoteText, DoublesInnerQuotes) {
    EXPECT_EQ(QuoteText("abc"), "'abc'");
    EXPECT_EQ(QuoteText("it's"), "'it''s'");
    EXPECT_EQ(QuoteText(""), "''");
}

}  // namespace
}  // namespace morivo
