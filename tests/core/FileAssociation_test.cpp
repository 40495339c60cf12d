// Registering Morivo for calendar data files, checked against the desktop's
// own tools: shared-mime-info, xdg-utils (through File::MimeInfo's
// `mimetype`, which is what xdg-mime asks outside a desktop session) and
// desktop-file-utils, in a temporary home.

#include "core/references/FileAssociation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "../config/TempFolder.h"

namespace morivo {
namespace {

// kType is the library's own calendar MIME type, so every case and query below checks against the
// same value the code under test writes.
constexpr std::string_view kType = kCalendarMimeType;

// Reads a file's bytes whole. A file that cannot be opened gives an empty string, because the
// failed stream yields no characters.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// access with F_OK tests only that the path is there, not that it can be read.
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Each case is a mimeapps.list text before and after WithDefaultApplication. An empty file gets a
// new [Default Applications] group. A file holding only other groups gets the group appended after
// one blank line.
TEST(FileAssociation, DefaultApplicationLineIsAddedOrReplaced) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-morivo-calendar=morivo.desktop;\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\napplication/x-morivo-calendar=morivo.desktop;\n"},
        // Inserted after the group's last entry, before the blank line.
        {"[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added Associations]\nimage/png=eog.desktop;\n",
         "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-morivo-calendar=morivo.desktop;\n\n"
         "[Added Associations]\nimage/png=eog.desktop;\n"},
        // Our type's line, whoever it named, now names us.
        {"[Default Applications]\napplication/x-morivo-calendar=other.desktop;\ntext/plain=gedit.desktop;\n",
         "[Default Applications]\napplication/x-morivo-calendar=morivo.desktop;\ntext/plain=gedit.desktop;\n"},
    };
    // The before text is streamed on failure, so the failing case can be told apart.
    for (const auto& c : cases) {
        EXPECT_EQ(WithDefaultApplication(c.before, kType, kDesktopEntryName), c.after) << c.before;
    }
}

// WithoutDefaultApplication drops only morivo.desktop from the calendar type's line inside the
// default group. The cases check that other programs' entries for the type survive, and that our
// entries for other types or in other groups survive too.
TEST(FileAssociation, OnlyOurOwnDefaultEntryIsRemoved) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-morivo-calendar=morivo.desktop;\n",
         "[Default Applications]\ntext/plain=gedit.desktop;\n"},
        // Another program's default for our type, alone or before us.
        {"[Default Applications]\napplication/x-morivo-calendar=other.desktop;\n",
         "[Default Applications]\napplication/x-morivo-calendar=other.desktop;\n"},
        {"[Default Applications]\napplication/x-morivo-calendar=other.desktop;morivo.desktop;\n",
         "[Default Applications]\napplication/x-morivo-calendar=other.desktop;\n"},
        // Us as the default of another type, and outside the default group.
        {"[Default Applications]\ntext/plain=morivo.desktop;\n[Added Associations]\n"
         "application/x-morivo-calendar=morivo.desktop;\n",
         "[Default Applications]\ntext/plain=morivo.desktop;\n[Added Associations]\n"
         "application/x-morivo-calendar=morivo.desktop;\n"},
        // A file without a final line end stays as it was when nothing is ours.
        {"[Default Applications]\ntext/plain=gedit.desktop;", "[Default Applications]\ntext/plain=gedit.desktop;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutDefaultApplication(c.before, kType, kDesktopEntryName), c.after) << c.before;
    }
}

// The cases show the quoting DesktopEntryText applies. A plain path stays bare, and a space forces
// double quotes. A percent sign is doubled so it is not read as a field code. %f follows as the
// file argument.
TEST(FileAssociation, ExecKeyQuotesThePathAsTheDesktopReadsIt) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/morivo/bin/morivo", "Exec=/opt/morivo/bin/morivo %f\n"},
        {"/home/a b/morivo", "Exec=\"/home/a b/morivo\" %f\n"},
        {"/data/100%/morivo", "Exec=/data/100%%/morivo %f\n"},
        // Quoted, with $ and " escaped, and every backslash doubled again as
        // the file's string values ask.
        {"/x/$a\"b/m", "Exec=\"/x/\\\\$a\\\\\"b/m\" %f\n"},
    };
    // Only the Exec line is checked, by substring search, so the entry's other keys may change
    // without failing here.
    for (const auto& c : cases) {
        const std::string entry = DesktopEntryText(c.path);
        EXPECT_NE(entry.find(c.exec), std::string::npos) << entry;
    }
}

// ---- with the desktop's tools ----

class DesktopIntegration : public ::testing::Test {
protected:
    // A missing tool fails the test at once, rather than letting a query return an empty string
    // that reads as a wrong answer. Only the config folder is created; the data folder is left for
    // Register to deal with.
    void SetUp() override {
        for (const char* tool : {"xdg-mime", "mimetype", "update-mime-database", "desktop-file-validate"}) {
            ASSERT_EQ(Run(std::string("command -v ") + tool).status, 0)
                << tool << " is missing: scripts/install-deps.sh installs it";
        }
        folders_ = TDesktopFolders{home_.File("data"), home_.File("config")};
        std::filesystem::create_directories(folders_.ConfigHome);
    }

    // Status -1 stands for a popen failure or a command that did not exit normally, so it never
    // equals a real exit code.
    struct TResult {
        int status = -1;
        std::string output;
    };
    // A command in a plain environment: no desktop session, our home.
    TResult Run(const std::string& command) const {
        // env -i drops the runner's environment, so no desktop session variables reach the tools,
        // and stderr is merged into the output. The command sits inside single quotes for sh -c,
        // so commands given here must contain no single quote.
        const std::string line = "env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + home_.Path() +
                                 " XDG_DATA_HOME=" + folders_.DataHome + " XDG_CONFIG_HOME=" + folders_.ConfigHome +
                                 " sh -c '" + command + "' 2>&1";
        TResult result;
        FILE* pipe = ::popen(line.c_str(), "r");
        if (pipe == nullptr) return result;
        // fgets stops at each newline or when the 256-byte buffer is full. Appending the pieces in
        // order rebuilds the output unchanged.
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            result.output += buffer.data();
        }
        // pclose returns the wait status, decoded with WIFEXITED and WEXITSTATUS. Trailing
        // newlines are then trimmed so a one-line answer such as a MIME type compares equal to the
        // bare string.
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        while (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
        return result;
    }
    // Only the output is kept, stderr included, so a tool error shows up as a mismatched answer
    // rather than as a status.
    std::string Query(const std::string& arguments) const { return Run("xdg-mime query " + arguments).output; }

    // The program the entry starts must exist for xdg-mime to name the entry.
    static std::string Executable() { return std::filesystem::canonical("/proc/self/exe").string(); }
    // The installed icon is compared against these shipped bytes after Register.
    static std::string Icon() { return ReadAll(MORIVO_SHIPPED_DATA_DIR "/morivo.svg"); }

    // The temporary home holds everything the tools see; folders_ points inside it and is set only
    // in SetUp.
    test::TempFolder home_;
    TDesktopFolders folders_;
};

TEST_F(DesktopIntegration, RegisterMakesTheTypeKnownAndUsOpenIt) {
    // An entry for another type that must survive both Register and Unregister byte for byte.
    const std::string otherDefaults = "[Default Applications]\ntext/plain=gedit.desktop;\n";
    test::WriteBytes(folders_.ConfigHome + "/mimeapps.list", otherDefaults);
    // Three files probe the installed MIME package. One is matched by its extension and one by its
    // first line alone. The third shares only the header's first word and must stay text/plain.
    test::WriteBytes(home_.File("plan.cal"), "MORIVO DATAFILE\r\n");
    test::WriteBytes(home_.File("schedule"), "MORIVO DATAFILE\r\n2024/05/10\r\n");
    test::WriteBytes(home_.File("notes.txt"), "MORIVO is a name\r\n");
    const TFileAssociation association(folders_);

    association.Register(Executable(), Icon());

    EXPECT_EQ(Query("filetype " + home_.File("plan.cal")), kType);
    EXPECT_EQ(Query("filetype " + home_.File("schedule")), kType);  // by its first line
    EXPECT_EQ(Query("filetype " + home_.File("notes.txt")), "text/plain");
    EXPECT_EQ(Query("default application/x-morivo-calendar"), kDesktopEntryName);
    // The entry must validate with exit status 0 and no "error" in the output; warnings are
    // allowed.
    const TResult validation = Run("desktop-file-validate " + association.DesktopEntryPath());
    EXPECT_EQ(validation.status, 0) << validation.output;
    EXPECT_EQ(validation.output.find("error"), std::string::npos) << validation.output;
    EXPECT_EQ(ReadAll(association.IconPath()), Icon());
    EXPECT_NE(ReadAll(association.MimeAppsPath()).find("text/plain=gedit.desktop;"), std::string::npos);

    // Afterwards the three installed files are gone and mimeapps.list is back to its exact earlier
    // text. The type has no default and is no longer recognised.
    association.Unregister();

    for (const std::string& path :
         {association.MimePackagePath(), association.DesktopEntryPath(), association.IconPath()}) {
        EXPECT_FALSE(Exists(path)) << path;
    }
    EXPECT_EQ(ReadAll(association.MimeAppsPath()), otherDefaults);
    EXPECT_EQ(Query("default application/x-morivo-calendar"), "");
    EXPECT_NE(Query("filetype " + home_.File("plan.cal")), kType);
}

// A second Register must replace the default line rather than add one. With no earlier
// mimeapps.list, the file holds only our group.
TEST_F(DesktopIntegration, RegisteringTwiceKeepsOneDefaultLine) {
    const TFileAssociation association(folders_);
    association.Register(Executable(), Icon());
    association.Register(Executable(), Icon());
    EXPECT_EQ(ReadAll(association.MimeAppsPath()),
              "[Default Applications]\napplication/x-morivo-calendar=morivo.desktop;\n");
}

// An older desktop entry is installed first and the config location is made unwritable. Register
// must throw std::system_error, keep the older entry, install neither the MIME package nor the
// icon, and leave the blocking file as it was.
TEST_F(DesktopIntegration, FailedRegisterLeavesEveryFileAsItWas) {
    const TFileAssociation association(folders_);
    std::filesystem::create_directories(folders_.DataHome + "/applications");
    test::WriteBytes(association.DesktopEntryPath(), "[Desktop Entry]\nName=older\n");
    // mimeapps.list cannot be written: its folder is a plain file.
    std::filesystem::remove_all(folders_.ConfigHome);
    test::WriteBytes(folders_.ConfigHome, "not a folder");

    EXPECT_THROW(association.Register(Executable(), Icon()), std::system_error);

    EXPECT_EQ(ReadAll(association.DesktopEntryPath()), "[Desktop Entry]\nName=older\n");
    EXPECT_FALSE(Exists(association.MimePackagePath()));
    EXPECT_FALSE(Exists(association.IconPath()));
    EXPECT_EQ(ReadAll(folders_.ConfigHome), "not a folder");
}

// The data folder path is a plain file, so nothing can be installed. Register must throw before
// any mimeapps.list is written.
TEST_F(DesktopIntegration, RegisterWithoutAUsableDataFolderFails) {
    test::WriteBytes(home_.File("data"), "");
    EXPECT_THROW(TFileAssociation(folders_).Register(Executable(), Icon()), std::system_error);
    EXPECT_FALSE(Exists(folders_.ConfigHome + "/mimeapps.list"));
}

TEST(DesktopFolders, FollowTheXdgVariablesWhenAbsolute) {
    // HOME is saved and put back at the end; the two XDG variables are unset at the end, not
    // restored. An unset data variable falls back to HOME plus .local/share, and a relative config
    // one to HOME plus .config.
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/user", 1);
    ::setenv("XDG_DATA_HOME", "/tmp/data", 1);
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    const TDesktopFolders folders = TDesktopFolders::FromEnvironment();
    EXPECT_EQ(folders.DataHome, "/tmp/data");
    EXPECT_EQ(folders.ConfigHome, "/home/user/.config");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(TDesktopFolders::FromEnvironment().DataHome, "/home/user/.local/share");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace morivo
