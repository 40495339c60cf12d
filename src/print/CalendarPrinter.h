#pragma once
// Prints a range of months, one month a page: an optional "yyyy年m月"
// caption, the weekday row, the weeks drawn by the screen's cell renderer
// with the print fonts, the grid lines, and an optional bottom area with the
// free memo and the todo list.
//
// Every page is drawn through one QPainter path in the device's own units,
// whether the device is a printer, a PDF file or the preview's pages.

#include <QFont>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "print/PrintLayout.h"
#include "print/PrintSpooler.h"
#include "ui/links/LinkHitMap.h"

class QByteArray;
class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;
class QRect;
class QWidget;

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;
class TPrintCellRenderer;
class TWrappedText;

// A printing failure, with a message for the user.
class PrintException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of the printed todo list.
struct TPrintTodoEntry {
    std::string Name;
    bool Checked = false;

    bool operator==(const TPrintTodoEntry&) const = default;
};

// The page layout a print is made with: the print dialog shows it, and
// the batch print takes it as the dialog last stored it in the settings.
struct TPrintChoices {
    // The ranges the print dialog offers.
    static constexpr int kMaxFreeMemoRatio = 50;
    static constexpr int kMaxTodoRatio = 100;
    static constexpr int kMinLineWidth = 1;
    static constexpr int kMaxLineWidth = 15;

    QFont CaptionFont;
    TPrintCaption CaptionPosition = TPrintCaption::TopCenter;
    int FreeMemoRatio = 0;
    int FreeMemoColumns = 1;
    int TodoRatio = 0;
    int LineWidth = 1;
    TColor LineColor = clBlack;
    bool TwoPart = false;
    bool AutoWeeks = true;
};

// The choices stored in the settings, each within the dialog's range.
TPrintChoices PrintChoicesFromSettings(const TCalendarConfiguration& configuration);

class TCalendarPrinter {
public:
    // Neither is owned.  The caption font starts as the settings' printed
    // caption font, the caption place as the settings say.
    TCalendarPrinter(TDocumentManager& manager, const TCalendarConfiguration& configuration);
    ~TCalendarPrinter();
    TCalendarPrinter(const TCalendarPrinter&) = delete;
    TCalendarPrinter& operator=(const TCalendarPrinter&) = delete;

    // ---- settings ----
    int FreeMemoRatio = 0;  // percent of the printable height; 0: no bottom area
    int TodoRatio = 0;      // percent of the content width
    std::string FileName;   // the data file; titles the job
    TDate FirstMonth;       // any day of the first and last month to print
    TDate LastMonth;
    bool AutoWeeks = true;  // 4..6 week rows as the month needs; else always 6
    int LineWidth = 1;      // grid lines and box frames, in tenths of a millimetre
    TColor LineColor = clBlack;
    bool TwoPart = false;   // the week in a left and a right half
    // The todo list's lines in panel order; the printer leaves out the done
    // ones when the settings hide them.
    std::vector<TPrintTodoEntry> TodoEntries;
    // Where pages for a printer go; not owned.
    TPrintSpooler* Spooler = &SystemPrintSpooler();

    // Takes every field of the choices.
    void SetChoices(const TPrintChoices& choices);
    // 1 or 2; anything else gives 1.
    void SetFreeMemoColumns(int columns);
    int FreeMemoColumns() const { return freeMemoColumns_; }
    void SetCaption(const QFont& font, TPrintCaption position);
    const QFont& CaptionFont() const { return captionFont_; }
    TPrintCaption CaptionPosition() const { return captionPosition_; }

    // One page per month from FirstMonth to LastMonth.
    int MonthCount() const;
    // The data file's name without its folder, then " - Morivo".
    std::string JobTitle() const;

    // ---- output ----

    // Prints every page into the printer's PDF file when it has one, else
    // on the printer through `Spooler`; either way as a PDF with text that
    // reads back as drawn, a file being written as a whole.  Throws
    // PrintException.
    void Print(QPrinter& printer);
    // The bytes of a PDF file of every page (text that reads back as drawn).
    QByteArray PdfBytes(const QPageLayout& layout, int resolution);
    // Draws every page on the device, a new page between two.  Throws
    // PrintException when the device cannot be painted on.
    void PrintPages(QPagedPaintDevice& device);
    // The same on any device, with `newPage` starting the next page.
    void PrintPages(QPaintDevice& device, const std::function<bool()>& newPage);
    // Shows the pages in a modal preview window on `printer`; its print
    // button prints anew through Print.  Throws PrintException for a failure
    // while previewing or printing from the preview.
    void ShowPreview(QPrinter& printer, QWidget* parent);

    // ---- pages (public for tests and the preview) ----

    // Sets the layout up for the painter's device.
    void PrepareLayout(QPainter& painter);
    // Page 1..MonthCount; any other number draws nothing.
    void DrawPage(QPainter& painter, int page);
    const TPageLayout& Layout() const { return layout_; }
    // Where the links of the last page drawn stand on it, in device units.
    const TLinkHitMap& PageLinks() const { return pageLinks_; }

private:
    // Draws every page through PrintPages (for the PDF output).
    std::function<void(QPaintDevice&, const std::function<bool()>&)> AllPages();
    TPageOptions PageOptions() const;
    // Device pixels of one tenth of a millimetre.
    int PageUnit() const { return layout_.Unit / 5; }
    void DrawCaption(QPainter& painter, TDate month) const;
    void DrawWeeks(QPainter& painter, const TMonthPage& page, int rows);
    void DrawGridLines(QPainter& painter, int rows) const;
    void DrawFrame(QPainter& painter, const QRect& box) const;
    void DrawFreeMemo(QPainter& painter, const QRect& box);
    void DrawTodoList(QPainter& painter, const QRect& box);
    void MarkClipped(QPainter& painter, const QRect& area);

    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    int freeMemoColumns_ = 1;
    QFont captionFont_;
    TPrintCaption captionPosition_;
    std::unique_ptr<TPrintCellRenderer> renderer_;  // made anew for every layout
    TPageLayout layout_;
    int captionLineHeight_ = 0;
    TLinkHitMap pageLinks_;
};

// The todo entries of the main document and then of every enabled
// referenced data file, in list order.
std::vector<TPrintTodoEntry> CollectPrintTodoEntries(const TDocumentManager& manager);

}  // namespace morivo
