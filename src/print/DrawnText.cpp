/*
 * Finds a font's PostScript name in its name table, and records text through a paint engine that
 * ignores every drawing call but text items. Each text item is shaped again to learn, per font,
 * the characters it drew and its glyphs in first-drawn order. TTextRecordingDevice owns that
 * engine and answers size and resolution queries with the copied metrics of another device, so
 * pages laid out on it get that device's sizes; Text returns what was collected once painting is
 * done.
 */
#include "print/DrawnText.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QTextLayout>
#include <QtEndian>

namespace morivo {

// Walks the OpenType name table: the record count at byte 2, the string storage offset at byte 4,
// then 12-byte records from byte 6 (record 2 starts at byte 30). read16 returns -1 past the
// table's end, so a missing table gives a count of -1 and the loop never runs.
QByteArray PostScriptName(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    const auto read16 = [&table](qsizetype at) -> int {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
    };
    const int count = read16(2);
    const int strings = read16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        const int platform = read16(record);
        const int nameId = read16(record + 6);
        const int length = read16(record + 8);
        const int offset = read16(record + 10);
        // Records with another name id, or whose string would run past the table, are skipped and
        // the search goes on.
        if (nameId != 6 || length < 0 || offset < 0 || strings + offset + length > table.size()) continue;
        const QByteArray raw = table.mid(strings + offset, length);
        if (platform == 1) return raw;  // Macintosh: 8-bit
        if (platform == 0 || platform == 3) {  // Unicode, Windows: UTF-16 big-endian
            QByteArray name;
            // Keeps the low byte of each big-endian two-byte unit; a trailing odd byte is dropped.
            for (qsizetype at = 1; at < raw.size(); at += 2) name.append(raw[at]);
            return name;
        }
    }
    return {};
}

// Records every text item; draws nothing.
class TTextRecordingDevice::TEngine : public QPaintEngine {
public:
    TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}

    // The item is shaped anew to learn its glyphs and the fonts that drew
    // them (a character the font lacks comes from a fallback font).  Its
    // characters are counted to each of those fonts.
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        const QString text = item.text();
        // One line with no width limit holds the whole item, so glyphRuns covers all of its
        // characters, split by the font each run was shaped with.
        QTextLayout layout(text, item.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            TDrawnFont* font = Record(run.rawFont());
            if (font == nullptr) continue;
            // Every character of the item is counted to each run's font, not only the ones that
            // run drew.
            for (const char32_t c : text.toUcs4()) font->Characters.insert(c);
            std::set<quint32>& seen = seenGlyphs_[font];
            for (const quint32 glyph : run.glyphIndexes()) {
                // Glyph 0 is already first in GlyphOrder; set insertion succeeds only once, so
                // drawing glyphs 5, 9, 5 appends 5 and then 9.
                if (glyph != 0 && seen.insert(glyph).second) font->GlyphOrder.push_back(glyph);
            }
        }
    }

    TDrawnText text_;

private:
    // The record of the font, made on its first use; null for a font
    // without a PostScript name.
    TDrawnFont* Record(const QRawFont& raw) {
        // The map also caches empty names, so a font without a PostScript name has its name table
        // read only once.
        const QString key = raw.familyName() + QChar('\n') + raw.styleName();
        auto found = byKey_.find(key);
        if (found == byKey_.end()) found = byKey_.emplace(key, PostScriptName(raw)).first;
        if (found->second.isEmpty()) return nullptr;
        TDrawnFont& font = text_[found->second];
        if (!font.Font.isValid()) font.Font = raw;
        return &font;
    }

    std::map<QString, QByteArray> byKey_;  // family and style -> PostScript name
    std::map<const TDrawnFont*, std::set<quint32>> seenGlyphs_;
};

TTextRecordingDevice::TTextRecordingDevice(const QPaintDevice& like)
    : engine_(std::make_unique<TEngine>()), devType_(like.devType()),
      metrics_{{PdmWidth, like.width()},
               {PdmHeight, like.height()},
               {PdmWidthMM, like.widthMM()},
               {PdmHeightMM, like.heightMM()},
               {PdmNumColors, like.colorCount()},
               {PdmDepth, like.depth()},
               {PdmDpiX, like.logicalDpiX()},
               {PdmDpiY, like.logicalDpiY()},
               {PdmPhysicalDpiX, like.physicalDpiX()},
               {PdmPhysicalDpiY, like.physicalDpiY()},
               {PdmDevicePixelRatio, static_cast<int>(like.devicePixelRatio())},
               {PdmDevicePixelRatioScaled, static_cast<int>(like.devicePixelRatioF() * devicePixelRatioFScale())}} {}

TTextRecordingDevice::~TTextRecordingDevice() = default;

QPaintEngine* TTextRecordingDevice::paintEngine() const { return engine_.get(); }

const TDrawnText& TTextRecordingDevice::Text() const { return engine_->text_; }

// Metrics not copied in the constructor report 0.
int TTextRecordingDevice::metric(PaintDeviceMetric metric) const {
    const auto found = metrics_.find(metric);
    return found == metrics_.end() ? 0 : found->second;
}

}  // namespace morivo
