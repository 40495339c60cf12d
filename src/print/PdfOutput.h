#pragma once
// PDF files as the printer writes them: drawn into memory, then the file is
// replaced as a whole (never left half-written when drawing or the disk
// fails).

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace morivo {

// Draws the pages with `draw` on a PDF device of that page layout and
// resolution and writes them into `fileName`.  Throws TPrintError.
void WritePdfFile(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                  const std::function<void(QPagedPaintDevice&)>& draw);

}  // namespace morivo
