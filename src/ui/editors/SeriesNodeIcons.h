#pragma once
// The icons of the series editor's tree: one per node kind and state,
// drawn by the program.

#include <QIcon>

namespace morivo {

class TSeriesTreeNode;

// The icon of a node: a hidden item 3 (10 when it counts as a holiday), an
// item shown as a day name 6 (8), any other item 2 (4); a day condition 0
// (1 when disabled); a logical node 12 (13 when disabled).
int SeriesNodeIconIndex(const TSeriesTreeNode& node);
QIcon SeriesNodeIcon(int index);

}  // namespace morivo
