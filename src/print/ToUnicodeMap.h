#pragma once
// A PDF font's text map (ToUnicode CMap): which characters each character
// code of the font stands for, read from and written back to the CMap's
// text.

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace morivo {

struct TToUnicodeMap {
    struct TRange {
        QByteArray Low;
        QByteArray High;
    };
    std::vector<TRange> CodeSpace;       // as read; codes are compared as bytes
    std::map<QByteArray, QString> Codes; // character code (bytes) -> text

    // Reads the bfchar and bfrange entries and the code space.  Throws
    // PdfStructureException for text that is not a CMap.
    static TToUnicodeMap Parse(const QByteArray& cmap);
    // The CMap text: the code space and one bfchar entry per code.
    QByteArray Write() const;
};

}  // namespace morivo
