#pragma once
// The fonts of the cell renderer, made once per role from a font map rather
// than per cell, and their metrics on the device being drawn on.

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <vector>

#include "config/Font.h"
#include "config/FontMap.h"
#include "lib/Color.h"

class QPaintDevice;

namespace morivo {

// A font made ready for drawing: the Qt font and the role's text colour.
struct TRoleFont {
    QFont Font;
    TColor Color = clBlack;
    int Slot = 0;  // index of its metrics in TRendererFonts
};

class TRendererFonts {
public:
    // The screen roles, fiText .. fiTodoView; a printer map answers them with
    // its print fonts.
    static constexpr int kRoleCount = kScreenFontCount;

    TRendererFonts();

    // Makes the fonts of every role, and of the memo font in every style that
    // a text attribute can give it.
    void Build(const TFontMap& map);

    // Role 0..kRoleCount - 1.
    const TRoleFont& Role(TFontIndex role) const;
    // The memo font (fiText) with the style bits `style` instead of its own.
    const TRoleFont& StyledText(TFontStyles style) const;

    // Measure on `device` from now on (the screen when it is null); the
    // metrics are made again only when its resolution differs from the last.
    void MeasureOn(const QPaintDevice* device);
    const QFontMetrics& Metrics(const TRoleFont& font) const;

private:
    static constexpr int kStyleCount = kAllFontStyles + 1;

    std::array<TRoleFont, kRoleCount> roles_;
    std::array<TRoleFont, kStyleCount> styledText_;
    std::vector<QFontMetrics> metrics_;  // by slot; empty until MeasureOn
    int dpiX_ = -1;                      // resolution the metrics were made for; 0 for the screen
    int dpiY_ = -1;
};

}  // namespace morivo
