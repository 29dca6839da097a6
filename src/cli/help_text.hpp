#pragma once
// What rastrix-cli says about itself: the usage text, the help of each command and the version.

#include <string>
#include <string_view>
#include <vector>

namespace rastrix::cli {

struct CommandHelp {
    std::string_view name;
    std::vector<std::string_view> synopsis;  // the command's lines of the usage text
    std::vector<std::string_view> text;      // what it does, its arguments and options
};

// Every command, in the order of the usage text.
const std::vector<CommandHelp>& commandHelp();

// The help of one command, or nothing for a name that is no command.
const CommandHelp* helpFor(std::string_view command);

// The usage text: every command's synopsis, then the general calls.
std::string usageText();

// The help of one command as printed by `help COMMAND`.
std::string commandHelpText(const CommandHelp& help);

// "rastrix-cli 0.7.0": the program's name and the version of the build.
std::string versionLine();

}  // namespace rastrix::cli
