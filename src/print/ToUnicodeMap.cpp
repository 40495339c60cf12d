/*
 * Reads and writes the ToUnicode CMaps of PDF fonts, which map character codes back to text. Parse
 * collects the codespace ranges and expands every bfchar entry and bfrange range into a map from
 * raw code bytes to UTF-16 text. Write emits the code space as read and every entry as bfchar
 * lines in blocks. A parsed and rewritten map keeps each code's text, but its ranges come out as
 * single entries.
 */
#include "print/ToUnicodeMap.h"

#include "print/PdfObjects.h"

namespace morivo {
namespace {

constexpr int kEntriesPerBlock = 100;  // the CMap syntax allows at most 100 entries a block

QString Utf16BigEndian(const QByteArray& bytes) {
    QString text;
    // Bytes are paired big-endian into UTF-16 units, and an odd trailing byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        text.append(QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                                static_cast<unsigned char>(bytes[i + 1]))));
    }
    return text;
}

QByteArray Hex(const QByteArray& bytes) { return "<" + bytes.toHex().toUpper() + ">"; }

QByteArray HexUtf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        // Each UTF-16 unit is written high byte first, so a character beyond U+FFFF is written as
        // its two surrogate units.
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return Hex(bytes);
}

// The code after `code` of the same length (the last byte counts up, carrying).
QByteArray NextCode(QByteArray code) {
    for (qsizetype i = code.size() - 1; i >= 0; --i) {
        // The byte that did not wrap to zero stops the carry: <00FF> becomes <0100>, and <FFFF>
        // wraps to <0000>.
        code[i] = static_cast<char>(static_cast<unsigned char>(code[i]) + 1);
        if (code[i] != 0) break;
    }
    return code;
}

// The text after `text`: its last UTF-16 unit one up, as bfrange counts.
QString NextText(QString text) {
    // Only the last unit counts up, without carrying, so "6708" becomes "6709".
    if (!text.isEmpty()) text.back() = QChar(static_cast<char16_t>(text.back().unicode() + 1));
    return text;
}

bool IsKeyword(const TPdfValue& value, const char* keyword) {
    return value.Kind == TPdfValue::TKind::Keyword && value.Text == keyword;
}

}  // namespace

TToUnicodeMap TToUnicodeMap::Parse(const QByteArray& cmap) {
    TToUnicodeMap map;
    TPdfLexer lexer(cmap, 0, cmap.size());
    while (!lexer.AtEnd()) {
        const TPdfValue token = lexer.ReadValue();
        if (IsKeyword(token, "begincodespacerange")) {
            // Low and high bounds are read in pairs until the closing keyword.
            for (TPdfValue low = lexer.ReadValue(); !IsKeyword(low, "endcodespacerange"); low = lexer.ReadValue()) {
                map.CodeSpace.push_back({low.Text, lexer.ReadValue().Text});
            }
        } else if (IsKeyword(token, "beginbfchar")) {
            for (TPdfValue code = lexer.ReadValue(); !IsKeyword(code, "endbfchar"); code = lexer.ReadValue()) {
                // A later entry for the same code replaces an earlier one.
                map.Codes[code.Text] = Utf16BigEndian(lexer.ReadValue().Text);
            }
        } else if (IsKeyword(token, "beginbfrange")) {
            for (TPdfValue low = lexer.ReadValue(); !IsKeyword(low, "endbfrange"); low = lexer.ReadValue()) {
                const QByteArray high = lexer.ReadValue().Text;
                const TPdfValue target = lexer.ReadValue();
                // Codes of different lengths cannot be counted from one to the other.
                if (low.Text.size() != high.size()) throw PdfStructureException("bad bfrange");
                QByteArray code = low.Text;
                QString text = target.Kind == TPdfValue::TKind::String ? Utf16BigEndian(target.Text) : QString();
                // An array target gives one text per code and ends early when it runs out; a
                // string target counts up from its first text.
                for (std::size_t i = 0;; ++i) {
                    if (target.Kind == TPdfValue::TKind::Array) {
                        if (i >= target.Items.size()) break;
                        map.Codes[code] = Utf16BigEndian(target.Items[i].Text);
                    } else {
                        map.Codes[code] = text;
                        text = NextText(text);
                    }
                    // The count cap ends a range whose high code lies below its low one, which
                    // NextCode reaches only after wrapping around.
                    if (code == high || i > 0xFFFF) break;
                    code = NextCode(code);
                }
            }
        }
    }
    return map;
}

QByteArray TToUnicodeMap::Write() const {
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n";
    // The code space ranges go out as they were read.
    out += QByteArray::number(CodeSpace.size()) + " begincodespacerange\n";
    for (const TRange& range : CodeSpace) out += Hex(range.Low) + " " + Hex(range.High) + "\n";
    out += "endcodespacerange\n";
    auto entry = Codes.begin();
    while (entry != Codes.end()) {
        const auto left = static_cast<int>(std::distance(entry, Codes.end()));
        // Blocks hold at most 100 entries each, so 250 entries are written as blocks of 100, 100
        // and 50.
        const int count = std::min(left, kEntriesPerBlock);
        out += QByteArray::number(count) + " beginbfchar\n";
        // Entries are written in the map's iteration order, each as a hex code followed by its
        // UTF-16 text in hex.
        for (int i = 0; i < count; ++i, ++entry) out += Hex(entry->first) + " " + HexUtf16(entry->second) + "\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

}  // namespace morivo
