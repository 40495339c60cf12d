/*
 * Runs a command-line export. It loads the settings and parses the parameter text, then refuses an
 * output path that names the data file, its reference list or any file that list names. It then
 * opens the data through a document manager and exports either CP932 lines or UTF-8 iCalendar
 * text. Each outcome that reaches the writing step is written to the output file, parse and export
 * errors included as ERROR lines, and a message goes to the error stream whenever the run fails.
 * RunBatchExport returns kBatchExportSucceeded or kBatchExportFailed.
 */
#include "core/BatchExport.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "config/ConfigurationPath.h"
#include "config/ShippedFiles.h"
#include "core/CalendarDocument.h"
#include "core/DocumentManager.h"
#include "core/Export.h"
#include "core/ExportParam.h"
#include "core/IcsExport.h"
#include "lib/AtomicFile.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr std::string_view kHolidaysFileName = "holidays.txt";

// What the run writes into the output file, and why it failed (empty when
// it did not).  The line forms and the error lines are CP932 lines; an
// iCalendar file is UTF-8 text, written as it is.
struct TBatchOutput {
    // Line forms fill Lines and leave Utf8Text empty. The iCalendar form fills Utf8Text, which
    // WriteOutput then writes instead of Lines.
    std::vector<std::string> Lines;
    // When this is non-empty, the run ends in failure even though the output file was written.
    std::string Failure;
    std::optional<std::string> Utf8Text = std::nullopt;
};

std::string FirstLine(std::string_view text) {
    // Only the first line of a multi-line message goes into the one-line message on the error
    // stream.
    const std::vector<std::string> lines = SplitLines(text);
    return lines.empty() ? std::string() : lines.front();
}

int Fail(std::ostream& errors, const std::string& message) {
    errors << "morivo: " << message << '\n';
    return kBatchExportFailed;
}

// The same file: one device and inode (hard links, symbolic links), or one
// path once "..", "." and links are resolved (a file not written yet).
bool IsSameFile(const std::string& first, const std::string& second) {
    // Both stat calls succeed only when both files exist, so a missing output file falls through
    // to the path comparison.
    struct stat firstStatus {};
    struct stat secondStatus {};
    if (::stat(first.c_str(), &firstStatus) == 0 && ::stat(second.c_str(), &secondStatus) == 0 &&
        firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino) {
        return true;
    }
    std::error_code firstError;
    std::error_code secondError;
    // weakly_canonical resolves the existing leading part of a path, so an output file not created
    // yet still compares equal to another spelling of the same path.
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, secondError);
    return !firstError && !secondError && firstPath == secondPath;
}

// The files that make up the data: the data file, its reference list and
// every file that list names (enabled or not).  Throws when the list
// exists but cannot be read.
std::vector<std::string> DataFilesOf(const std::string& dataFile) {
    // The reference list path is kept even when the list does not exist, so an output aimed at
    // that path is still refused.
    std::vector<std::string> files{dataFile, TDocumentManager::ReferenceListFileName(dataFile)};
    std::error_code error;
    if (!std::filesystem::exists(files.back(), error)) return files;
    for (const std::string& line : ReadTextFileLines(files.back())) {
        std::string path;
        bool enabled = true;
        TDocumentManager::ParseReferenceLine(line, path, enabled);
        // Lines from which ParseReferenceLine gives no path are skipped.
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

TBatchOutput ParseErrorOutput(std::string_view parameterText, const TExportParam& params) {
    // The output file gets the raw parameter text and the parser's message on two lines, while
    // Failure carries the message for the error stream.
    return {{"ERROR: Failed to parse a parameter: " + std::string(parameterText), params.ErrorMessage},
            "Failed to parse a parameter: " + params.ErrorMessage};
}

TBatchOutput ExportErrorOutput(const std::string& inputFile, std::string_view message) {
    // Every line of the message goes into the file, but only its first line goes into Failure.
    TBatchOutput output{{"ERROR: Failed to export a file: " + inputFile}, {}};
    std::vector<std::string> messageLines = SplitLines(message);
    output.Lines.insert(output.Lines.end(), messageLines.begin(), messageLines.end());
    output.Failure = "Failed to export a file: " + inputFile + ": " + FirstLine(message);
    return output;
}

TBatchOutput ExportOutput(const std::string& programFolder, const TCalendarConfiguration& settings,
                          const TExportParam& params) {
    const std::string holidaysPath = ShippedFilePath(programFolder, kHolidaysFileName);
    try {
        // Any exception thrown while loading or exporting becomes error output instead of escaping
        // the run.
        TDocumentManager manager(holidaysPath);
        // The manager is given the address of settings, which the caller keeps alive for the whole
        // of this call.
        manager.SetConfiguration(&settings);
        // On a load failure the file gets only the ERROR line, and the stream message carries the
        // first line of the document's load error.
        if (!manager.OpenFile(params.InputFile)) {
            return {{"ERROR: Failed to load a file: " + params.InputFile},
                    "Failed to load a file: " + params.InputFile + ": " +
                        FirstLine(manager.MainDocument().LoadError())};
        }
        // Exporting without the references the user asked for would pass
        // for a complete export.
        const std::string& referenceListError = manager.ReferenceListError();
        if (!referenceListError.empty()) return ExportErrorOutput(params.InputFile, referenceListError);
        TBatchOutput output;
        if (params.FormatType == TExportFormat::ICalendar) {
            output.Utf8Text = ExportICalendar(manager, params.Flags, params.FromDate, params.ToDate);
        } else {
            Export(manager, params.DayFormat, params.FormatType, output.Lines, params.Flags, params.FromDate,
                   params.ToDate);
        }
        return output;
    } catch (const std::exception& error) {
        return ExportErrorOutput(params.InputFile, error.what());
    }
}

std::string MissingFileMessage(const TExportParam& params) {
    const std::string nothingWritten = "nothing written: the export needs both i= (data file) and o= (output file)";
    // A parse error is reported along with the missing file, since without i= or o= there is no
    // file to hold the ERROR lines.
    if (params.HasError) return "Failed to parse a parameter: " + params.ErrorMessage + "; " + nothingWritten;
    return nothingWritten;
}

// Replaces the output file as a whole; the reason when it could not.
std::optional<std::string> WriteOutput(const std::string& outputFile, const TBatchOutput& output) {
    try {
        // iCalendar text is written as it is. Line forms may raise Cp932EncodeError, whose
        // Character() is named in the message.
        if (output.Utf8Text) WriteFileAtomically(outputFile, *output.Utf8Text);
        else WriteTextFileLines(outputFile, output.Lines);
        return std::nullopt;
    } catch (const Cp932EncodeError& error) {
        return "Failed to write the output file " + outputFile + ": the character " + error.Character() +
               " has no Shift-JIS (CP932) form";
    } catch (const std::exception& error) {
        return "Failed to write the output file: " + FirstLine(error.what());
    }
}

}  // namespace

// Gives a message when the output must not be written, and nothing when it may be. A reference
// list that cannot be read also stops the run instead of risking an overwrite.
std::optional<std::string> BatchOutputRefusal(const std::string& outputFile, const std::string& dataFile) {
    try {
        const std::vector<std::string> dataFiles = DataFilesOf(dataFile);
        const bool overData = std::any_of(dataFiles.begin(), dataFiles.end(), [&outputFile](const std::string& file) {
            return IsSameFile(outputFile, file);
        });
        if (!overData) return std::nullopt;
        return "Refused to write the output over the data file or one of its referenced files: " + outputFile;
    } catch (const std::exception& error) {
        return "Failed to read the reference list of " + dataFile + ": " + FirstLine(error.what());
    }
}

bool IsBatchExportArgument(std::string_view argument) {
    return argument.starts_with(kBatchExportPrefix);
}

int RunBatchExport(const std::string& programFolder, std::string_view parameterText, std::ostream& errors) {
    TCalendarConfiguration settings(DefaultConfigurationPath(programFolder));
    settings.Load();  // never saved by the batch run
    const TExportParam params = ParseExportParams(parameterText);
    // Without both files nothing is written, not even ERROR lines.
    if (params.InputFile.empty() || params.OutputFile.empty()) return Fail(errors, MissingFileMessage(params));
    // Checked before any ERROR lines are written, so even an error-only output never lands on the
    // data.
    if (const auto refusal = BatchOutputRefusal(params.OutputFile, params.InputFile)) return Fail(errors, *refusal);

    const TBatchOutput output =
        params.HasError ? ParseErrorOutput(parameterText, params) : ExportOutput(programFolder, settings, params);
    // A write failure is reported instead of the export's own failure, because the ERROR lines did
    // not reach the file either.
    if (const auto writeFailure = WriteOutput(params.OutputFile, output)) return Fail(errors, *writeFailure);
    // The file holds the ERROR lines, yet the run still counts as failed.
    if (!output.Failure.empty()) return Fail(errors, output.Failure);
    return kBatchExportSucceeded;
}

int RunBatchExportCommand(std::string_view argument) {
    // Drops kBatchExportPrefix.size() characters, then runs against the executable's folder with
    // messages going to standard error.
    return RunBatchExport(ExecutableFolder(), argument.substr(kBatchExportPrefix.size()), std::cerr);
}

}  // namespace morivo
