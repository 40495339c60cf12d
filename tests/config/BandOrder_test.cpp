// The stored order of the toolbar bands keeps hidden bands in their place.

#include "config/BandOrder.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(BandOrder, HiddenBandsKeepTheirPlace) {
    struct TCase {
        std::vector<int> Previous;
        std::vector<int> Shown;
        std::vector<int> Stored;
    };
    const TCase cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {{0, 1, 2, 3}, {0, 1, 3}, {0, 1, 2, 3}},  // the URL band hidden all session
        {{0, 1, 2, 3}, {3, 0, 1}, {3, 0, 1, 2}},  // the paint band moved to the front
        {{0, 1, 2, 3}, {1, 2, 3}, {0, 1, 2, 3}},  // the first band hidden
        {{0, 1, 2, 3}, {2, 3}, {0, 1, 2, 3}},     // two leading bands hidden
        {{2, 0, 1, 3}, {0, 3}, {2, 0, 1, 3}},
        {{0, 1, 2, 3}, {}, {0, 1, 2, 3}},
        {{0, 1, 2, 3}, {3, 2, 1, 0}, {3, 2, 1, 0}},
    };
    for (const TCase& c : cases) EXPECT_EQ(MergeBandOrder(c.Previous, c.Shown), c.Stored);
}

}  // namespace
}  // namespace morivo
