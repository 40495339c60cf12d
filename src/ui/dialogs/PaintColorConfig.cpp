/*
 * Builds a dialog with one checkable box per palette slot and a shared editor row, and moves
 * colours between them only through the read and write buttons. Clicking a box just records its
 * index in selected_. ReadEntry copies that entry into the two colour editors and three check
 * boxes, and WriteEntry packs them back through WritePaletteEntry into the manager at once, so
 * there is no apply or cancel step. The boxes_ array is indexed by palette index plus one, which
 * puts the current pair (-1) in slot 0.
 */
#include "ui/dialogs/PaintColorConfig.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/document/PaintColorManager.h"
#include "core/document/PaletteEntryFields.h"
#include "ui/common/ColorBox.h"
#include "ui/editing/PaintTool.h"

namespace morivo {
namespace {

// Fixed pixel size of every palette box, 44 wide by 32 high, the same for the current pair and for
// the entries.
constexpr QSize kDialogBoxSize(44, 32);

QCheckBox* NamedCheck(const QString& caption, const char* name) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

}  // namespace

TfrmPaintColorConfig::TfrmPaintColorConfig(TPaintColorManager& colors, QWidget* parent)
    : QDialog(parent), colors_(colors) {
    setObjectName(QStringLiteral("frmPaintColorConfig"));
    setWindowTitle(QStringLiteral("色の構成"));
    auto* close = new QDialogButtonBox;
    close->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole)->setObjectName("CloseBtn");
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildBoxes());
    layout->addWidget(BuildEditors());
    layout->addWidget(close);
    // Starts with the current pair selected, so a read before any click loads the last chosen
    // colours.
    Select(kCurrentPaletteIndex);
}

QWidget* TfrmPaintColorConfig::BuildBoxes() {
    auto* area = new QWidget;
    auto* layout = new QHBoxLayout(area);
    auto* current = new QGroupBox(QStringLiteral("最後に選択された色"));
    auto* currentLayout = new QHBoxLayout(current);
    auto* palette = new QGroupBox(QStringLiteral("カラーパレット"));
    auto* paletteLayout = new QHBoxLayout(palette);
    // Runs from the current pair up to the last entry. The current pair goes into its own group
    // and the entries into the palette group, each box stored at index + 1.
    for (int index = kCurrentPaletteIndex; index < kPaletteSize; ++index) {
        auto* box = new TColorPairBox(colors_, index);
        box->setCheckable(true);
        box->setFixedSize(kDialogBoxSize);
        box->setObjectName(index == kCurrentPaletteIndex ? QStringLiteral("SelectedColorPaintBox")
                                                         : QStringLiteral("PaintColorBox%1").arg(index + 1));
        // The index is captured by value, so each box selects its own slot however often it is
        // clicked.
        connect(box, &QAbstractButton::clicked, this, [this, index] { Select(index); });
        (index == kCurrentPaletteIndex ? currentLayout : paletteLayout)->addWidget(box);
        boxes_[static_cast<std::size_t>(index + 1)] = box;
    }
    layout->addWidget(current);
    layout->addWidget(palette, 1);
    return area;
}

QWidget* TfrmPaintColorConfig::BuildEditors() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    backColor_ = new TColorBox;
    backColor_->setObjectName(QStringLiteral("BackColorBox"));
    headColor_ = new TColorBox;
    headColor_->setObjectName(QStringLiteral("HeadColorBox"));
    backDefault_ = NamedCheck(QStringLiteral("デフォルト背景色を使う"), "BackColorDefault");
    headDefault_ = NamedCheck(QStringLiteral("デフォルト背景色を使う"), "HeadColorDefault");
    sameHeadColor_ = NamedCheck(QStringLiteral("背景色に合わせる"), "SameHeadColor");
    grid->addWidget(new QLabel(QStringLiteral("背景色")), 0, 0);
    grid->addWidget(backColor_, 0, 1);
    grid->addWidget(backDefault_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("日付色")), 1, 0);
    grid->addWidget(headColor_, 1, 1);
    grid->addWidget(headDefault_, 1, 2);
    grid->addWidget(sameHeadColor_, 2, 2);
    // Either of these two may be ticked, not both.
    connect(sameHeadColor_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) headDefault_->setChecked(false);
    });
    connect(headDefault_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) sameHeadColor_->setChecked(false);
    });

    auto* read = new QPushButton(QStringLiteral("読出"));
    read->setObjectName(QStringLiteral("ReadBtn"));
    auto* write = new QPushButton(QStringLiteral("書込"));
    write->setObjectName(QStringLiteral("WriteBtn"));
    connect(read, &QPushButton::clicked, this, &TfrmPaintColorConfig::ReadEntry);
    connect(write, &QPushButton::clicked, this, &TfrmPaintColorConfig::WriteEntry);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(write);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 3, 1);
    return area;
}

void TfrmPaintColorConfig::Select(int index) {
    selected_ = index;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Exactly one box ends up checked, the one whose slot minus one equals index: index 2
        // checks slot 3. update() repaints each box so the change shows at once.
        boxes_[i]->setChecked(static_cast<int>(i) - 1 == index);
        boxes_[i]->update();
    }
}

void TfrmPaintColorConfig::ReadEntry() {
    // Reads whichever slot was last selected, the current pair at -1 included, and splits the
    // stored entry into the editor fields.
    const TPaletteEntryFields fields = ReadPaletteEntry(colors_.GetPaletteEntry(selected_));
    headColor_->SetColor(fields.HeadColor);
    backColor_->SetColor(fields.BackColor);
    // The exclusion of the two head boxes is not wanted here: both may read
    // as ticked (an entry with both colours unpainted).
    const QSignalBlocker blockSame(sameHeadColor_);
    const QSignalBlocker blockHead(headDefault_);
    // Both blockers last until the function returns, so these settings raise no toggled signal.
    // backDefault_ needs no blocker because no slot is connected to it.
    sameHeadColor_->setChecked(fields.SameHeadColor);
    headDefault_->setChecked(fields.HeadDefault);
    backDefault_->setChecked(fields.BackDefault);
}

TPaletteEntryFields TfrmPaintColorConfig::Fields() const {
    // The values go in the member order of TPaletteEntryFields, head colour before back colour,
    // matching the names ReadEntry reads.
    return TPaletteEntryFields{headColor_->Color(), backColor_->Color(), sameHeadColor_->isChecked(),
                               headDefault_->isChecked(), backDefault_->isChecked()};
}

void TfrmPaintColorConfig::WriteEntry() {
    // Stores into the manager immediately, then repaints the box at slot selected_ + 1 so it shows
    // the new colours.
    colors_.SetPaletteEntry(selected_, WritePaletteEntry(Fields()));
    boxes_[static_cast<std::size_t>(selected_ + 1)]->update();
}

}  // namespace morivo
