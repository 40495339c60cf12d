/*
 * Registers and unregisters this program as the current user's handler of the calendar MIME type,
 * by writing and removing files under the XDG data and config folders. Register builds the file
 * texts with MimePackageXml, DesktopEntryText and WithDefaultApplication and writes them through a
 * TFileChanges, whose destructor puts back every earlier file unless Commit ran. Unregister first
 * works out the edited mimeapps.list and checks each affected folder for write access, and only
 * then rewrites the list and unlinks its three own files. Both end by running the optional
 * database tools through posix_spawnp.
 */
#include "core/references/FileAssociation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "lib/AtomicFile.h"

// The process environment, passed unchanged to each spawned tool.
extern char** environ;

namespace morivo {
namespace {

// Compared with trimmed lines, so surrounding spaces or a trailing CR still match, but a header
// spelt in other letter case does not.
constexpr std::string_view kDefaultGroup = "[Default Applications]";

// ---- the folders ----

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // With HOME unset the result is empty, so a fallback folder becomes rooted at "/", as in
    // "/.local/share".
    return home != nullptr ? home : "";
}

std::string XdgFolder(const char* variable, std::string_view fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // Only an absolute value is taken: with XDG_DATA_HOME="data" the result is still
    // "$HOME/.local/share".
    if (value != nullptr && value[0] == '/') return value;
    return HomeFolder() + "/" + std::string(fallbackUnderHome);
}

// ---- desktop entry quoting ----

// An argument of the Exec key: quoted when it holds a character the
// desktop's command line reads specially, with the characters that stay
// special inside quotes escaped; a percent sign doubled.
std::string ExecArgument(std::string_view argument) {
    // The escaped characters are all in kReserved too, so an escaped argument is always also
    // quoted. For example, "/opt/my app/morivo" becomes "\"/opt/my app/morivo\"", while "/a%b"
    // becomes "/a%%b" with no quotes.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view kEscapedInQuotes = "\"`$\\";
    std::string quoted;
    for (const char c : argument) {
        if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
        quoted += c;
        if (c == '%') quoted += '%';
    }
    if (argument.find_first_of(kReserved) == std::string_view::npos) return quoted;
    return "\"" + quoted + "\"";
}

// A value of a desktop entry key: backslashes and control characters
// escaped as the format's string type asks.
std::string DesktopStringValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// ---- mimeapps.list lines ----

std::string_view Trimmed(std::string_view text) {
    // Strips space, tab and CR, so lines of a CRLF file compare like LF lines; an all-blank line
    // gives an empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A final newline adds no empty line: "a\nb\n" gives {"a","b"}, while "a\n\n" gives {"a",""}, and
// empty text gives none.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every line gets a newline, so a file lacking its final newline gains one once it is rewritten.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Any line starting with '[' after trimming ends the current group, whatever its name.
bool IsGroupHeader(std::string_view line) { return Trimmed(line).starts_with('['); }

// A line without '=' has an empty key, so blank and comment lines never match a real MIME type.
std::string_view KeyOf(std::string_view line) {
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(0, equals));
}

// Calls `visit` with the index of every line inside a "[Default
// Applications]" group; stops when it answers true.
template <class Visit>
void ForEachDefaultLine(const std::vector<std::string>& lines, Visit visit) {
    // Lines before the first header belong to no group; a repeated default group is visited each
    // time it appears.
    bool inDefault = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsGroupHeader(lines[i])) {
            inDefault = Trimmed(lines[i]) == kDefaultGroup;
        } else if (inDefault && visit(i)) {
            return;
        }
    }
}

// The "<=" bound also reads the item after the last separator, and empty items are dropped:
// "a;;b;" gives {"a","b"}.
std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        const auto end = std::min(value.find(';', start), value.size());
        const std::string_view item = Trimmed(value.substr(start, end - start));
        if (!item.empty()) items.emplace_back(item);
        start = end + 1;
    }
    return items;
}

// ---- files ----

std::optional<std::string> ReadFileIfPresent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Any failure to open, not only absence, reads as "no file".
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ParentOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

void MakeFolders(const std::string& folder) {
    std::error_code error;
    // Uses the error_code overload, so an existing folder is no error and only a real failure
    // throws.
    std::filesystem::create_directories(folder, error);
    if (error) throw std::system_error(error, folder);
}

// The files a registration changes, each with what it held before, so that
// a failure part-way puts every one of them back.
class TFileChanges {
public:
    void Write(const std::string& path, std::string_view bytes) {
        // The old contents are recorded before the folder is made and the file written, so a throw
        // from either still leaves an entry to restore.
        changed_.push_back({path, ReadFileIfPresent(path)});
        MakeFolders(ParentOf(path));
        WriteFileAtomically(path, bytes);
    }
    // Empties the record so that the destructor restores nothing.
    void Commit() { changed_.clear(); }
    ~TFileChanges() {
        // Undone newest first, so a path written twice ends with its oldest recorded contents.
        for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) Restore(*it);
    }

private:
    struct TChange {
        std::string Path;
        std::optional<std::string> Before;
    };
    // Runs from the destructor, possibly while an exception unwinds; an exception escaping here
    // would terminate the program. Folders made by MakeFolders are left in place.
    static void Restore(const TChange& change) noexcept {
        try {
            if (change.Before) {
                WriteFileAtomically(change.Path, *change.Before);
            } else {
                ::unlink(change.Path.c_str());
            }
        } catch (...) {
            // The file was never replaced: its old contents are still there.
        }
    }
    std::vector<TChange> changed_;
};

// Replacing or unlinking a file needs write access to its folder, not to the file itself; throws
// with the errno of access().
void RequireWritableFolder(const std::string& path) {
    const std::string folder = ParentOf(path);
    if (::access(folder.c_str(), W_OK) != 0) throw std::system_error(errno, std::generic_category(), folder);
}

// Runs an optional tool to its end, quietly; a tool that is not installed
// is no failure.
void RunIfInstalled(const char* tool, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors are discarded; standard input is inherited.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program(tool);
    // posix_spawnp takes non-const char* arguments, hence the copies.
    std::string argumentCopy(argument);
    char* argv[] = {program.data(), argumentCopy.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH; a spawn failure skips the wait, and the tool's exit status is
    // ignored.
    if (posix_spawnp(&child, tool, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        // Retries when a signal interrupts the wait, so the tool has finished before the next
        // step.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

TDesktopFolders TDesktopFolders::FromEnvironment() {
    return TDesktopFolders{XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config")};
}

std::string MimePackageXml() {
    std::ostringstream xml;
    // The type is defined both by the "*.cal" glob and by a string match at offset 0, so content
    // can identify a file whatever its name.
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\""
        << kCalendarMimeType
        << "\">\n"
           "    <comment>Morivo schedule data</comment>\n"
           "    <comment xml:lang=\"ja\">Morivo スケジュールデータ</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <icon name=\"morivo\"/>\n"
           "    <glob pattern=\"*.cal\"/>\n"
           "    <magic priority=\"60\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"MORIVO DATAFILE\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
    return xml.str();
}

std::string DesktopEntryText(std::string_view executablePath) {
    std::ostringstream entry;
    entry << "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.0\n"
             "Name=Morivo\n"
             "GenericName=スケジュール帳\n"
             "Comment=日付メモ・期間予定・周期予定・TODO を書き込むスケジュール帳\n"
             "Icon=morivo\n"
             "Exec="
          << DesktopStringValue(ExecArgument(executablePath))
          << " %f\n"
             "Terminal=false\n"
             "Categories=Office;Calendar;\n"
             "MimeType="
          << kCalendarMimeType << ";\n";
    return entry.str();
}

std::string WithDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                   std::string_view desktopId) {
    // Only the first default group is edited; the header search stops at its first match.
    std::vector<std::string> lines = SplitLines(mimeapps);
    const std::string entry = std::string(mimeType) + "=" + std::string(desktopId) + ";";
    std::optional<std::size_t> header;
    std::optional<std::size_t> ours;
    std::size_t lastEntry = 0;
    for (std::size_t i = 0; i < lines.size() && !header; ++i) {
        if (Trimmed(lines[i]) == kDefaultGroup) header = i;
    }
    if (!header) {
        // Keeps a blank line between the last existing group and the new one, e.g. after "x=y;"
        // comes "", then the header, then the entry.
        if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
        lines.emplace_back(kDefaultGroup);
        lines.push_back(entry);
        return JoinLines(lines);
    }
    // Starting at the header means an empty group gets its entry right under the header.
    lastEntry = *header;
    // Stops at the next group or at our key. New entries go after the group's last non-blank line,
    // so blank lines before the next group stay below it.
    for (std::size_t i = *header + 1; i < lines.size() && !IsGroupHeader(lines[i]) && !ours; ++i) {
        if (KeyOf(lines[i]) == mimeType) ours = i;
        if (!Trimmed(lines[i]).empty()) lastEntry = i;
    }
    if (ours) {
        // The whole line is replaced, so other programs listed for this type are dropped:
        // "application/x-morivo-calendar=other.desktop;" becomes
        // "application/x-morivo-calendar=morivo.desktop;".
        lines[*ours] = entry;
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1), entry);
    }
    return JoinLines(lines);
}

std::string WithoutDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                      std::string_view desktopId) {
    std::vector<std::string> lines = SplitLines(mimeapps);
    std::vector<std::size_t> emptied;
    bool changed = false;
    // The visitor always answers false, so every matching line in every default group is handled.
    ForEachDefaultLine(lines, [&](std::size_t i) {
        if (KeyOf(lines[i]) != mimeType) return false;
        std::vector<std::string> applications = SplitList(lines[i].substr(lines[i].find('=') + 1));
        // std::erase removes every copy of the id; a line that does not name us stays untouched.
        if (std::erase(applications, std::string(desktopId)) == 0) return false;
        changed = true;
        if (applications.empty()) {
            emptied.push_back(i);
        } else {
            // The rebuilt line drops spaces and empty items:
            // "application/x-morivo-calendar=a.desktop; morivo.desktop;" becomes
            // "application/x-morivo-calendar=a.desktop;".
            std::string line = std::string(mimeType) + "=";
            for (const std::string& application : applications) line += application + ";";
            lines[i] = line;
        }
        return false;
    });
    // Unchanged input is returned byte for byte, without the newline JoinLines would add.
    if (!changed) return std::string(mimeapps);
    // Erasing from the back keeps the stored indices of earlier lines valid.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    return JoinLines(lines);
}

std::string TFileAssociation::MimePackagePath() const { return folders_.DataHome + "/mime/packages/morivo.xml"; }
std::string TFileAssociation::DesktopEntryPath() const {
    return folders_.DataHome + "/applications/" + std::string(kDesktopEntryName);
}
std::string TFileAssociation::IconPath() const {
    return folders_.DataHome + "/icons/hicolor/scalable/apps/morivo.svg";
}
std::string TFileAssociation::MimeAppsPath() const { return folders_.ConfigHome + "/mimeapps.list"; }

void TFileAssociation::Register(std::string_view executablePath, std::string_view iconSvg) const {
    // Read before any write, so the edit is based on the list as it was before registration.
    const std::string mimeapps = ReadFileIfPresent(MimeAppsPath()).value_or(std::string());
    TFileChanges changes;
    changes.Write(MimePackagePath(), MimePackageXml());
    changes.Write(IconPath(), iconSvg);
    changes.Write(DesktopEntryPath(), DesktopEntryText(executablePath));
    changes.Write(MimeAppsPath(), WithDefaultApplication(mimeapps, kCalendarMimeType, kDesktopEntryName));
    // Reached only when all four writes succeeded; a throw skips it and the refresh, and the
    // destructor restores the files.
    changes.Commit();
    RefreshDatabases();
}

void TFileAssociation::Unregister() const {
    const std::optional<std::string> mimeapps = ReadFileIfPresent(MimeAppsPath());
    const std::optional<std::string> withoutUs =
        mimeapps ? std::optional(WithoutDefaultApplication(*mimeapps, kCalendarMimeType, kDesktopEntryName))
                 : std::nullopt;
    // False when the list is missing or does not name us; then the list is neither checked nor
    // rewritten.
    const bool mimeappsChanges = withoutUs && *withoutUs != *mimeapps;
    const std::string ours[] = {MimePackagePath(), IconPath(), DesktopEntryPath()};
    // Every folder is checked before anything goes, so that a refusal
    // leaves the registration whole.
    if (mimeappsChanges) RequireWritableFolder(MimeAppsPath());
    for (const std::string& path : ours) {
        // Only folders of files that exist are checked, so already-missing files cannot block
        // unregistering.
        if (::access(path.c_str(), F_OK) == 0) RequireWritableFolder(path);
    }
    if (mimeappsChanges) WriteFileAtomically(MimeAppsPath(), *withoutUs);
    for (const std::string& path : ours) {
        // ENOENT is accepted, so a file that is already gone does not count as a failure.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            throw std::system_error(errno, std::generic_category(), path);
        }
    }
    RefreshDatabases();
}

void TFileAssociation::RefreshDatabases() const {
    // Each tool gets the folder under DataHome that holds the files written above.
    RunIfInstalled("update-mime-database", folders_.DataHome + "/mime");
    RunIfInstalled("update-desktop-database", folders_.DataHome + "/applications");
}

}  // namespace morivo
