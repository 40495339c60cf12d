/*
 * Reads only the first argument, plus the second after "--". An argument not starting with "-" is
 * the file name. Anything else is looked up in kSwitches, and its text after the switch name
 * becomes Parameters. UnknownSwitchMessage builds the refusal that lists every switch.
 */
#include "core/exchange/CommandLine.h"

#include <algorithm>

namespace morivo {
namespace {

// A name ending in ':' matches by prefix, so "-export:" accepts "-export:f=csv". Any other name
// must match the whole argument.
bool Names(const TSwitch& option, std::string_view argument) {
    return option.Name.ends_with(':') ? argument.starts_with(option.Name) : argument == option.Name;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    // No arguments leaves the Window command with an empty FileName.
    if (arguments.empty()) return line;
    line.Argument = arguments.front();
    if (line.Argument == kEndOfSwitches) {
        if (arguments.size() > 1) line.FileName = arguments[1];
        return line;
    }
    if (!line.Argument.starts_with('-')) {
        line.FileName = line.Argument;
        return line;
    }
    const auto known = std::find_if(kSwitches.begin(), kSwitches.end(),
                                    [&line](const TSwitch& option) { return Names(option, line.Argument); });
    if (known == kSwitches.end()) {
        line.Command = TProgramCommand::UnknownSwitch;
        return line;
    }
    line.Command = known->Command;
    // For example, "-export:f=csv" cuts off the 8 characters of "-export:" and leaves "f=csv".
    line.Parameters = line.Argument.substr(known->Name.size());
    return line;
}

std::string UnknownSwitchMessage(std::string_view argument) {
    std::string known;
    for (const TSwitch& option : kSwitches) {
        // Gives, for example, "-export:..., -print:..., " before the "--" hint.
        known += std::string(option.Name) + (option.Name.ends_with(':') ? "..." : "") + ", ";
    }
    return "morivo: unknown switch " + std::string(argument) + " (known switches: " + known +
           std::string(kEndOfSwitches) + " before a file name that begins with \"-\")";
}

}  // namespace morivo
