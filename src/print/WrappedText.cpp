/*
 * Breaks a text into word-wrapped lines using the paint device's metrics, keeps each line's text
 * without trailing spaces, and elides any line still wider than the width, noting the cut. Draw
 * then paints the kept lines one line height apart.
 */
#include "print/WrappedText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace morivo {

TWrappedText::TWrappedText(const QString& text, const QFont& font, const QPaintDevice* device, int width,
                           int lineHeight)
    : lineHeight_(lineHeight) {
    // The device's metrics, so that the lines break where they will print.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetrics metrics(font, device);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
        // Only a word too long to break can leave a line this wide; it is elided at the right so
        // that it fits.
        if (metrics.horizontalAdvance(piece) > width) {
            cut_ = true;
            piece = metrics.elidedText(piece, Qt::ElideRight, width);
        }
        lines_.append(piece);
    }
    layout.endLayout();
    if (lines_.isEmpty()) lines_.append(QString());
}

void TWrappedText::Draw(QPainter& painter, int x, int y) const {
    const int ascent = painter.fontMetrics().ascent();
    for (const QString& line : lines_) {
        // drawText takes the baseline, so the ascent moves the top y down to it.
        if (!line.isEmpty()) painter.drawText(x, y + ascent, line);
        y += lineHeight_;
    }
}

}  // namespace morivo
