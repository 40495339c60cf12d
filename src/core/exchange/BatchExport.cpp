#include "core/exchange/BatchExport.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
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
    std::vector<std::string> Lines;
    std::string Failure;
    std::optional<std::string> Utf8Text = std::nullopt;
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

TBatchOutput ParseErrorOutput(std::string_view parameterText, const TExportParam& params) {
    return {{"ERROR: Failed to parse a parameter: " + std::string(parameterText), params.ErrorMessage},
            "Failed to parse a parameter: " + params.ErrorMessage};
}

TBatchOutput ExportErrorOutput(const std::string& inputFile, std::string_view message) {
    TBatchOutput output{{"ERROR: Failed to export a file: " + inputFile}, {}};
    std::vector<std::string> messageLines = SplitLines(message);
    output.Lines.insert(output.Lines.end(), messageLines.begin(), messageLines.end());
    output.Failure = "Failed to export a file: " + inputFile + ": " + FirstLine(message);
    return output;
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

TBatchOutput ExportOutput(const std::string& programFolder, const TCalendarConfiguration& settings,
                          const TExportParam& params) {
    const std::string holidaysPath = ShippedFilePath(programFolder, kHolidaysFileName);
    try {
        TDocumentManager manager(holidaysPath);
        manager.SetConfiguration(&settings);
        if (!manager.OpenFile(params.InputFile)) {
            return {{"ERROR: Failed to load a file: " + params.InputFile},
                    "Failed to load a file: " + params.InputFile + ": " +
                        FirstLine(manager.MainDocument().LoadError())};
        }
        // Exporting without the references the user asked for would pass
        // for a complete export.
        const std::string& referenceListError = manager.References().ReadError();
        if (!referenceListError.empty()) return ExportErrorOutput(params.InputFile, referenceListError);
        TBatchOutput output;
        if (params.FormatType == TExportFormat::ICalendar) {
            output.Utf8Text = ExportICalendar(manager, params.Flags, params.FromDate, params.ToDate);
        } else {
            Export(manager, params.DayFormat, params.FormatType, output.Lines, params.Flags, params.FromDate,
                   params.ToDate);
        }
        output.Omissions = FailedReferencesOf(manager, params.Flags);
        if (const auto& problem = manager.HolidayProblem()) output.Omissions.push_back(HolidayProblemText(*problem));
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
        const TLostMetadata lost =
            WriteBatchOutput(outputFile, output.Utf8Text ? *output.Utf8Text : EncodeCp932(JoinLinesCrLf(output.Lines)));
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

}  // namespace

int RunBatchExport(const std::string& programFolder, std::string_view parameterText, std::ostream& errors) {
    TCalendarConfiguration settings(DefaultConfigurationPath(programFolder));
    settings.Load();  // never saved by the batch run
    const TExportParam params = ParseExportParams(parameterText);
    if (params.InputFile.empty() || params.OutputFile.empty()) return Fail(errors, MissingFileMessage(params));
    if (const auto refusal = BatchOutputRefusal(params.OutputFile, params.InputFile)) return Fail(errors, *refusal);

    const TBatchOutput output =
        params.HasError ? ParseErrorOutput(parameterText, params) : ExportOutput(programFolder, settings, params);
    if (const auto writeFailure = WriteOutput(params.OutputFile, output, errors)) return Fail(errors, *writeFailure);
    if (!output.Failure.empty()) return Fail(errors, output.Failure);
    for (const std::string& omission : output.Omissions) Fail(errors, omission);
    return output.Omissions.empty() ? kBatchExportSucceeded : kBatchExportFailed;
}

int RunBatchExportCommand(std::string_view parameterText) {
    return RunBatchExport(ExecutableFolder(), parameterText, std::cerr);
}

}  // namespace morivo
