#pragma once
// A drop-down list of colours, each shown with a swatch and a readable
// name: the standard and extended colours, optionally the system colours,
// and a last entry that lets the user mix any colour.  A colour given that
// is on none of the lists gets an entry of its own.

#include <QComboBox>
#include <functional>

#include "lib/Color.h"

namespace morivo {

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    // The caption of the last entry, which opens the colour chooser.
    static constexpr const char* kCustomCaption = "その他の色...";

    // Shows the user a colour chooser starting at a colour; an invalid
    // colour when cancelled.  The desktop's QColorDialog unless replaced.
    using TChooser = std::function<QColor(const QColor& initial, QWidget* parent)>;

    explicit TColorBox(QWidget* parent = nullptr, bool withSystemColors = false);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetChooser(TChooser chooser) { chooser_ = std::move(chooser); }

signals:
    void colorChanged(morivo::TColor color);

private:
    void AddColorEntry(TColor color, int position);
    int CustomEntryIndex() const { return count() - 1; }
    void EntryActivated(int index);
    void EntryChanged(int index);

    TColor color_ = clBlack;
    TChooser chooser_;
    bool choosing_ = false;
};

// The name a colour box shows: the readable name, or for a colour without
// one, "#RRGGBB".
QString ColorBoxCaption(TColor color);

}  // namespace morivo
