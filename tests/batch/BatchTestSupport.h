#pragma once
// Shared by the batch command tests: a copy of the program to run, and the
// check of a failed run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "DataFileTestSupport.h"

namespace morivo::test {

// A copy of the program with the holidays file and the window module beside
// it, made once for all tests: a settings file put into this folder is the
// one the program reads (a portable copy).
class TProgramCopy {
public:
    enum TModules { kWithWindowModule, kWithoutWindowModule };

    explicit TProgramCopy(TModules modules = kWithWindowModule) {
        std::filesystem::copy_file(MORIVO_EXECUTABLE, Executable());
        std::filesystem::copy_file(MORIVO_SHIPPED_DATA_DIR "/holidays.txt", folder_.File("holidays.txt"));
#ifdef MORIVO_WINDOW_MODULE
        const std::filesystem::path module(MORIVO_WINDOW_MODULE);
        if (modules == kWithWindowModule) std::filesystem::copy_file(module, folder_.File(module.filename().string()));
#else
        (void)modules;
#endif
    }
    const std::string& Folder() const { return folder_.Path(); }
    std::string Executable() const { return folder_.File("morivo"); }
    std::string SettingsFile() const { return folder_.File("morivo.ini"); }
    std::string HolidaysFile() const { return folder_.File("holidays.txt"); }

private:
    TTempFolder folder_;
};

// A run that failed: a non-zero status and one line on the error stream.
inline void ExpectBatchFailure(const TChildResult& result, const std::string& context) {
    EXPECT_TRUE(result.Exited) << context;
    EXPECT_NE(result.ExitStatus, 0) << context;
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << context << result.Errors;
    EXPECT_TRUE(result.Errors.starts_with("morivo: ")) << context << result.Errors;
}

}  // namespace morivo::test
