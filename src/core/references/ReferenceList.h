#pragma once
// The referenced files of the main document: other data files shown
// read-only beside it, rokuyo modules, and placeholders for files that could
// not be opened, in the order of the ".references" file beside the data
// file.
//
// The list owns the references and is the only one that changes them.  The
// merged view built over the enabled ones (the document manager's) points
// into them, so every change (adding, removing, switching one on or off,
// reading or reloading the list) ends by calling the owner's rebuild, in the
// same call: a question about a day right after a change sees it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lib/FileMetadata.h"

namespace morivo {

class TCalendarDocument;
class TDocumentReference;

class TReferenceList {
public:
    static constexpr std::string_view kMissingFileStatus = "ファイルが見つかりません";

    // `mainDocument` is never referenced itself, and relative lines are taken
    // from its folder; `rebuild` runs after every change.
    TReferenceList(const TCalendarDocument& mainDocument, std::function<void()> rebuild);
    ~TReferenceList();
    TReferenceList(const TReferenceList&) = delete;
    TReferenceList& operator=(const TReferenceList&) = delete;

    int Count() const { return static_cast<int>(references_.size()); }
    const TDocumentReference& At(int index) const;
    // For the owner's merged view, which registers the documents' items.
    TDocumentReference& At(int index);
    // Some reference has that file name (exact, letter case counts).
    bool IsReferenced(const std::string& name) const { return names_.contains(name); }

    // ---- changes; each rebuilds ----

    // Appends the reference a line names (path, optionally "|" and a
    // Boolean): a data file, a rokuyo module (".so" or ".dll"), or a
    // placeholder for a file that is missing or failed to load.  A relative
    // path is taken from the main document's folder.  False, and nothing
    // changed, for the main file, a file already referenced or a line that
    // names no file.
    bool Add(const std::string& line);
    // Removes and frees the reference.
    void Remove(int index);
    void Clear();
    // Switches the reference into or out of the merged view; a module
    // enabled for the first time is started then.
    void SetEnabled(int index, bool enabled);
    // Reads every reference again from its line (a module that failed gets
    // another chance).
    void Reload();
    // Replaces the references by those of the list beside the data file
    // (none for an empty name or a missing list).  When the list cannot be
    // read, ReadError tells why and the references count as none.
    void Read(const std::string& dataFileName);

    // Empty when the last Read could read the list (or found none); else a
    // Japanese message for the window to show.
    const std::string& ReadError() const { return readError_; }

    // Writes the list beside a named main document (deleting it when there
    // are no references); nothing for an untitled one, nor when the list
    // could not be read.  Throws when the file cannot be written; returns
    // what of the old list's metadata could not be kept.
    TLostMetadata Save() const;

    // ---- the ".references" file ----

    // The name of the reference list of a data file.
    static std::string ListFileName(const std::string& dataFileName);
    // The absolute folder of a data file; empty for an untitled document.
    static std::string FolderOfDataFile(const std::string& dataFileName);
    // A path of a reference line as a full path: a relative one is taken
    // from the data file's folder, never from the current folder; empty when
    // there is no folder to take it from.
    static std::string ResolvePath(const std::string& folder, const std::string& path);
    // Path before the first "|"; enabled unless the text after it reads as
    // a false Boolean.
    static void ParseLine(const std::string& line, std::string& path, bool& enabled);
    // The line that stands for the reference in the ".references" file.
    static std::string LineOf(const TDocumentReference& reference);

private:
    // Appends without rebuilding; false as for Add.
    bool AddIn(const std::string& folder, const std::string& line);
    void ClearQuietly();
    // The lines of the list file; none, with ReadError set, when it cannot be read.
    std::vector<std::string> ReadListLines(const std::string& path);
    std::vector<std::string> Lines() const;

    const TCalendarDocument& mainDocument_;
    std::function<void()> rebuild_;
    std::vector<std::unique_ptr<TDocumentReference>> references_;
    // The file names of references_, so that a long list is read in linear time.
    std::unordered_set<std::string> names_;
    std::string readError_;
};

}  // namespace morivo
