/*
 * Draws the 16-pixel tree icons at run time from an index. SeriesNodeIconIndex maps a node's kind
 * and flags to an index, and SeriesNodeIcon looks that index up in a fixed table of shapes and
 * paints the matching shape onto a transparent pixmap. Items are rounded squares, day conditions
 * are circles and logical nodes are diamonds. The Marked flag turns items red and makes conditions
 * grey with a red stroke. An index missing from the table gives a fully transparent icon.
 */
#include "ui/editors/SeriesNodeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

#include "series/SeriesItemTree.h"

namespace morivo {
namespace {

constexpr int kSize = 16;

// The three item shapes are all drawn by DrawItem, which tells them apart itself; kDay and
// kLogical have their own drawing functions.
enum TShape { kDay, kItem, kItemHidden, kItemDayName, kLogical };

struct TIconLook {
    TShape Shape;
    bool Marked;  // a holiday item, or a disabled condition
};

// Index → look; the holiday variants of the items are drawn in red, the
// disabled conditions in grey with a cross.
const std::map<int, TIconLook>& Looks() {
    // Built once, on the first call. Indexes 5, 7, 9 and 11 have no entry, so they draw nothing.
    static const std::map<int, TIconLook> looks{
        {0, {kDay, false}},         {1, {kDay, true}},           {2, {kItem, false}},     {4, {kItem, true}},
        {3, {kItemHidden, false}},  {10, {kItemHidden, true}},   {6, {kItemDayName, false}},
        {8, {kItemDayName, true}},  {12, {kLogical, false}},     {13, {kLogical, true}},
    };
    return looks;
}

void DrawItem(QPainter& painter, const TIconLook& look) {
    const QColor colour = look.Marked ? QColor(0xD0, 0x20, 0x20) : QColor(0x20, 0x60, 0xC0);
    painter.setPen(QPen(colour, 1.5));
    // A hidden item is drawn as an outline only; the other items are filled with a lighter tint of
    // the pen colour.
    painter.setBrush(look.Shape == kItemHidden ? QBrush(Qt::NoBrush) : QBrush(colour.lighter(170)));
    painter.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
    // A day-name item also gets a solid band across the top 4 pixels of its square.
    if (look.Shape == kItemDayName) {
        painter.setBrush(colour);
        painter.drawRect(QRectF(2, 2, 12, 4));
    }
}

void DrawDay(QPainter& painter, bool disabled) {
    const QColor colour = disabled ? QColor(0x90, 0x90, 0x90) : QColor(0x20, 0x90, 0x40);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(colour.lighter(180));
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    // The stroke is one red diagonal across the circle's bounding square, drawn over the grey
    // circle.
    if (disabled) {
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
        painter.drawLine(QPointF(3, 3), QPointF(13, 13));
    }
}

void DrawLogical(QPainter& painter, bool disabled) {
    const QColor colour = disabled ? QColor(0x90, 0x90, 0x90) : QColor(0xB0, 0x70, 0x10);
    QPainterPath diamond;
    diamond.moveTo(8, 1);
    diamond.lineTo(15, 8);
    diamond.lineTo(8, 15);
    diamond.lineTo(1, 8);
    diamond.closeSubpath();
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(colour.lighter(170));
    painter.drawPath(diamond);
    if (disabled) {
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
        painter.drawLine(QPointF(3, 3), QPointF(13, 13));
    }
}

}  // namespace

int SeriesNodeIconIndex(const TSeriesTreeNode& node) {
    // Hidden is tested before shown-as-day-name, so an item with both flags gets the hidden icon:
    // 3, or 10 as a holiday.
    if (node.IsItem()) {
        const TSeriesItem& item = *node.Item();
        if (item.IsHidden()) return item.IsHoliday() ? 10 : 3;
        if (item.IsShownAsDayName()) return item.IsHoliday() ? 8 : 6;
        return item.IsHoliday() ? 4 : 2;
    }
    // Any node that is not an item is read as carrying a condition; every kind other than Logical
    // gets the day icons 0 or 1.
    const bool disabled = node.Condition()->Disabled();
    if (node.Kind() == TSeriesNodeKind::Logical) return disabled ? 13 : 12;
    return disabled ? 1 : 0;
}

QIcon SeriesNodeIcon(int index) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto look = Looks().find(index);
        if (look != Looks().end()) {
            switch (look->second.Shape) {
                case kDay: DrawDay(painter, look->second.Marked); break;
                case kLogical: DrawLogical(painter, look->second.Marked); break;
                // The default branch covers the three item shapes.
                default: DrawItem(painter, look->second); break;
            }
        }
    }
    return QIcon(pixmap);
}

}  // namespace morivo
