/*
 * Builds a CUPS print job from the printer as Qt's print dialog set it up, and submits a PDF file
 * to that queue. PrinterChoices reads the dialog's settings, including the option pairs Qt keeps
 * on its CUPS engine. SpoolJob turns those choices into a queue name and an ordered option list.
 * SpoolPdf writes the PDF to a temporary file and hands it to a TPrintSpooler; the system one
 * submits it through cupsPrintFile.
 */
#include "print/PrintSpooler.h"

#include <QPrintEngine>
#include <QStringList>
#include <QTemporaryFile>
#include <cups/cups.h>

#include "print/CalendarPrinter.h"

namespace morivo {
namespace {

// Qt keeps the options of its print dialog's printer pages (name and value
// alternately) under this engine property of its CUPS engine.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::string SidesOf(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
        case QPrinter::DuplexAuto:
            // Automatic duplex binds portrait pages on the long edge and landscape pages on the
            // short one.
            return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
        case QPrinter::DuplexLongSide: return "two-sided-long-edge";
        case QPrinter::DuplexShortSide: return "two-sided-short-edge";
        case QPrinter::DuplexNone: break;
    }
    return "one-sided";
}

std::string PrinterFailure(const std::string& printer, const std::string& reason) {
    return "プリンタ \"" + printer + "\" への出力に失敗しました．" + (reason.empty() ? "" : " (" + reason + ")");
}

class TCupsSpooler : public TPrintSpooler {
public:
    void Submit(const TSpoolJob& job, const std::string& pdfFile) override {
        if (job.PrinterName.empty()) throw PrintException(PrinterFailure(job.PrinterName, "プリンタが選ばれていません"));
        cups_option_t* options = nullptr;
        int count = 0;
        for (const TSpoolOption& option : job.Options) {
            // cupsAddOption grows the array and returns the new count, and replaces an option
            // already of that name.
            count = cupsAddOption(option.Name.c_str(), option.Value.c_str(), count, &options);
        }
        const int jobId = cupsPrintFile(job.PrinterName.c_str(), pdfFile.c_str(), job.Title.c_str(), count, options);
        // The options are freed whether or not the job was accepted.
        cupsFreeOptions(count, options);
        // cupsPrintFile returns job id 0 on failure, and cupsLastErrorString describes that last
        // CUPS error.
        if (jobId == 0) throw PrintException(PrinterFailure(job.PrinterName, cupsLastErrorString()));
    }
};

}  // namespace

TPrinterChoices PrinterChoices(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    TPrinterChoices choices{printer.printerName().toStdString(),
                            layout.pageSize().key().toStdString(),
                            layout.orientation(),
                            printer.copyCount(),
                            printer.collateCopies(),
                            printer.duplex(),
                            {}};
    // The property is a flat list of names and values; the loop bound drops a trailing name
    // without a value.
    const QStringList dialogOptions = printer.printEngine()->property(kCupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2) {
        choices.DialogOptions.push_back({dialogOptions[i].toStdString(), dialogOptions[i + 1].toStdString()});
    }
    return choices;
}

TSpoolJob SpoolJob(const TPrinterChoices& choices, const std::string& title) {
    TSpoolJob job;
    // cupsPrintFile takes the queue only, so "office/draft" becomes "office", and a name without a
    // slash is kept whole.
    job.PrinterName = choices.PrinterName.substr(0, choices.PrinterName.find('/'));
    job.Title = title;
    job.Options.push_back({"media", choices.PaperName});
    // Copies and collation are sent only for more than one copy.
    if (choices.Copies > 1) {
        job.Options.push_back({"copies", std::to_string(choices.Copies)});
        if (choices.Collate) job.Options.push_back({"Collate", "True"});
    }
    job.Options.push_back({"sides", SidesOf(choices.Duplex, choices.Orientation)});
    if (choices.Orientation == QPageLayout::Landscape) job.Options.push_back({"landscape", ""});
    // The dialog's options come last, so through cupsAddOption's replacement they override any of
    // the same name set above.
    job.Options.insert(job.Options.end(), choices.DialogOptions.begin(), choices.DialogOptions.end());
    return job;
}

TPrintSpooler& SystemPrintSpooler() {
    // A function-local static, created on first use and shared by every caller.
    static TCupsSpooler spooler;
    return spooler;
}

void SpoolPdf(const QByteArray& pdf, const TSpoolJob& job, TPrintSpooler& spooler) {
    QTemporaryFile file;  // removed when this returns, also after a failure
    // The data is flushed and the file closed before submission, so the queue reads the complete
    // file by its name.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        throw PrintException(PrinterFailure(job.PrinterName, "印刷データを一時ファイルに書き込めません"));
    }
    file.close();
    spooler.Submit(job, file.fileName().toStdString());
}

}  // namespace morivo
