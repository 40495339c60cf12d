// Shipped files are found beside the executable first, else in the share
// folder of an installed program.

#include "config/ShippedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace morivo {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(ShippedFiles, BesideTheExecutableElseInTheInstalledShareFolder) {
    // <root>/bin/morivo with <root>/share/morivo beside bin, as installed.
    TempFolder root;
    const std::string bin = root.File("bin");
    const std::string share = root.File("share/morivo");
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    WriteBytes(bin + "/both.txt", "");
    WriteBytes(share + "/both.txt", "");
    WriteBytes(share + "/installed.txt", "");
    WriteBytes(bin + "/portable.txt", "");
    std::filesystem::create_directories(share + "/help");

    const struct {
        const char* Name;
        std::string Expected;
    } cases[] = {
        {"both.txt", bin + "/both.txt"},
        {"installed.txt", root.File("share/morivo/installed.txt")},
        {"portable.txt", bin + "/portable.txt"},
        {"help", root.File("share/morivo/help")},
        {"missing.txt", bin + "/missing.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShippedFilePath(bin, c.Name), c.Expected) << c.Name;
}

}  // namespace
}  // namespace morivo
