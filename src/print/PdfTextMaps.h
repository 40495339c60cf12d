#pragma once
// Corrects the text maps (ToUnicode) of a PDF file that the printer wrote.
//
// Qt's PDF writer maps every glyph back to the lowest code point that the
// font draws with it.  Japanese fonts draw 月 with the glyph of the radical
// ⽉ (U+2F49), 日 with that of ⽇ and many compatibility ideographs with the
// glyph of their unified form, so the text of a page would read back, be
// searched and copied with the wrong characters.  Knowing which characters
// were drawn in each font, each glyph is mapped back to the drawn character
// that uses it.  The pages' drawing is not touched.

#include <QByteArray>

#include "print/DrawnText.h"

namespace morivo {

// The file with corrected text maps (the same bytes when nothing needed a
// change).  Throws PdfStructureException for a file of another structure.
QByteArray CorrectPdfTextMaps(const QByteArray& pdf, const TDrawnText& drawn);

}  // namespace morivo
