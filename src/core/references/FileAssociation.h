#pragma once
// Makes Morivo the desktop's program for calendar data files, for the
// present user, the freedesktop.org way: a shared-mime-info package that
// defines the file type (by the ".cal" name and by the data file's first
// line), a desktop entry that opens such files with this program, the icon,
// and a default-application line in the user's mimeapps.list.
//
// Registering writes all of these or, when one cannot be written, puts back
// what was there before; unregistering removes exactly our files and only
// our own default-application entry, never another program's.

#include <string>
#include <string_view>

namespace morivo {

inline constexpr std::string_view kCalendarMimeType = "application/x-morivo-calendar";
inline constexpr std::string_view kDesktopEntryName = "morivo.desktop";

// The user's data and configuration folders of the XDG base directories.
struct TDesktopFolders {
    std::string DataHome;    // ~/.local/share unless $XDG_DATA_HOME
    std::string ConfigHome;  // ~/.config unless $XDG_CONFIG_HOME

    // From the environment; a relative or empty variable is ignored, as the
    // standard asks.
    static TDesktopFolders FromEnvironment();
};

// The texts of the files, for the program at `executablePath`.
std::string MimePackageXml();
std::string DesktopEntryText(std::string_view executablePath);

// mimeapps.list with `desktopId` as the default application of `mimeType`,
// in the "[Default Applications]" group (made when missing); every other
// line stays as it is.
std::string WithDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                   std::string_view desktopId);
// mimeapps.list without `desktopId` among the defaults of `mimeType`; the
// line goes when it named only us, and the lines of other types and other
// programs stay byte for byte.
std::string WithoutDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                      std::string_view desktopId);

class TFileAssociation {
public:
    explicit TFileAssociation(TDesktopFolders folders) : folders_(std::move(folders)) {}

    std::string MimePackagePath() const;
    std::string DesktopEntryPath() const;
    std::string IconPath() const;
    std::string MimeAppsPath() const;

    // Writes the four files and refreshes the desktop's databases when
    // their tools are installed.  Throws std::system_error when a file
    // cannot be written; then every file is as it was before.
    void Register(std::string_view executablePath, std::string_view iconSvg) const;
    // Removes our files and our default entry, then refreshes the
    // databases.  Throws std::system_error when a folder cannot be
    // changed; then nothing has been removed.
    void Unregister() const;

private:
    void RefreshDatabases() const;

    TDesktopFolders folders_;
};

}  // namespace morivo
