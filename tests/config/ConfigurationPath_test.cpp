#include "config/ConfigurationPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace morivo {
namespace {

// Sets an environment variable for the test's duration.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A writable folder of the executable is no reason to write there: the
// installed program run as root would leave /usr/bin/morivo.ini behind.
TEST(ConfigurationPath, TheUserFolderUnlessACopyBesideTheExecutableExists) {
    test::TempFolder home;
    test::TempFolder exeDir;
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", home.File("config").c_str());
    EXPECT_EQ(DefaultConfigurationPath(exeDir.Path()), home.File("config/morivo/morivo.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(home.File("config/morivo")));
    EXPECT_FALSE(std::filesystem::exists(exeDir.File("morivo.ini")));
    EXPECT_EQ(DefaultConfigurationPath(home.File("no-such-exe-folder")), home.File("config/morivo/morivo.ini"));
}

// A portable copy set up on purpose: a file, or a link (even one to
// /dev/null, which keeps the settings from being saved).
TEST(ConfigurationPath, ASettingsFileBesideTheExecutableIsUsedWhenItExists) {
    test::TempFolder home;
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", home.File("config").c_str());
    {
        test::TempFolder exeDir;
        test::WriteBytes(exeDir.File("morivo.ini"), "[General]\r\n");
        EXPECT_EQ(DefaultConfigurationPath(exeDir.Path()), exeDir.File("morivo.ini"));
    }
    {
        test::TempFolder exeDir;
        std::filesystem::create_symlink("/dev/null", exeDir.File("morivo.ini"));
        EXPECT_EQ(DefaultConfigurationPath(exeDir.Path()), exeDir.File("morivo.ini"));
    }
    EXPECT_FALSE(std::filesystem::exists(home.File("config/morivo")));
}

TEST(ConfigurationPath, UserFolderFallsBackToHomeConfig) {
    const struct {
        const char* xdgConfigHome;
    } cases[] = {{nullptr}, {""}, {"relative/path"}};
    for (const auto& c : cases) {
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        const ScopedEnvironment home("HOME", "/home/someone");
        EXPECT_EQ(UserConfigurationFolder(), "/home/someone/.config/morivo")
            << (c.xdgConfigHome ? c.xdgConfigHome : "unset");
    }
}

TEST(ConfigurationPath, ExecutableFolderHoldsThisTest) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::path(folder).is_absolute());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "morivo_config_tests"));
}

}  // namespace
}  // namespace morivo
