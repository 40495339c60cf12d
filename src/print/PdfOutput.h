#pragma once
// PDF files as the printer writes them: drawn into memory, their text maps
// corrected so that the text reads back as drawn, then the file is replaced
// as a whole (never left half-written when drawing or the disk fails).

#include <QPageLayout>
#include <QString>
#include <functional>

class QPaintDevice;

namespace morivo {

// Draws the pages on a device, calling `newPage` between two pages.
using TPageDrawer = std::function<void(QPaintDevice& device, const std::function<bool()>& newPage)>;

// Draws the pages with `draw` on a PDF device of that page layout and
// resolution and writes them into `fileName`.  The pages are drawn a second
// time on a device that records which characters each font drew.  Throws
// TPrintError.
void WritePdfFile(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                  const TPageDrawer& draw);

}  // namespace morivo
