/*
 * Draws the pages into an in-memory PDF, then draws them again onto a device that records which
 * characters each font drew, and corrects the PDF's text maps from that record. WritePdfFile draws
 * first and only then replaces the target file in one atomic write. If the PDF's structure defeats
 * the correction, the uncorrected PDF is returned instead of failing.
 */
#include "print/PdfOutput.h"

#include <QBuffer>
#include <QPdfWriter>
#include <exception>

#include "lib/AtomicFile.h"
#include "print/CalendarPrinter.h"
#include "print/DrawnText.h"
#include "print/PdfObjects.h"
#include "print/PdfTextMaps.h"

namespace morivo {

QByteArray DrawPdf(const QPageLayout& layout, int resolution, const QString& title, const TPageDrawer& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setResolution(resolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Morivo"));
    draw(writer, [&writer] { return writer.newPage(); });
    TTextRecordingDevice recorder(writer);
    // Only the recording matters on this pass, so page breaks just report success.
    draw(recorder, [] { return true; });
    try {
        return CorrectPdfTextMaps(buffer.data(), recorder.Text());
    } catch (const PdfStructureException& error) {
        // The pages are right; only searching and copying their text suffer.
        qWarning("PDF text maps left as written: %s", error.what());
        return buffer.data();
    }
}

void WritePdfFile(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                  const TPageDrawer& draw) {
    if (fileName.isEmpty()) throw PrintException("PDF の出力先ファイルが指定されていません．");
    // A drawing failure throws before the file is touched, so an existing file stays as it was.
    const QByteArray bytes = DrawPdf(layout, resolution, title, draw);
    try {
        WriteFileAtomically(fileName.toStdString(),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& error) {
        throw PrintException(std::string("PDF ファイルを書き込めませんでした: ") + error.what());
    }
}

}  // namespace morivo
