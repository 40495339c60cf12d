#pragma once
// Where the links of the days were drawn, in the coordinates of the surface
// that drew them.  The grid keeps one for its viewport and the printer one
// for the page it draws; the memos under them know lines and offsets only,
// so drawing on one surface never moves the link targets of another.

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

// A link found under a point, with the rectangle it was drawn in (edges
// included); Text is empty when there is none.
struct TLinkHit {
    std::string Text;
    QRect Rect;

    bool operator==(const TLinkHit&) const = default;
};

class TLinkHitMap {
public:
    // Forgets the day's links: the day is being drawn anew.
    void ClearDay(TDate date);
    // A link of the day drawn in the rectangle.
    void Add(TDate date, std::string text, const QRect& rect);
    // Forgets every day outside first..last (days no longer on the surface).
    void KeepDays(TDate first, TDate last);
    void Clear() { days_.clear(); }

    // The last link of the day drawn over the point; none when there is no
    // such link.
    TLinkHit LinkAt(QPoint point, TDate date) const;
    // The day's links in the order they were drawn.
    std::span<const TLinkHit> DayLinks(TDate date) const;

private:
    std::unordered_map<std::int32_t, std::vector<TLinkHit>> days_;  // by day serial
};

}  // namespace morivo
