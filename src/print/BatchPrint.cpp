/*
 * Runs the print from the command line, without a window. RunBatchPrintCommand sets up a Qt
 * application that needs no display. RunBatchPrint loads the settings, then parses and checks the
 * parameters. Print opens the data file with its references, renders every month into PDF bytes in
 * memory, and only then writes the output. Each failure is reported through Fail as one line
 * starting "morivo: ", and the exit status is kBatchExportSucceeded or kBatchExportFailed.
 */
#include "print/BatchPrint.h"

#include <QGuiApplication>
#include <QByteArray>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "config/ConfigurationPath.h"
#include "config/ShippedFiles.h"
#include "core/exchange/BatchExport.h"
#include "core/exchange/BatchOutputFile.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/references/InaccessibleReference.h"
#include "print/CalendarPrinter.h"

namespace morivo {
namespace {

// Looked up among the program folder's shipped files through ShippedFilePath.
constexpr std::string_view kHolidaysFileName = "holidays.txt";
// Handed to PdfBytes as the resolution of the rendered pages.
constexpr int kPdfResolution = 1200;

// The names accepted after p=, each with the Qt page size it selects.
constexpr std::array<TBatchChoice<QPageSize::PageSizeId>, 7> kPaperNames{{
    {"A3", QPageSize::A3},
    {"A4", QPageSize::A4},
    {"A5", QPageSize::A5},
    {"B4", QPageSize::B4},
    {"B5", QPageSize::B5},
    {"Letter", QPageSize::Letter},
    {"Legal", QPageSize::Legal},
}};

constexpr std::array<TBatchChoice<QPageLayout::Orientation>, 2> kOrientationNames{{
    {"landscape", QPageLayout::Landscape},
    {"portrait", QPageLayout::Portrait},
}};

// Handles the two keys only the print knows; false tells the caller the key is neither of them.
// ReadBatchChoice is given the table, an error text and the field to fill.
bool ReadPrintKey(TPrintParam& params, std::string_view key, std::string_view value) {
    if (key == "p") ReadBatchChoice(params, kPaperNames, value, "Unsupported paper size: ", params.Paper);
    else if (key == "l") ReadBatchChoice(params, kOrientationNames, value, "Unsupported orientation: ", params.Orientation);
    else return false;
    return true;
}

// Returns the failure status, so a caller can report and return in one statement.
int Fail(std::ostream& errors, const std::string& message) {
    errors << "morivo: " << message << '\n';
    return kBatchExportFailed;
}

// substr with npos keeps all of a text that has no newline, so a reported message never spans
// lines.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The enabled references that could not be loaded: the pages lack their
// memos (data files) or their day names (modules), so the run fails.
std::vector<std::string> FailedReferencesOf(const TDocumentManager& manager) {
    std::vector<std::string> failures;
    for (int i = 0; i < manager.References().Count(); ++i) {
        const TDocumentReference& reference = manager.References().At(i);
        // A reference that failed to load is a TInaccessibleReference; disabled references are not
        // counted.
        if (!reference.Enabled() || !dynamic_cast<const TInaccessibleReference*>(&reference)) continue;
        failures.push_back("Failed to load a referenced file, left out of the print: " + reference.GetFileName() +
                           ": " + FirstLine(reference.Status));
    }
    return failures;
}

// The months to print, within the calendar's span; false when the range
// lies wholly outside it.
bool ClampToSpan(TDate& from, TDate& to) {
    // A reversed range is accepted: 2026-05 to 2026-02 prints February to May.
    if (to < from) std::swap(from, to);
    if (to < MinCalendarDate || from > MaxCalendarDate) return false;
    // A range that overlaps the span is cut to it; an end beyond MaxCalendarDate becomes
    // MaxCalendarDate.
    from = std::max(from, MinCalendarDate);
    to = std::min(to, MaxCalendarDate);
    return true;
}

int Print(const std::string& programFolder, const TCalendarConfiguration& settings, TPrintParam params,
          std::ostream& errors) {
    if (!ClampToSpan(params.FromDate, params.ToDate)) {
        return Fail(errors, "nothing printed: the range lies outside 1980..2099");
    }
    TDocumentManager manager(ShippedFilePath(programFolder, kHolidaysFileName));
    manager.SetConfiguration(&settings);
    // The load error may span lines; only its first line is shown.
    if (!manager.OpenFile(params.InputFile)) {
        return Fail(errors, "Failed to load a file: " + params.InputFile + ": " +
                                FirstLine(manager.MainDocument().LoadError()));
    }
    // Printing without the references the user asked for would pass for a
    // complete print.
    if (!manager.References().ReadError().empty()) {
        return Fail(errors, "Failed to print a file: " + params.InputFile + ": " +
                                FirstLine(manager.References().ReadError()));
    }
    TCalendarPrinter printer(manager, settings);
    printer.SetChoices(PrintChoicesFromSettings(settings));  // as the print dialog opens with them
    printer.FileName = params.InputFile;
    printer.FirstMonth = params.FromDate;
    printer.LastMonth = params.ToDate;
    // The to-do entries come from the loaded documents, gathered as the dialog gathers them.
    printer.TodoEntries = CollectPrintTodoEntries(manager);

    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageSize(QPageSize(params.Paper));
    device.setPageOrientation(params.Orientation);
    QByteArray pdf;
    try {
        // Rendered wholly into memory first, so a failure here leaves any existing output file
        // untouched.
        pdf = printer.PdfBytes(device.pageLayout(), kPdfResolution);
    } catch (const std::exception& error) {
        return Fail(errors, "Failed to print into " + params.OutputFile + ": " + FirstLine(error.what()));
    }
    try {
        const TLostMetadata lost = WriteBatchOutput(
            params.OutputFile, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        // Old metadata that could not be kept is only noted; it does not fail the run.
        if (!lost.Empty()) errors << "morivo: " << LostMetadataNote(params.OutputFile, lost) << '\n';
    } catch (const std::exception& error) {
        return Fail(errors, "Failed to write the output file: " + FirstLine(error.what()));
    }
    // The pages are written; what they lack fails the run.
    std::vector<std::string> omissions = FailedReferencesOf(manager);
    // A problem with the holidays file is an omission too.
    if (const auto& problem = manager.HolidayProblem()) omissions.push_back(HolidayProblemText(*problem));
    // Each omission becomes its own line. Fail's return value is ignored here; the line below sets
    // the status.
    for (const std::string& omission : omissions) Fail(errors, omission);
    return omissions.empty() ? kBatchExportSucceeded : kBatchExportFailed;
}

// Qt's own notes (a missing runtime folder, font substitutions) would break
// the rule of one line on the error stream for a failure and none else.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Every message but a fatal one is dropped.
    if (type == QtFatalMsg) std::cerr << "morivo: " << message.toStdString() << '\n';
}

// Set before the application exists, so that no display is needed.
void ChooseOffscreenPlatform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A platform the user has set is kept; only an unset or empty variable becomes offscreen.
    if (platform == nullptr || *platform == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

TPrintParam ParsePrintParams(std::string_view text, TDate today) {
    return ReadBatchParams<TPrintParam>(text, today, ReadPrintKey, TUnreadableDate::Error);
}

int RunBatchPrint(const std::string& programFolder, std::string_view parameterText, std::ostream& errors) {
    TCalendarConfiguration settings(DefaultConfigurationPath(programFolder));
    settings.Load();  // never saved by the batch run
    const TPrintParam params = ParsePrintParams(parameterText);
    if (params.HasError) return Fail(errors, "Failed to parse a parameter: " + params.ErrorMessage);
    if (params.InputFile.empty() || params.OutputFile.empty()) {
        return Fail(errors, "nothing printed: the print needs both i= (data file) and o= (output file)");
    }
    // Checked before the data file is opened, so a refused output is never written.
    if (const auto refusal = BatchOutputRefusal(params.OutputFile, params.InputFile)) return Fail(errors, *refusal);
    try {
        return Print(programFolder, settings, params, errors);
    } catch (const std::exception& error) {
        // An exception that escapes Print still ends as one line and a failure status.
        return Fail(errors, "Failed to print a file: " + params.InputFile + ": " + FirstLine(error.what()));
    }
}

int RunBatchPrintCommand(int argc, char** argv, std::string_view parameterText) {
    // The platform variable and the message handler must be in place before QGuiApplication is
    // built, because building it picks the platform and may already report.
    ChooseOffscreenPlatform();
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication application(argc, argv);
    return RunBatchPrint(ExecutableFolder(), parameterText, std::cerr);
}

}  // namespace morivo
