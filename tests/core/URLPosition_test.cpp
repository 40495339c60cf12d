/*
 * Checks TLinkList, whose order kind decides both sorting and duplicates. AsFound keeps every text
 * in the order added. SortedIgnoreCase sorts and drops texts that are equal but for case.
 * SortedExactCase sorts by exact characters and keeps them all, with uppercase before lowercase.
 */
#include "core/document/URLPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morivo {
namespace {

std::vector<std::string> TextsOf(const TLinkList& links) {
    std::vector<std::string> texts;
    for (const auto& entry : links) texts.push_back(entry.Text);
    return texts;
}

TEST(LinkList, OrderAndDuplicatesFollowTheListKind) {
    const char* const added[] = {"http://b", "HTTP://B", "2008/01/01", "http://B", "http://a"};
    const struct {
        TLinkOrder order;
        std::vector<std::string> expected;
    } cases[] = {
        {TLinkOrder::AsFound, {"http://b", "HTTP://B", "2008/01/01", "http://B", "http://a"}},
        {TLinkOrder::SortedIgnoreCase, {"2008/01/01", "http://a", "http://b"}},
        {TLinkOrder::SortedExactCase, {"2008/01/01", "HTTP://B", "http://B", "http://a", "http://b"}},
    };
    for (const auto& c : cases) {
        TLinkList links(c.order);
        // Each entry's Line is its index in added.
        for (std::size_t i = 0; i < std::size(added); ++i) links.Add(added[i], TURLPosition{.Line = i});
        EXPECT_EQ(TextsOf(links), c.expected) << static_cast<int>(c.order);
    }
}

TEST(LinkList, TheFirstEntryFoundIsKept) {
    TLinkList links(TLinkOrder::SortedIgnoreCase);
    EXPECT_TRUE(links.Add("http://a", TURLPosition{.Line = 0, .Start = 1, .Length = 8}));
    // Add reports false for the duplicate, and the first entry's text and position are kept.
    EXPECT_FALSE(links.Add("HTTP://A", TURLPosition{.Line = 3, .Start = 5, .Length = 8}));
    ASSERT_EQ(links.Count(), 1u);
    EXPECT_EQ(links[0].Text, "http://a");
    EXPECT_EQ(links[0].Position.Line, 0u);
    links.Clear();
    EXPECT_TRUE(links.Empty());
}

}  // namespace
}  // namespace morivo
