#pragma once
// What falls on a date: the labels of the series items found there, in
// evaluation order, each with its item.

#include <string>
#include <vector>

namespace morivo {

class TSeriesItem;

struct TSeriesLabel {
    std::string Label;
    TSeriesItem* Item = nullptr;  // not owned
};

using TSeriesLabelList = std::vector<TSeriesLabel>;

}  // namespace morivo
