#pragma once
// The order of the toolbar bands as the settings store it: the bands shown
// in the order the window has them, and each hidden band in the place it
// held before, right after the band that preceded it then.  So a band that
// was hidden the whole session comes back where it was when shown again.

#include <vector>

namespace morivo {

// `previous`: every band id in the stored order.  `shown`: the ids of the
// bands shown now, in their present order.
std::vector<int> MergeBandOrder(const std::vector<int>& previous, const std::vector<int>& shown);

}  // namespace morivo
