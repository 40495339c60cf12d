#include "config/WindowLayoutLimits.h"

#include <algorithm>

namespace morivo {
namespace {

// At most what is left of `room` after `kept`, never below nothing.
int FittedPart(int part, int room, int kept) { return std::clamp(part, 0, std::max(room - kept, 0)); }

}  // namespace

int FittedWindowPosition(int position) { return std::clamp(position, -kMaxWindowExtent, kMaxWindowExtent); }

int FittedWindowExtent(int extent) { return std::clamp(extent, kMinWindowExtent, kMaxWindowExtent); }

int FittedExtent(int extent) { return std::clamp(extent, 0, kMaxWindowExtent); }

int FittedBottomAreaHeight(int height, int room) { return FittedPart(height, room, kMinGridExtent); }

int FittedFreeMemoWidth(int width, int room) { return FittedPart(width, room, kMinTodoListExtent); }

}  // namespace morivo
