#include "config/BandOrder.h"

#include <algorithm>

namespace morivo {

std::vector<int> MergeBandOrder(const std::vector<int>& previous, const std::vector<int>& shown) {
    std::vector<int> order = shown;
    for (auto band = previous.begin(); band != previous.end(); ++band) {
        if (std::find(shown.begin(), shown.end(), *band) != shown.end()) continue;
        // Hidden bands are placed in the previous order, so the band before
        // this one is in `order` already.
        const auto after = band == previous.begin() ? order.begin()
                                                    : std::find(order.begin(), order.end(), *(band - 1)) + 1;
        order.insert(after, *band);
    }
    return order;
}

}  // namespace morivo
