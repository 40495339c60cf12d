/*
 * Checks the link and date finder returned by GetURLExtractor. ExtractLinks runs on cases read
 * from a data file, and each result is compared as a "line start length text" string. The other
 * tests use inline tables for FindUrlAt, FindDateAt, IsDateText, RemoveUrls and RemoveDates.
 * Positions given to and returned by the finders count from 1, while link lines count from 0, as
 * the substring check on extracted links shows. Found dates come back in the file form
 * year/month/day, with a two-digit month and day.
 */
#include "core/document/URLExtractor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace morivo {
namespace {

// ---- ExtractLinks, from the cases in testdata/extract_links.txt ----

struct TLinkCase {
    std::string Name;
    // Stays 0 unless a year line was read; the test rejects such cases.
    int ReferenceYear = 0;
    std::string Text;
    std::vector<std::string> Expected;  // "line start length text"
};

// Reads the case file line by line. Lines starting with # are skipped everywhere, "== name" starts
// a case, a year line opens its text, the text runs until "--", and every later non-empty line is
// one expected entry. For example, "== a", "year 2008", "x 12/24", "--" gives case a with year
// 2008 and text "x 12/24". A missing file yields no cases.
std::vector<TLinkCase> ReadLinkCases(const std::string& path) {
    std::ifstream in(path);
    std::vector<TLinkCase> cases;
    std::vector<std::string> textLines;
    bool inText = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) continue;
        if (line.starts_with("== ")) {
            cases.push_back(TLinkCase{line.substr(3), 0, "", {}});
            textLines.clear();
            inText = false;
        } else if (cases.empty()) {
            continue;
        } else if (line.starts_with("year ") && !inText && textLines.empty()) {
            cases.back().ReferenceYear = std::stoi(line.substr(5));
            inText = true;
        } else if (inText && line == "--") {
            // Text lines are joined with CRLF, with no break after the last one.
            for (std::size_t i = 0; i < textLines.size(); ++i)
                cases.back().Text += (i ? "\r\n" : "") + textLines[i];
            inText = false;
        } else if (inText) {
            textLines.push_back(line);
        } else if (!line.empty()) {
            cases.back().Expected.push_back(line);
        }
    }
    return cases;
}

std::string Describe(const TLinkEntry& entry) {
    std::ostringstream out;
    out << entry.Position.Line << ' ' << entry.Position.Start << ' ' << entry.Position.Length << ' ' << entry.Text;
    return out.str();
}

TEST(URLExtractor, ExtractLinksFindsTheLinksOfEveryCase) {
    const auto cases = ReadLinkCases(MORIVO_TEST_DATA_DIR "/extract_links.txt");
    // Guards against a missing or truncated data file, which would otherwise pass with no cases.
    ASSERT_GE(cases.size(), 20u);
    for (const auto& c : cases) {
        ASSERT_NE(c.ReferenceYear, 0) << c.Name;
        TLinkList links;
        GetURLExtractor().ExtractLinks(c.Text, links, c.ReferenceYear);
        std::vector<std::string> found;
        for (const auto& entry : links) found.push_back(Describe(entry));
        EXPECT_EQ(found, c.Expected) << c.Name;
        for (const auto& entry : links) {
            // A link's text is what stands at its place, except that dates are
            // written in the file form.
            if (TURLExtractor::IsDateText(entry.Text)) continue;
            const auto lineStart = [&] {
                std::size_t at = 0;
                for (std::size_t line = 0; line < entry.Position.Line; ++line) at = c.Text.find("\r\n", at) + 2;
                return at;
            }();
            // Start counts from 1, hence the minus one.
            EXPECT_EQ(c.Text.substr(lineStart + entry.Position.Start - 1, entry.Position.Length), entry.Text) << c.Name;
        }
    }
}

TEST(URLExtractor, ExtractLinksEmptiesTheListFirst) {
    TLinkList links;
    // One URL and one date give two entries; the later calls must replace them rather than add to
    // them.
    GetURLExtractor().ExtractLinks("http://a 1/1", links, 2008);
    ASSERT_EQ(links.Count(), 2u);
    GetURLExtractor().ExtractLinks("no links", links, 2008);
    EXPECT_TRUE(links.Empty());
    GetURLExtractor().ExtractLinks("", links, 2008);
    EXPECT_TRUE(links.Empty());
}

// ---- FindUrlAt ----

TEST(URLExtractor, FindUrlAtGivesTheUrlCoveringThePosition) {
    const std::string query = "see http://example.com/a?b=c&d=e next";
    const std::string quoted = "x file:\"a b\" c";
    const std::string twoLines = "http://a\r\nxyz";
    const std::string bareScheme = "go http:";
    // Positions count from 1. In query, the h of http is the fifth character and the 28-character
    // URL ends at 32, so 33 is the blank after it. Both 0 and one past the end find nothing.
    const struct {
        const std::string& text;
        std::size_t position;
        std::optional<TFoundUrl> expected;
    } cases[] = {
        {query, 5, TFoundUrl{"http://example.com/a?b=c&d=e", 5}},   // on the scheme
        {query, 20, TFoundUrl{"http://example.com/a?b=c&d=e", 5}},  // inside
        {query, 32, TFoundUrl{"http://example.com/a?b=c&d=e", 5}},  // last character
        {query, 33, std::nullopt},                                   // the blank after it
        {query, 35, std::nullopt},                                   // the word after it
        {query, 2, std::nullopt},                                    // no scheme before
        {query, 0, std::nullopt},
        {query, query.size() + 1, std::nullopt},
        {quoted, 10, TFoundUrl{"file:\"a b\"", 3}},  // the blank inside the quotes
        {quoted, 14, std::nullopt},
        {twoLines, 12, std::nullopt},  // the URL of the line above ends at its CR
        {bareScheme, 8, TFoundUrl{"http:", 4}},  // a scheme alone at the end
    };
    for (const auto& c : cases) {
        const auto found = GetURLExtractor().FindUrlAt(c.position, c.text);
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.text << " @" << c.position;
        if (found) {
            EXPECT_EQ(found->Text, c.expected->Text) << c.text << " @" << c.position;
            EXPECT_EQ(found->Start, c.expected->Start) << c.text << " @" << c.position;
        }
    }
}

// ---- FindDateAt ----

TEST(URLExtractor, FindDateAtReadsTheTokenAroundThePosition) {
    // The cases read a token as the run of digits and slashes around the position. A short year is
    // taken as a number and placed in the century around the reference year: with 2008, 57 gives
    // 2057, 58 gives 1958, 0 gives 2000 and 0008 gives 2008; with 2060, 09 gives 2109. Only years
    // 1980 to 2099 are accepted, and the reference year must lie in that span too.
    const struct {
        const char* text;
        std::size_t position;
        int referenceYear;
        const char* expected;  // nullptr: no date
        std::size_t start;
        std::size_t length;
    } cases[] = {
        {"meet 12/24 here", 6, 2008, "2008/12/24", 6, 5},
        {"meet 12/24 here", 10, 2008, "2008/12/24", 6, 5},
        {"meet 12/24 here", 5, 2008, nullptr, 0, 0},  // a blank is no date character
        {"2/29", 2, 2008, "2008/02/29", 1, 4},
        {"2/29", 2, 2009, nullptr, 0, 0},
        {"2008/2/30", 5, 2008, nullptr, 0, 0},
        {"08/12/24", 3, 2000, "2008/12/24", 1, 8},
        {"08/12/24", 3, 2049, "2008/12/24", 1, 8},
        {"57/1/1", 3, 2008, "2057/01/01", 1, 6},
        {"58/1/1", 3, 2008, nullptr, 0, 0},  // 1958
        {"0/1/1", 2, 2008, "2000/01/01", 1, 5},
        {"0008/1/1", 5, 2008, "2008/01/01", 1, 8},
        {"1/1/1", 2, 2008, "2001/01/01", 1, 5},
        {"10/1/1", 3, 2060, "2010/01/01", 1, 6},
        {"09/1/1", 3, 2060, nullptr, 0, 0},  // 2109
        {"80/1/1", 3, 1990, "1980/01/01", 1, 6},
        {"1980/1/1", 5, 2008, "1980/01/01", 1, 8},
        {"2099/12/31", 5, 2008, "2099/12/31", 1, 10},
        {"1979/12/31", 5, 2008, nullptr, 0, 0},
        {"2100/1/1", 5, 2008, nullptr, 0, 0},
        {"12/24", 3, 2100, nullptr, 0, 0},  // the reference year itself lies outside the span
        {"12/24/2008", 3, 2008, nullptr, 0, 0},
        {"1/2/3/4", 2, 2008, nullptr, 0, 0},
        {"/12/24", 4, 2008, nullptr, 0, 0},
        {"2008/12/", 5, 2008, nullptr, 0, 0},
        {"2008//1", 5, 2008, nullptr, 0, 0},
        {"12/", 3, 2008, nullptr, 0, 0},
        {"13/1", 3, 2008, nullptr, 0, 0},
        {"1/0", 2, 2008, nullptr, 0, 0},
        {"12/245", 3, 2008, nullptr, 0, 0},
        {"02008/1/1", 6, 2008, nullptr, 0, 0},  // a year of five characters
        {"1/010", 2, 2008, nullptr, 0, 0},      // a day of three characters
        {"2008/1/010", 5, 2008, nullptr, 0, 0},
        {"2008/12/240", 5, 2008, nullptr, 0, 0},  // longer than 10 characters
        {"abc12/24", 6, 2008, "2008/12/24", 4, 5},
        {"12/24", 0, 2008, nullptr, 0, 0},
        {"12/24", 6, 2008, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        const auto found = GetURLExtractor().FindDateAt(c.position, c.text, c.referenceYear);
        const std::string label = std::string(c.text) + " @" + std::to_string(c.position) + " Y" +
                                  std::to_string(c.referenceYear);
        ASSERT_EQ(found.has_value(), c.expected != nullptr) << label;
        if (found) {
            // DateToText gives the file form, so the expected strings carry a two-digit month and
            // day.
            EXPECT_EQ(DateToText(found->Date), c.expected) << label;
            EXPECT_EQ(found->Start, c.start) << label;
            EXPECT_EQ(found->Length, c.length) << label;
        }
    }
}

TEST(URLExtractor, IsDateTextReadsTheFileDateForm) {
    // Only the full file form of a real date passes: 2008/2/30 has no such day, and 12/24 lacks
    // the year.
    EXPECT_TRUE(TURLExtractor::IsDateText("2008/12/24"));
    EXPECT_FALSE(TURLExtractor::IsDateText("2008/2/30"));
    EXPECT_FALSE(TURLExtractor::IsDateText("12/24"));
    EXPECT_FALSE(TURLExtractor::IsDateText("http://example.com/"));
}

// ---- RemoveUrls and RemoveDates ----

TEST(URLExtractor, RemoveUrlsCutsEveryUrlOut) {
    // The cases show that a URL ends at a blank, a CR or a non-ASCII character, and that only
    // lowercase schemes count; the text around it stays.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"http://example.com", ""},
        {"see http://a.example/x now", "see  now"},
        {"ftp:a http:b", " "},
        {"a http://x\r\nb https://y", "a \r\nb "},
        {"open file:\"a b\" c", "open  c"},
        {"HTTP://x stays", "HTTP://x stays"},
        {"会議 http://x.example/日本", "会議 日本"},
        {"no links", "no links"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetURLExtractor().RemoveUrls(c.text), c.expected) << c.text;
}

TEST(URLExtractor, RemoveDatesCutsDateTokensOut) {
    // Per the cases, tokens are read with 2000 as the reference year, so 2/29 is valid while
    // 60/1/1, read as 1960, stays. A date followed by a letter is still cut. A token with letters,
    // four parts or a leading slash stays.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"meet 12/24 here", "meet  here"},
        {"2/29", ""},  // read in the leap year 2000
        {"1/2/3/4", "1/2/3/4"},
        {"2008/12/24 and 60/1/1", " and 60/1/1"},
        {"a/b 12/24", "a/b "},
        {"08/12/24x", "x"},
        {"1/1 2/2\r\n3/3", " \r\n"},
        {"/12/24", "/12/24"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetURLExtractor().RemoveDates(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace morivo
