#pragma once
// The program's command line.  A first argument that begins with "-" names
// a switch of the table below or is refused: a typo such as "-exprot:", or
// a switch of a later version, must never be taken for a file to open.
// "--" ends the switches, so that "morivo -- -plan.cal" opens a file whose
// name begins with "-".  Anything else names the data file the window opens.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace morivo {

enum class TProgramCommand { Window, Export, Print, UnknownSwitch };

struct TSwitch {
    // A name ending in ":" takes its parameters right after it; any other
    // stands alone.
    std::string_view Name;
    TProgramCommand Command;
};

// Every switch the program knows; a new one goes here and nowhere else.
inline constexpr std::array<TSwitch, 2> kSwitches{{
    {"-export:", TProgramCommand::Export},
    {"-print:", TProgramCommand::Print},
}};
inline constexpr std::string_view kEndOfSwitches = "--";

struct TCommandLine {
    TProgramCommand Command = TProgramCommand::Window;
    std::string Parameters;  // a switch's text after its name
    std::string FileName;    // the window's data file; empty for none
    std::string Argument;    // the first argument as given
};

// The arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The line for the error stream that refuses an unknown switch and lists
// the known ones.
std::string UnknownSwitchMessage(std::string_view argument);

}  // namespace morivo
