#pragma once
// Printing on a system printer.  The pages go to the printer's queue as a
// PDF file this program drew and corrected (PdfOutput.h), not as the PDF
// that Qt's printer engine writes itself, whose text maps read some
// characters back as others (月 as the radical ⽉) wherever the printed text
// is extracted again: in the queue's PDF, a printer that files it, a search.
// The job carries what Qt's own engine would have passed to the queue.

#include <QByteArray>
#include <QPageLayout>
#include <QPrinter>
#include <string>
#include <vector>

namespace morivo {

struct TSpoolOption {
    std::string Name;
    std::string Value;

    bool operator==(const TSpoolOption&) const = default;
};

struct TSpoolJob {
    std::string PrinterName;  // the queue, without an instance ("queue/instance")
    std::string Title;
    std::vector<TSpoolOption> Options;
};

// What a job takes from the printer as the print dialog set it up.
struct TPrinterChoices {
    std::string PrinterName;  // "queue" or "queue/instance"
    std::string PaperName;    // the printer's name of the paper size
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    int Copies = 1;
    bool Collate = false;
    QPrinter::DuplexMode Duplex = QPrinter::DuplexNone;
    std::vector<TSpoolOption> DialogOptions;  // set on the dialog's own printer pages
};
TPrinterChoices PrinterChoices(const QPrinter& printer);

// The job for those choices: the queue, the paper, copies and their
// collation, two-sided printing, the orientation, then the dialog's options.
TSpoolJob SpoolJob(const TPrinterChoices& choices, const std::string& title);

class TPrintSpooler {
public:
    virtual ~TPrintSpooler() = default;
    // Hands the PDF file `pdfFile` to the job's queue; the file may be
    // removed once this returns.  Throws PrintException.
    virtual void Submit(const TSpoolJob& job, const std::string& pdfFile) = 0;
};

// The system's print queues (CUPS).
TPrintSpooler& SystemPrintSpooler();

// Writes `pdf` into a spool file of its own, submits it and removes it.
// Throws PrintException.
void SpoolPdf(const QByteArray& pdf, const TSpoolJob& job, TPrintSpooler& spooler);

}  // namespace morivo
