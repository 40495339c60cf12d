#pragma once
// TfrmPaintColorConfig ("色の構成"): edits the paint palette of the main
// document, its six entries and the current pair.  The user picks a box,
// reads its colours into the editors, changes them and writes them back;
// every write takes effect at once.

#include <QDialog>
#include <array>

class QCheckBox;

namespace morivo {

class TColorBox;
class TColorPairBox;
class TPaintColorManager;
struct TPaletteEntryFields;

class TfrmPaintColorConfig : public QDialog {
    Q_OBJECT
public:
    TfrmPaintColorConfig(TPaintColorManager& colors, QWidget* parent = nullptr);

    // The palette box chosen: an entry 0..5, or -1 for the current pair (the
    // choice when the dialog is made; it is kept between runs).
    int SelectedIndex() const { return selected_; }

private:
    QWidget* BuildBoxes();
    QWidget* BuildEditors();
    void Select(int index);
    void ReadEntry();
    void WriteEntry();
    TPaletteEntryFields Fields() const;

    TPaintColorManager& colors_;
    int selected_ = -1;
    std::array<TColorPairBox*, 7> boxes_{};  // the current pair first, then the entries
    TColorBox* backColor_ = nullptr;
    TColorBox* headColor_ = nullptr;
    QCheckBox* backDefault_ = nullptr;
    QCheckBox* headDefault_ = nullptr;
    QCheckBox* sameHeadColor_ = nullptr;
};

}  // namespace morivo
