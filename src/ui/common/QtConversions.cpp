#include "ui/common/QtConversions.h"

#include <QGuiApplication>

namespace morivo {
namespace {

// The Windows system colour indexes that have a counterpart in Qt's palette.
QColor SystemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
        case 5: return palette.color(QPalette::Base);              // window background
        case 8: return palette.color(QPalette::Text);              // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);           // button face
        case 16: return palette.color(QPalette::Mid);              // button shadow
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);
        case 21: return palette.color(QPalette::Shadow);
        case 22: return palette.color(QPalette::Midlight);
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        case 26: return palette.color(QPalette::Link);
        default: return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(TColor color) {
    if (color == clDefault || color == clNone) return {};
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) == 0xFF000000u) return SystemColor(static_cast<int>(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
    if (!color.isValid()) return clDefault;
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
                               (static_cast<std::uint32_t>(color.blue()) << 16));
}

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    qfont.setPointSizeF(font.Size > 0 ? font.Size : 9);
    qfont.setBold(font.Style & fsBold);
    qfont.setItalic(font.Style & fsItalic);
    qfont.setUnderline(font.Style & fsUnderline);
    qfont.setStrikeOut(font.Style & fsStrikeOut);
    if (font.Pitch == TFontPitch::Fixed) qfont.setFixedPitch(true);
    // Faces named in old settings (Windows faces) are not on this machine:
    // let fontconfig pick a Japanese face rather than a Latin-only one.
    qfont.setFamilies({ToQString(font.Name), QStringLiteral("Noto Sans CJK JP")});
    return qfont;
}

}  // namespace morivo
