#include "print/PdfOutput.h"

#include <QBuffer>
#include <QPdfWriter>
#include <exception>

#include "lib/AtomicFile.h"
#include "print/CalendarPrinter.h"

namespace morivo {

void WritePdfFile(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                  const std::function<void(QPagedPaintDevice&)>& draw) {
    if (fileName.isEmpty()) throw TPrintError("PDF の出力先ファイルが指定されていません．");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morivo"));
        draw(writer);
    }
    try {
        const QByteArray& bytes = buffer.data();
        WriteFileAtomically(fileName.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& error) {
        throw TPrintError(std::string("PDF ファイルを書き込めませんでした: ") + error.what());
    }
}

}  // namespace morivo
