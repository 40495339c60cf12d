#include "core/exchange/BatchExport.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "config/ConfigurationPath.h"
#include "config/ShippedFiles.h"
#include "core/exchange/BatchOutputFile.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/exchange/Export.h"
#include "core/exchange/ExportParam.h"
#include "core/exchange/IcsExport.h"
#include "core/references/InaccessibleReference.h"
#include "core/references/Rokuyo.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr std::string_view kHolidaysFileName = "holidays.txt";

// What the run writes into the output file, and why it failed (empty when
// it did not).  The line forms and the error lines are CP932 lines; an
// iCalendar file is UTF-8 text, written as it is.
struct TBatchOutput {
    TFileContent Content;
    std::string Failure;
    // What the export had to leave out (references that could not be
    // loaded, the public holidays), one English line each: the output is
    // written, and the run fails.
    std::vector<std::string> Omissions = {};
};

std::string FirstLine(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    return lines.empty() ? std::string() : lines.front();
}

int Fail(std::ostream& errors, const std::string& message) {
    errors << "morivo: " << message << '\n';
    return kBatchExportFailed;
}

// Thrown out of an export's content when the export itself failed, not its
// output: the output then gets the lines that say why.
struct TExportFailed {
    std::string Message;
};

TFileContent LinesContent(std::vector<std::string> lines) {
    return [lines = std::move(lines)](const TFilePieceWriter& put) { put(EncodeCp932(JoinLinesCrLf(lines))); };
}

// Runs the export while the output is written, so that no form is held
// whole: a line of the line forms, a component of an iCalendar file.
TFileContent ExportContent(TDocumentManager& manager, const TExportParam& params) {
    return [&manager, &params](const TFilePieceWriter& put) {
        // What writing the output throws is the output's failure, passed on
        // as it is.
        bool outputFailed = false;
        const auto asOutput = [&outputFailed](const auto& write) {
            try {
                write();
            } catch (...) {
                outputFailed = true;
                throw;
            }
        };
        const TICalendarPieceWriter putPiece = [&](std::string_view piece) { asOutput([&] { put(piece); }); };
        const TExportLineWriter writeLine = [&](std::string_view line) {
            asOutput([&] {
                put(EncodeCp932(line));
                put("\r\n");
            });
        };
        try {
            if (params.FormatType == TExportFormat::ICalendar)
                ExportICalendar(manager, params.Flags, params.FromDate, params.ToDate, putPiece);
            else
                Export(manager, params.DayFormat, params.FormatType, writeLine, params.Flags, params.FromDate,
                       params.ToDate);
        } catch (const std::exception& error) {
            if (outputFailed) throw;
            throw TExportFailed{error.what()};
        }
    };
}

TBatchOutput ParseErrorOutput(std::string_view parameterText, const TExportParam& params) {
    return {LinesContent({"ERROR: Failed to parse a parameter: " + std::string(parameterText), params.ErrorMessage}),
            "Failed to parse a parameter: " + params.ErrorMessage};
}

TBatchOutput ExportErrorOutput(const std::string& inputFile, std::string_view message) {
    std::vector<std::string> lines{"ERROR: Failed to export a file: " + inputFile};
    std::vector<std::string> messageLines = SplitLines(message);
    lines.insert(lines.end(), messageLines.begin(), messageLines.end());
    return {LinesContent(std::move(lines)), "Failed to export a file: " + inputFile + ": " + FirstLine(message)};
}

// The enabled references that could not be loaded and whose content the
// export asked for: only a run with R asks for references; modules (their
// day names are series labels) need A besides.
std::vector<std::string> FailedReferencesOf(const TDocumentManager& manager, TExportFlags flags) {
    std::vector<std::string> failures;
    if ((flags & ExportFlag::References) == 0) return failures;
    for (int i = 0; i < manager.References().Count(); ++i) {
        const TDocumentReference& reference = manager.References().At(i);
        if (!reference.Enabled() || !dynamic_cast<const TInaccessibleReference*>(&reference)) continue;
        const bool isModule = IsRokuyoModuleFileName(reference.GetFileName());
        if (isModule && (flags & ExportFlag::RangeSeriesTodo) == 0) continue;
        failures.push_back("Failed to load a referenced " + std::string(isModule ? "module" : "file") +
                           ", left out of the export: " + reference.GetFileName() + ": " + FirstLine(reference.Status));
    }
    return failures;
}

// The export of the data file, opened into `manager` for the content to
// run on while it is written; or the lines of why the file could not be.
TBatchOutput ExportOutput(const std::string& programFolder, const TCalendarConfiguration& settings,
                          const TExportParam& params, std::unique_ptr<TDocumentManager>& manager) {
    const std::string holidaysPath = ShippedFilePath(programFolder, kHolidaysFileName);
    try {
        manager = std::make_unique<TDocumentManager>(holidaysPath);
        manager->SetConfiguration(&settings);
        if (!manager->OpenFile(params.InputFile)) {
            return {LinesContent({"ERROR: Failed to load a file: " + params.InputFile}),
                    "Failed to load a file: " + params.InputFile + ": " +
                        FirstLine(manager->MainDocument().LoadError())};
        }
        // Exporting without the references the user asked for would pass
        // for a complete export.
        const std::string& referenceListError = manager->References().ReadError();
        if (!referenceListError.empty()) return ExportErrorOutput(params.InputFile, referenceListError);
        TBatchOutput output{ExportContent(*manager, params), {}, FailedReferencesOf(*manager, params.Flags)};
        if (const auto& problem = manager->HolidayProblem()) output.Omissions.push_back(HolidayProblemText(*problem));
        return output;
    } catch (const std::exception& error) {
        return ExportErrorOutput(params.InputFile, error.what());
    }
}

std::string MissingFileMessage(const TExportParam& params) {
    const std::string nothingWritten = "nothing written: the export needs both i= (data file) and o= (output file)";
    if (params.HasError) return "Failed to parse a parameter: " + params.ErrorMessage + "; " + nothingWritten;
    return nothingWritten;
}

// Writes the output; the reason when it could not.  A failed run's own
// message comes first: it is UTF-8 for the terminal, even when the output
// file, in CP932, cannot hold what the user typed.
std::optional<std::string> WriteOutput(const std::string& outputFile, const TBatchOutput& output,
                                       std::ostream& errors) {
    try {
        const TLostMetadata lost = WriteBatchOutput(outputFile, output.Content);
        if (!lost.Empty()) errors << "morivo: " << LostMetadataNote(outputFile, lost) << '\n';
        return std::nullopt;
    } catch (const Cp932EncodeException& error) {
        const std::string unwritable = "the character " + error.Character() + " has no Shift-JIS (CP932) form";
        if (!output.Failure.empty()) return output.Failure + " (nothing written to " + outputFile + ": " + unwritable + ")";
        return "Failed to write the output file " + outputFile + ": " + unwritable;
    } catch (const std::exception& error) {
        return "Failed to write the output file: " + FirstLine(error.what());
    }
}

// Writes the output and says how the run went.  An export that fails while
// it is written leaves the output as it was, and its error lines go there.
int Finish(const TExportParam& params, const TBatchOutput& output, std::ostream& errors) {
    std::optional<std::string> writeFailure;
    try {
        writeFailure = WriteOutput(params.OutputFile, output, errors);
    } catch (const TExportFailed& failed) {
        return Finish(params, ExportErrorOutput(params.InputFile, failed.Message), errors);
    }
    if (writeFailure) return Fail(errors, *writeFailure);
    if (!output.Failure.empty()) return Fail(errors, output.Failure);
    for (const std::string& omission : output.Omissions) Fail(errors, omission);
    return output.Omissions.empty() ? kBatchExportSucceeded : kBatchExportFailed;
}

}  // namespace

int RunBatchExport(const std::string& programFolder, std::string_view parameterText, std::ostream& errors) {
    TCalendarConfiguration settings(DefaultConfigurationPath(programFolder));
    settings.Load();  // never saved by the batch run
    const TExportParam params = ParseExportParams(parameterText);
    if (params.InputFile.empty() || params.OutputFile.empty()) return Fail(errors, MissingFileMessage(params));
    if (const auto refusal = BatchOutputRefusal(params.OutputFile, params.InputFile)) return Fail(errors, *refusal);

    std::unique_ptr<TDocumentManager> manager;  // the export's content runs on it while it is written
    const TBatchOutput output = params.HasError ? ParseErrorOutput(parameterText, params)
                                                : ExportOutput(programFolder, settings, params, manager);
    return Finish(params, output, errors);
}

int RunBatchExportCommand(std::string_view parameterText) {
    return RunBatchExport(ExecutableFolder(), parameterText, std::cerr);
}

}  // namespace morivo
