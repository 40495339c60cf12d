#pragma once
// PDF files as the printer writes them: drawn into memory, their text maps
// corrected so that the text reads back as drawn, then the file is replaced
// as a whole (never left half-written when drawing or the disk fails).

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPaintDevice;

namespace morivo {

// Draws the pages on a device, calling `newPage` between two pages.
using TPageDrawer = std::function<void(QPaintDevice& device, const std::function<bool()>& newPage)>;

// The PDF of the pages `draw` draws on a PDF device of that page layout and
// resolution.  The pages are drawn a second time on a device that records
// which characters each font drew, and the text maps are corrected from it.
QByteArray DrawPdf(const QPageLayout& layout, int resolution, const QString& title, const TPageDrawer& draw);

// DrawPdf written into `fileName`.  Throws PrintException.
void WritePdfFile(const QString& fileName, const QPageLayout& layout, int resolution, const QString& title,
                  const TPageDrawer& draw);

}  // namespace morivo
