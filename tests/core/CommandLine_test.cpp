/*
 * Tests the command-line parser and the message given for an unknown switch. An argument starting
 * with "-" must exactly match a known switch name with its colon, and the rest becomes Parameters.
 * Any other first argument becomes the file name, later arguments are ignored, and "--" makes the
 * next argument the file whatever it looks like. The refusal message must name every entry of
 * kSwitches and "--" on one line.
 */
#include "core/exchange/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morivo {
namespace {

using TArguments = std::vector<std::string>;

TEST(CommandLine, TheFirstArgumentNamesASwitchOrTheFile) {
    const struct {
        TArguments Arguments;
        TProgramCommand Command;
        std::string Parameters;
        std::string FileName;
    } cases[] = {
        {{}, TProgramCommand::Window, "", ""},
        {{"a.cal"}, TProgramCommand::Window, "", "a.cal"},
        {{"a.cal", "b.cal"}, TProgramCommand::Window, "", "a.cal"},
        {{"-export:i=a.cal,o=b.txt"}, TProgramCommand::Export, "i=a.cal,o=b.txt", ""},
        {{"-export:"}, TProgramCommand::Export, "", ""},
        {{"-print:i=a.cal,o=b.pdf"}, TProgramCommand::Print, "i=a.cal,o=b.pdf", ""},
        // Not beginning with "-": a file, however it looks.
        {{"x-export:i=a.cal"}, TProgramCommand::Window, "", "x-export:i=a.cal"},
        {{" -export:i=a.cal"}, TProgramCommand::Window, "", " -export:i=a.cal"},
        // Typos, switches of later versions, a lone dash: refused.
        {{"-exprot:i=a.cal"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"-Export:i=a.cal"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"--export:i=a.cal"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"-export"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"-sync:i=a.cal"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"-"}, TProgramCommand::UnknownSwitch, "", ""},
        {{"-a.cal"}, TProgramCommand::UnknownSwitch, "", ""},
        // "--" ends the switches.
        {{"--", "-a.cal"}, TProgramCommand::Window, "", "-a.cal"},
        {{"--", "-export:i=a.cal"}, TProgramCommand::Window, "", "-export:i=a.cal"},
        {{"--"}, TProgramCommand::Window, "", ""},
    };
    for (const auto& c : cases) {
        const TCommandLine line = ParseCommandLine(c.Arguments);
        // The printed argument list labels each failure, since the cases have no names.
        const std::string context = ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(line.Command, c.Command) << context;
        EXPECT_EQ(line.Parameters, c.Parameters) << context;
        EXPECT_EQ(line.FileName, c.FileName) << context;
    }
}

TEST(CommandLine, TheRefusalListsEveryKnownSwitch) {
    const std::string message = UnknownSwitchMessage("-exprot:i=a.cal");
    // The message starts by quoting the refused argument as given.
    EXPECT_TRUE(message.starts_with("morivo: unknown switch -exprot:i=a.cal")) << message;
    for (const TSwitch& option : kSwitches) EXPECT_NE(message.find(option.Name), std::string::npos) << option.Name;
    EXPECT_NE(message.find(" -- "), std::string::npos) << message;
    // The message is checked to stay on a single line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace morivo
