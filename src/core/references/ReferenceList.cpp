#include "core/references/ReferenceList.h"

#include <filesystem>
#include <stdexcept>

#include "core/document/CalendarDocument.h"
#include "core/references/InaccessibleReference.h"
#include "core/references/Rokuyo.h"
#include "lib/BooleanText.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr std::string_view kListSuffix = ".references";
constexpr char kFlagSeparator = '|';
constexpr std::string_view kDisabledSuffix = "|False";

std::string UnreadableListMessage(const std::string& path, const std::exception& error) {
    return "参照ファイルの一覧 \"" + path + "\" を読み取れませんでした．参照ファイルなしで開いています．\r\n" +
           error.what();
}

std::unique_ptr<TDocumentReference> Inaccessible(const std::string& path, std::string status) {
    return std::make_unique<TInaccessibleReference>(path, std::move(status));
}

std::unique_ptr<TDocumentReference> LoadReference(const std::string& path, bool enabled) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Inaccessible(path, std::string(TReferenceList::kMissingFileStatus));

    if (IsRokuyoModuleFileName(path)) {
        // A disabled module is not loaded: its code runs only when the user
        // wants its labels (SetEnabled starts it).
        auto module = std::make_unique<TRokuyo>(path);
        if (!enabled || module->Load()) return module;
        return Inaccessible(path, module->ErrorText());
    }

    auto document = std::make_unique<TCalendarDocument>();
    if (!document->LoadFromFile(path)) return Inaccessible(path, document->LoadError());
    return document;
}

// Starts an enabled module that is not loaded.  A module that failed once
// keeps its error until the references are reloaded, rather than being
// started again on every change.
void StartModule(TRokuyo& module) {
    if (module.IsLoaded() || !module.ErrorText().empty()) return;
    module.Status = module.Load() ? std::string() : module.ErrorText();
}

}  // namespace

TReferenceList::TReferenceList(const TCalendarDocument& mainDocument, std::function<void()> rebuild)
    : mainDocument_(mainDocument), rebuild_(std::move(rebuild)) {}

TReferenceList::~TReferenceList() = default;

const TDocumentReference& TReferenceList::At(int index) const {
    return *references_.at(static_cast<std::size_t>(index));
}

TDocumentReference& TReferenceList::At(int index) { return *references_.at(static_cast<std::size_t>(index)); }

// ---- changes ----

bool TReferenceList::Add(const std::string& line) {
    if (!AddIn(FolderOfDataFile(mainDocument_.GetFileName()), line)) return false;
    rebuild_();
    return true;
}

bool TReferenceList::AddIn(const std::string& folder, const std::string& line) {
    std::string written;
    bool enabled = true;
    ParseLine(line, written, enabled);
    const std::string path = ResolvePath(folder, written);
    if (path.empty() || path == mainDocument_.GetFileName() || IsReferenced(path)) return false;
    references_.push_back(LoadReference(path, enabled));
    references_.back()->enabled_ = enabled;
    names_.insert(path);
    return true;
}

void TReferenceList::Remove(int index) {
    const TDocumentReference& reference = At(index);
    names_.erase(reference.GetFileName());
    references_.erase(references_.begin() + index);
    rebuild_();
}

void TReferenceList::ClearQuietly() {
    names_.clear();
    references_.clear();
}

void TReferenceList::Clear() {
    ClearQuietly();
    rebuild_();
}

void TReferenceList::SetEnabled(int index, bool enabled) {
    TDocumentReference& reference = At(index);
    if (reference.enabled_ == enabled) return;
    reference.enabled_ = enabled;
    if (auto* module = dynamic_cast<TRokuyo*>(&reference); module && enabled) StartModule(*module);
    rebuild_();
}

std::vector<std::string> TReferenceList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(references_.size());
    for (const auto& reference : references_) lines.push_back(LineOf(*reference));
    return lines;
}

void TReferenceList::Reload() {
    const std::vector<std::string> lines = Lines();
    ClearQuietly();
    const std::string folder = FolderOfDataFile(mainDocument_.GetFileName());
    for (const std::string& line : lines) AddIn(folder, line);
    rebuild_();
}

void TReferenceList::Read(const std::string& dataFileName) {
    ClearQuietly();
    readError_.clear();
    std::vector<std::string> lines;
    if (!dataFileName.empty()) lines = ReadListLines(ListFileName(dataFileName));
    const std::string folder = FolderOfDataFile(dataFileName);
    for (const std::string& line : lines) AddIn(folder, line);
    rebuild_();
}

std::vector<std::string> TReferenceList::ReadListLines(const std::string& path) {
    std::error_code error;
    // A data file name near the length limit leaves no room for the list's
    // name: such a list cannot exist.
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found ||
        error == std::errc::filename_too_long)
        return {};
    try {
        return ReadTextFileLines(path);
    } catch (const std::exception& readError) {
        readError_ = UnreadableListMessage(path, readError);
        return {};
    }
}

TLostMetadata TReferenceList::Save() const {
    const std::string dataFileName = mainDocument_.GetFileName();
    // A list that could not be read names references this session never
    // saw: writing or deleting it would lose them.
    if (dataFileName.empty() || !readError_.empty()) return {};
    const std::string path = ListFileName(dataFileName);
    if (references_.empty()) {
        std::error_code ignored;  // a list that cannot be deleted is left behind
        std::filesystem::remove(path, ignored);
        return {};
    }
    return WriteTextFileLines(path, Lines());
}

// ---- the ".references" file ----

std::string TReferenceList::ListFileName(const std::string& dataFileName) {
    return dataFileName + std::string(kListSuffix);
}

std::string TReferenceList::FolderOfDataFile(const std::string& dataFileName) {
    if (dataFileName.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(dataFileName, error);
    return error ? std::string() : absolute.parent_path().string();
}

std::string TReferenceList::ResolvePath(const std::string& folder, const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    // Never the current folder: which module runs must not depend on where
    // the program was started.  Without a data file a relative line names
    // nothing.
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / path).lexically_normal().string();
}

void TReferenceList::ParseLine(const std::string& line, std::string& path, bool& enabled) {
    const std::size_t separator = line.find(kFlagSeparator);
    path = line.substr(0, separator);
    enabled = separator == std::string::npos || TextToBooleanDef(std::string_view(line).substr(separator + 1), true);
}

std::string TReferenceList::LineOf(const TDocumentReference& reference) {
    std::string line = reference.GetFileName();
    if (!reference.Enabled()) line += kDisabledSuffix;
    return line;
}

}  // namespace morivo
