#pragma once
// The paint tool (PaintToolBar): the mode button with its menu (select and
// edit, paint, the palette command), the box of the current colour pair and
// the six palette boxes.  Clicking a palette box makes its pair current and,
// outside paint mode, paints the cursor's day with it at once; clicking the
// current box paints with the current pair.  In paint mode a press on a day
// cell paints it (the grid's pointer handling asks PaintMode).

#include <QAbstractButton>
#include <QToolBar>
#include <array>

#include "config/PaintColorPair.h"

class QPainter;
class QToolButton;

namespace morivo {

class TPaintColorManager;
struct TPaintSwatch;

// Draws the swatch: the back rectangle outlined with the painter's pen, the
// head quarter outlined in black.
void DrawSwatch(QPainter& painter, const TPaintSwatch& swatch);

// A box that shows one colour pair (a palette entry, or the current pair for
// kCurrentPaletteIndex) on the toolbar's background, inset by 2 pixels.
class TColorPairBox : public QAbstractButton {
    Q_OBJECT
public:
    TColorPairBox(const TPaintColorManager& colors, int paletteIndex, QWidget* parent = nullptr);
    int PaletteIndex() const { return paletteIndex_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TPaintColorManager& colors_;
    int paletteIndex_;
};

class TPaintToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TPaintToolBar(TPaintColorManager& colors, QWidget* parent = nullptr);

    bool PaintMode() const { return paintMode_; }
    void SetPaintMode(bool paintMode);
    // Redraws the boxes after the palette or the current pair changed.
    void RefreshBoxes();

    TColorPairBox& CurrentBox() const { return *currentBox_; }
    TColorPairBox& PaletteBox(int index) const { return *paletteBoxes_.at(static_cast<std::size_t>(index)); }
    QToolButton& ModeButton() const { return *modeButton_; }
    // "カラーパレットの編集 ...": the window runs the palette dialog from it.
    QAction& PaletteAction() const { return *paletteAction_; }

signals:
    // The cursor's day is to be painted with the current pair.
    void paintRequested();

private:
    void BuildModeButton();
    void PaletteBoxClicked(int index);

    TPaintColorManager& colors_;
    QToolButton* modeButton_ = nullptr;
    QAction* paletteAction_ = nullptr;
    TColorPairBox* currentBox_ = nullptr;
    std::array<TColorPairBox*, kPaletteSize> paletteBoxes_{};
    bool paintMode_ = false;
};

}  // namespace morivo
