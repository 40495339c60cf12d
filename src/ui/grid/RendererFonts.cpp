#include "ui/grid/RendererFonts.h"

#include <QPaintDevice>
#include <stdexcept>

#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

QFont WithStyle(QFont font, TFontStyles style) {
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    font.setStrikeOut((style & fsStrikeOut) != 0);
    return font;
}

}  // namespace

TRendererFonts::TRendererFonts() {
    for (int slot = 0; slot < kRoleCount; ++slot) roles_[static_cast<std::size_t>(slot)].Slot = slot;
    for (int style = 0; style < kStyleCount; ++style) {
        styledText_[static_cast<std::size_t>(style)].Slot = kRoleCount + style;
    }
}

void TRendererFonts::Build(const TFontMap& map) {
    for (int role = 0; role < kRoleCount; ++role) {
        const TFont* font = map.GetFont(role);
        if (font == nullptr) throw std::logic_error("font map without a screen role");
        TRoleFont& target = roles_[static_cast<std::size_t>(role)];
        target.Font = ToQFont(*font);
        target.Color = font->Color;
    }
    const TRoleFont& text = roles_[fiText];
    for (int style = 0; style < kStyleCount; ++style) {
        TRoleFont& target = styledText_[static_cast<std::size_t>(style)];
        target.Font = WithStyle(text.Font, static_cast<TFontStyles>(style));
        target.Color = text.Color;
    }
    metrics_.clear();
    dpiX_ = dpiY_ = -1;
}

const TRoleFont& TRendererFonts::Role(TFontIndex role) const { return roles_.at(static_cast<std::size_t>(role)); }

const TRoleFont& TRendererFonts::StyledText(TFontStyles style) const {
    return styledText_[static_cast<std::size_t>(style & kAllFontStyles)];
}

void TRendererFonts::MeasureOn(const QPaintDevice* device) {
    const int dpiX = device != nullptr ? device->logicalDpiX() : 0;
    const int dpiY = device != nullptr ? device->logicalDpiY() : 0;
    if (!metrics_.empty() && dpiX == dpiX_ && dpiY == dpiY_) return;
    metrics_.clear();
    metrics_.reserve(kRoleCount + kStyleCount);
    const auto measure = [&](const TRoleFont& font) {
        metrics_.push_back(device != nullptr ? QFontMetrics(font.Font, device) : QFontMetrics(font.Font));
    };
    for (const TRoleFont& font : roles_) measure(font);
    for (const TRoleFont& font : styledText_) measure(font);
    dpiX_ = dpiX;
    dpiY_ = dpiY;
}

const QFontMetrics& TRendererFonts::Metrics(const TRoleFont& font) const {
    return metrics_.at(static_cast<std::size_t>(font.Slot));
}

}  // namespace morivo
