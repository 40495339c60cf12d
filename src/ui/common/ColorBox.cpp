/*
 * Builds the colour combo box. Fixed tables supply the named entries, each drawn with a swatch,
 * and the last entry opens a colour chooser. SetColor selects an entry by its stored colour, or
 * inserts a new entry just before the chooser entry. EntryChanged reports the user's picks through
 * colorChanged. EntryActivated handles the chooser entry, and the choosing_ flag silences
 * EntryChanged while the chooser is open.
 */
#include "ui/common/ColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// Pixmap edge length in pixels; the outline is drawn at size minus one so that the one-pixel pen
// stays inside the pixmap.
constexpr int kSwatchSize = 14;

constexpr TColor SystemColor(int index) { return kSystemColorBase + index; }

struct TNamedColor {
    TColor Color;
    const char* Name;
};

// The colours offered, with readable names: the sixteen standard colours,
// the four extended ones, then the system colours (the names of the colour
// table in lib/Color, in Japanese).
constexpr TNamedColor kStandardColors[] = {
    {0x00000000, "黒"}, {0x00000080, "栗色"}, {0x00008000, "緑"}, {0x00008080, "オリーブ"},
    {0x00800000, "紺"}, {0x00800080, "紫"},   {0x00808000, "青緑"}, {0x00808080, "灰色"},
    {0x00C0C0C0, "銀色"}, {0x000000FF, "赤"}, {0x0000FF00, "ライム"}, {0x0000FFFF, "黄"},
    {0x00FF0000, "青"}, {0x00FF00FF, "赤紫"}, {0x00FFFF00, "水色"}, {0x00FFFFFF, "白"},
};
constexpr TNamedColor kExtendedColors[] = {
    {0x00C0DCC0, "マネーグリーン"}, {0x00F0CAA6, "スカイブルー"}, {0x00F0FBFF, "クリーム"}, {0x00A4A0A0, "中間の灰色"},
};
constexpr TNamedColor kSystemColors[] = {
    {SystemColor(0), "スクロールバー"}, {SystemColor(1), "デスクトップ"},
    {SystemColor(2), "アクティブなタイトルバー"}, {SystemColor(3), "非アクティブなタイトルバー"},
    {SystemColor(4), "メニューの背景"}, {SystemColor(5), "ウィンドウの背景"}, {SystemColor(6), "ウィンドウの枠"},
    {SystemColor(7), "メニューの文字"}, {SystemColor(8), "ウィンドウの文字"}, {SystemColor(9), "タイトルバーの文字"},
    {SystemColor(10), "アクティブな境界"}, {SystemColor(11), "非アクティブな境界"},
    {SystemColor(12), "アプリケーションの作業領域"}, {SystemColor(13), "選択項目の背景"},
    {SystemColor(14), "選択項目の文字"}, {SystemColor(15), "ボタンの表面"}, {SystemColor(16), "ボタンの影"},
    {SystemColor(17), "淡色表示の文字"}, {SystemColor(18), "ボタンの文字"},
    {SystemColor(19), "非アクティブなタイトルバーの文字"}, {SystemColor(20), "ボタンの強調表示"},
    {SystemColor(21), "立体の濃い影"}, {SystemColor(22), "立体の明るい部分"}, {SystemColor(23), "ヒントの文字"},
    {SystemColor(24), "ヒントの背景"}, {SystemColor(26), "ホットトラック"},
    {SystemColor(27), "アクティブなタイトルバーのグラデーション"},
    {SystemColor(28), "非アクティブなタイトルバーのグラデーション"}, {SystemColor(29), "メニューの強調表示"},
    {SystemColor(30), "メニューバー"},
};

// The array size is deduced from the array, so each table can be searched as it stands; the result
// is the first match, or null.
template <std::size_t N>
const char* FindName(const TNamedColor (&colors)[N], TColor color) {
    for (const auto& entry : colors)
        if (entry.Color == color) return entry.Name;
    return nullptr;
}

// When ToQColor gives an invalid colour, only the black outline is drawn over a transparent
// interior.
QIcon SwatchIcon(TColor color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    const QColor fill = ToQColor(color);
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

QColor ChooseWithDialog(const QColor& initial, QWidget* parent) {
    return QColorDialog::getColor(initial, parent, "色の設定");
}

}  // namespace

// Standard names take precedence over extended ones, and extended over system ones. Otherwise the
// hex name is upper-cased, so "#1a2b3c" is shown as "#1A2B3C".
QString ColorBoxCaption(TColor color) {
    for (const char* name : {FindName(kStandardColors, color), FindName(kExtendedColors, color),
                             FindName(kSystemColors, color)})
        if (name) return QString::fromUtf8(name);
    if (color == clDefault) return "既定の色";
    return ToQColor(color).name(QColor::HexRgb).toUpper();
}

// Entries are appended at count() before the chooser entry is added, so that the chooser entry is
// last. The signals are connected only after setCurrentIndex(0), so building the box emits no
// colorChanged.
TColorBox::TColorBox(QWidget* parent, bool withSystemColors) : QComboBox(parent), chooser_(ChooseWithDialog) {
    for (const auto& entry : kStandardColors) AddColorEntry(entry.Color, count());
    for (const auto& entry : kExtendedColors) AddColorEntry(entry.Color, count());
    if (withSystemColors)
        for (const auto& entry : kSystemColors) AddColorEntry(entry.Color, count());
    addItem(kCustomCaption);
    setMaxVisibleItems(20);
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, &TColorBox::EntryActivated);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::EntryChanged);
}

// The colour is stored as qint32 so that findData in SetColor compares values of the same type.
void TColorBox::AddColorEntry(TColor color, int position) {
    insertItem(position, SwatchIcon(color), ColorBoxCaption(color), QVariant::fromValue(static_cast<qint32>(color)));
}

// A colour without an entry is inserted where the chooser entry was, which pushes the chooser
// entry down so it stays last. A later call with the same colour finds that entry. color_ is set
// before setCurrentIndex, so EntryChanged sees no change and SetColor emits nothing.
void TColorBox::SetColor(TColor color) {
    int index = findData(QVariant::fromValue(static_cast<qint32>(color)));
    if (index < 0) {
        index = CustomEntryIndex();
        AddColorEntry(color, index);
    }
    color_ = color;
    setCurrentIndex(index);
}

void TColorBox::EntryChanged(int index) {
    // Index -1 appears when the box has no selection; the chooser entry carries no colour data.
    if (index < 0 || index == CustomEntryIndex() || choosing_) return;
    const auto color = static_cast<TColor>(itemData(index).value<qint32>());
    if (color == color_) return;
    color_ = color;
    emit colorChanged(color_);
}

// The custom entry is no colour itself: it asks for one and then shows
// what was chosen, or goes back to the colour shown before.
void TColorBox::EntryActivated(int index) {
    if (index != CustomEntryIndex()) return;
    choosing_ = true;
    const QColor chosen = chooser_(ToQColor(color_), this);
    choosing_ = false;
    const TColor previous = color_;
    // Cancelling reselects the previous colour, which moves the selection off the chooser entry.
    // SetColor emits nothing, so the only signal is the one below, sent when the chosen colour
    // differs.
    SetColor(chosen.isValid() ? FromQColor(chosen) : previous);
    if (color_ != previous) emit colorChanged(color_);
}

}  // namespace morivo
