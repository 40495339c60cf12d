#pragma once
// A text laid out word-wrapped in a given width, for the printed free memo
// and todo boxes: its lines, their height, and whether a word wider than the
// width had to be cut (it is drawn with an ellipsis).

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;

namespace morivo {

class TWrappedText {
public:
    // Lines are `lineHeight` apart; an empty text is one empty line.
    TWrappedText(const QString& text, const QFont& font, const QPaintDevice* device, int width, int lineHeight);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    int Height() const { return LineCount() * lineHeight_; }
    // Some line did not fit the width and is cut.
    bool Cut() const { return cut_; }

    // Draws the lines from (x, y), the top left; the painter has the font.
    void Draw(QPainter& painter, int x, int y) const;

private:
    QStringList lines_;
    int lineHeight_;
    bool cut_ = false;
};

}  // namespace morivo
