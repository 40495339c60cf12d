#include "print/PdfTextMaps.h"

#include <QString>
#include <map>
#include <vector>

#include "print/PdfObjects.h"
#include "print/ToUnicodeMap.h"

namespace morivo {
namespace {

// A font name without the subset tag "ABCDEF+" the writer puts in front.
QByteArray WithoutSubsetTag(const QByteArray& name) {
    const qsizetype plus = name.indexOf('+');
    return plus == 6 ? name.mid(7) : name;
}

QString FromCodePoint(char32_t c) { return QString::fromUcs4(&c, 1); }

quint32 GlyphOf(const QRawFont& font, char32_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(FromCodePoint(c));
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

// Of several drawn characters sharing one glyph: one that is not itself a
// compatibility form (radicals, compatibility ideographs), else the lowest.
char32_t Preferred(const std::vector<char32_t>& candidates) {
    for (const char32_t c : candidates) {
        if (FromCodePoint(c).normalized(QString::NormalizationForm_KC) == FromCodePoint(c)) return c;
    }
    return candidates.front();
}

// Maps each glyph the font drew to the characters drawn with it.
std::map<quint32, std::vector<char32_t>> DrawnGlyphs(const TDrawnFont& font) {
    std::map<quint32, std::vector<char32_t>> glyphs;
    for (const char32_t c : font.Characters) {
        const quint32 glyph = GlyphOf(font.Font, c);
        if (glyph != 0) glyphs[glyph].push_back(c);
    }
    return glyphs;
}

// The code of the glyph numbered `index` in the font's subset: two bytes.
QByteArray CodeOf(std::size_t index) {
    const char bytes[2] = {static_cast<char>(index >> 8 & 0xFF), static_cast<char>(index & 0xFF)};
    return QByteArray(bytes, 2);
}

// Whether the glyph order recorded while drawing numbers the glyphs as the
// writer did: every code the writer mapped to one character stands for that
// character's glyph at the code's place in the order.
bool OrderMatchesTheWriter(const TToUnicodeMap& map, const TDrawnFont& font) {
    if (map.Codes.empty() || font.GlyphOrder.size() > 0x10000) return false;
    for (const auto& [code, text] : map.Codes) {
        const QList<uint> codePoints = text.toUcs4();
        if (code.size() != 2 || codePoints.size() != 1) return false;
        const std::size_t index = static_cast<quint8>(code[0]) << 8 | static_cast<quint8>(code[1]);
        if (index >= font.GlyphOrder.size() || font.GlyphOrder[index] != GlyphOf(font.Font, codePoints.front())) {
            return false;
        }
    }
    return true;
}

// Gives the glyphs the writer left without an entry (it maps characters
// up to U+FFFF only, so 𠮷 would read back as nothing) the drawn character,
// when the drawing order is known to number the glyphs as the writer did.
bool AddMissingCodes(TToUnicodeMap& map, const TDrawnFont& font,
                     const std::map<quint32, std::vector<char32_t>>& drawn) {
    if (!OrderMatchesTheWriter(map, font)) return false;
    bool changed = false;
    for (std::size_t index = 1; index < font.GlyphOrder.size(); ++index) {
        const auto candidates = drawn.find(font.GlyphOrder[index]);
        if (candidates == drawn.end() || map.Codes.count(CodeOf(index)) != 0) continue;
        map.Codes[CodeOf(index)] = FromCodePoint(Preferred(candidates->second));
        changed = true;
    }
    return changed;
}

// Corrects the map of one font; true when something changed.
bool CorrectMap(TToUnicodeMap& map, const TDrawnFont& font) {
    const std::map<quint32, std::vector<char32_t>> drawn = DrawnGlyphs(font);
    bool changed = AddMissingCodes(map, font, drawn);
    for (auto& [code, text] : map.Codes) {
        const QList<uint> codePoints = text.toUcs4();
        if (codePoints.size() != 1) continue;
        const auto candidates = drawn.find(GlyphOf(font.Font, codePoints.front()));
        if (candidates == drawn.end()) continue;
        const std::vector<char32_t>& characters = candidates->second;
        if (std::find(characters.begin(), characters.end(), codePoints.front()) != characters.end()) continue;
        text = FromCodePoint(Preferred(characters));
        changed = true;
    }
    return changed;
}

}  // namespace

QByteArray CorrectPdfTextMaps(const QByteArray& pdf, const TDrawnText& drawn) {
    TPdfFile file(pdf);
    bool changed = false;
    for (const int object : file.ObjectNumbers()) {
        const TPdfValue font = file.Value(object);
        if (font.Kind != TPdfValue::TKind::Dictionary || font["Type"].Text != "Font" ||
            font["Subtype"].Text != "Type0" || font["ToUnicode"].Kind != TPdfValue::TKind::Reference) {
            continue;
        }
        const auto recorded = drawn.find(WithoutSubsetTag(font["BaseFont"].Text));
        const int mapObject = font["ToUnicode"].Object;
        // A compressed map would need decoding; the writer stores them plain.
        if (recorded == drawn.end() || file.Value(mapObject)["Filter"].Kind != TPdfValue::TKind::Null) continue;
        TToUnicodeMap map = TToUnicodeMap::Parse(file.StreamData(mapObject));
        if (!CorrectMap(map, recorded->second)) continue;
        const QByteArray text = map.Write();
        file.ReplaceStream(mapObject, "<< /Length " + QByteArray::number(text.size()) + " >>", text);
        changed = true;
    }
    return changed ? file.Write() : pdf;
}

}  // namespace morivo
