#include "ui/links/LinkHitMap.h"

namespace morivo {

void TLinkHitMap::ClearDay(TDate date) {
    const auto day = days_.find(date.Serial());
    if (day != days_.end()) day->second.clear();
}

void TLinkHitMap::Add(TDate date, std::string text, const QRect& rect) {
    days_[date.Serial()].push_back(TLinkHit{std::move(text), rect});
}

void TLinkHitMap::KeepDays(TDate first, TDate last) {
    std::erase_if(days_, [&](const auto& day) { return day.first < first.Serial() || day.first > last.Serial(); });
}

TLinkHit TLinkHitMap::LinkAt(QPoint point, TDate date) const {
    const std::span<const TLinkHit> links = DayLinks(date);
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        if (link->Rect.contains(point)) return *link;
    }
    return {};
}

std::span<const TLinkHit> TLinkHitMap::DayLinks(TDate date) const {
    const auto day = days_.find(date.Serial());
    if (day == days_.end()) return {};
    return day->second;
}

}  // namespace morivo
