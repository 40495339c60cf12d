#include "ui/window/WindowPlacement.h"

#include <algorithm>

namespace morivo {
namespace {

constexpr int kFirstStartPercent = 80;

// The start of a part of `length` at `start` moved inside [low, low + room).
int InsideStart(int start, int length, int low, int room) { return std::clamp(start, low, low + room - length); }

QRect Centred(const QSize& size, const QRect& area) {
    return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

long long ShownArea(const QRect& screen, const QRect& place) {
    const QRect shown = screen.intersected(place);
    return shown.isEmpty() ? 0LL : static_cast<long long>(shown.width()) * shown.height();
}

}  // namespace

QRect StartPlacement(const std::optional<QRect>& saved, const QRect& available) {
    if (!saved || !saved->isValid()) {
        return Centred(QSize(available.width() * kFirstStartPercent / 100, available.height() * kFirstStartPercent / 100),
                       available);
    }
    const QSize size = saved->size().boundedTo(available.size());
    return QRect(InsideStart(saved->left(), size.width(), available.left(), available.width()),
                 InsideStart(saved->top(), size.height(), available.top(), available.height()), size.width(),
                 size.height());
}

QRect ScreenAreaFor(const std::optional<QRect>& saved, const QList<QRect>& screens, const QRect& primary) {
    if (!saved) return primary;
    const auto best = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return ShownArea(a, *saved) < ShownArea(b, *saved);
    });
    return best == screens.end() || ShownArea(*best, *saved) == 0 ? primary : *best;
}

}  // namespace morivo
