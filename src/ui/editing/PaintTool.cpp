/*
 * Builds the paint toolbar: a mode button with a drop-down menu, a box for the current colour pair
 * and one box for each palette entry. Every box paints itself from the shared TPaintColorManager
 * through DrawSwatch, so the boxes only need update() after the colours change. Clicking the
 * current box emits paintRequested directly. Clicking a palette box selects that entry and emits
 * paintRequested only outside paint mode. The menu sets paintMode_ and the button caption, and its
 * palette action is left for the window to connect.
 */
#include "ui/editing/PaintTool.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "core/document/PaintColorManager.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// Fixed size of every colour box, also returned as its size hint.
constexpr QSize kBoxSize(25, 22);
constexpr int kSwatchInset = 2;
const QString kEditModeCaption = QStringLiteral("選択・編集");
const QString kPaintModeCaption = QStringLiteral("ペイント");

QRect ToQRect(const TSwatchRect& rect) {
    // Right and Bottom are exclusive: {2, 2, 23, 20} becomes a 21x18 rectangle at (2, 2).
    return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

// Adds the index to the fullwidth digit one, so index 0 gets '１' and index 5 gets '６'.
QString PaletteBoxName(int index) { return QStringLiteral("パレット%1").arg(QChar(u'１' + index)); }

}  // namespace

void DrawSwatch(QPainter& painter, const TPaintSwatch& swatch) {
    const QRect back = ToQRect(swatch.Back);
    const QRect head = ToQRect(swatch.Head);
    painter.fillRect(back, ToQColor(swatch.BackFill));
    painter.fillRect(head, ToQColor(swatch.HeadFill));
    painter.setBrush(Qt::NoBrush);
    // The back outline uses whatever pen the caller set; shrinking by one pixel keeps the outline
    // inside the filled area.
    painter.drawRect(back.adjusted(0, 0, -1, -1));
    // The pen is left black for the painter afterwards.
    painter.setPen(Qt::black);
    painter.drawRect(head.adjusted(0, 0, -1, -1));
}

// ---- TColorPairBox ----

TColorPairBox::TColorPairBox(const TPaintColorManager& colors, int paletteIndex, QWidget* parent)
    : QAbstractButton(parent), colors_(colors), paletteIndex_(paletteIndex) {
    // Clicking a box leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kBoxSize);
}

QSize TColorPairBox::sizeHint() const { return kBoxSize; }

void TColorPairBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A checkable box marks its choice in navy (the palette dialog's boxes).
    painter.fillRect(rect(), isChecked() ? QColor(0x00, 0x00, 0x80) : palette().color(QPalette::Window));
    // For a 25x22 box this is {2, 2, 23, 20}, leaving a 2-pixel border of the background colour.
    const TSwatchRect inner{kSwatchInset, kSwatchInset, width() - kSwatchInset, height() - kSwatchInset};
    // This pen draws the back outline in DrawSwatch and turns to the highlight colour while the
    // box is pressed.
    painter.setPen(isDown() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Dark));
    DrawSwatch(painter, colors_.GetSwatch(paletteIndex_, inner));
}

// ---- TPaintToolBar ----

TPaintToolBar::TPaintToolBar(TPaintColorManager& colors, QWidget* parent)
    : QToolBar(QStringLiteral("操作"), parent), colors_(colors) {
    setObjectName(QStringLiteral("PaintToolBar"));
    BuildModeButton();
    // kCurrentPaletteIndex makes this box show the current pair rather than a palette entry.
    currentBox_ = new TColorPairBox(colors_, kCurrentPaletteIndex, this);
    currentBox_->setObjectName(QStringLiteral("SelectedColorPaintBox"));
    currentBox_->setToolTip(QStringLiteral("現在の選択色"));
    currentBox_->setAccessibleName(QStringLiteral("現在の選択色"));
    connect(currentBox_, &QAbstractButton::clicked, this, &TPaintToolBar::paintRequested);
    addWidget(currentBox_);
    addSeparator();
    // One box per slot of paletteBoxes_, so the count follows kPaletteSize.
    for (int index = 0; index < static_cast<int>(paletteBoxes_.size()); ++index) {
        auto* box = new TColorPairBox(colors_, index, this);
        box->setObjectName(QStringLiteral("PaintColorBox%1").arg(index + 1));
        box->setToolTip(PaletteBoxName(index));
        box->setAccessibleName(PaletteBoxName(index));
        // The index is captured by value, so each box reports its own entry.
        connect(box, &QAbstractButton::clicked, this, [this, index] { PaletteBoxClicked(index); });
        addWidget(box);
        paletteBoxes_[static_cast<std::size_t>(index)] = box;
    }
}

void TPaintToolBar::BuildModeButton() {
    modeButton_ = new QToolButton(this);
    modeButton_->setObjectName(QStringLiteral("EditToolSelectButton"));
    // A click opens the menu at once; the button has no action of its own.
    modeButton_->setPopupMode(QToolButton::InstantPopup);
    modeButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    modeButton_->setAccessibleName(QStringLiteral("編集モード"));
    auto* menu = new QMenu(modeButton_);
    menu->addAction(kEditModeCaption, this, [this] { SetPaintMode(false); });
    menu->addAction(kPaintModeCaption, this, [this] { SetPaintMode(true); });
    // Nothing is connected here; the window reaches this action through PaletteAction.
    paletteAction_ = menu->addAction(QStringLiteral("カラーパレットの編集 ..."));
    modeButton_->setMenu(menu);
    // The drop-down arrow is drawn in the button's lower right corner, over
    // the centred caption unless the button is wider by the arrow on both
    // sides.
    const QFontMetrics metrics(modeButton_->font());
    const int caption =
        std::max(metrics.horizontalAdvance(kEditModeCaption), metrics.horizontalAdvance(kPaintModeCaption));
    const int arrow = modeButton_->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, modeButton_);
    // Example: captions up to 60 pixels, a 12-pixel arrow and an average character of 7 give a
    // minimum width of 60 + 24 + 14 = 98.
    modeButton_->setMinimumWidth(caption + 2 * arrow + 2 * metrics.averageCharWidth());
    addWidget(modeButton_);
    // Starts in select and edit mode, which also sets the first caption.
    SetPaintMode(false);
}

void TPaintToolBar::SetPaintMode(bool paintMode) {
    paintMode_ = paintMode;
    modeButton_->setText(paintMode ? kPaintModeCaption : kEditModeCaption);
}

void TPaintToolBar::RefreshBoxes() {
    currentBox_->update();
    for (TColorPairBox* box : paletteBoxes_) box->update();
}

void TPaintToolBar::PaletteBoxClicked(int index) {
    // Only the current box is redrawn; the palette boxes themselves do not change.
    colors_.SelectPaletteEntry(index);
    currentBox_->update();
    // In paint mode no paint is requested here; a press on a day cell paints instead.
    if (!paintMode_) emit paintRequested();
}

}  // namespace morivo
