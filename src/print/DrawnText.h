#pragma once
// The characters drawn in each font while pages are painted, recorded by a
// paint device that draws nothing.  The PDF text maps are corrected from
// them: a PDF writer that maps a glyph back to the first character sharing
// it would otherwise report 月 as the radical ⽉.

#include <QPaintDevice>
#include <QRawFont>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace morivo {

// Per font, by its PostScript name: the font, the characters drawn in it,
// and its glyphs in the order they were first drawn (glyph 0 first): the
// order in which a PDF writer that builds the font's subset while drawing
// numbers them.
struct TDrawnFont {
    QRawFont Font;
    std::set<char32_t> Characters;
    std::vector<quint32> GlyphOrder{0};
};
using TDrawnText = std::map<QByteArray, TDrawnFont>;

// The PostScript name of a font (its name table's record 6), or empty.
QByteArray PostScriptName(const QRawFont& font);

// A device with the size and resolution of another, recording the text
// drawn on it.
class TTextRecordingDevice : public QPaintDevice {
public:
    explicit TTextRecordingDevice(const QPaintDevice& like);
    ~TTextRecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    int devType() const override { return devType_; }
    const TDrawnText& Text() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class TEngine;
    std::unique_ptr<TEngine> engine_;
    int devType_;
    std::map<PaintDeviceMetric, int> metrics_;
};

}  // namespace morivo
