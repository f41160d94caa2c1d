// The commands of vemora-cli. Each command lives in a file of its own and
// registers itself with a static CommandRegistration.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Exit codes shared by every command.
enum ExitCode { kOk = 0, kFileError = 1, kUsage = 2 };

using Args = std::vector<std::string>; // the arguments after the command name

struct Command {
    const char* name;
    const char* usage; // one line, e.g. "dump [--old] FILE"
    int (*run)(const Args& args);
};

struct CommandRegistration {
    explicit CommandRegistration(const Command& command);
};

const std::vector<Command>& Commands();

// Prints "vemora-cli: message" on stderr.
void Error(const std::string& message);
// Prints the usage line of the command on stderr and returns kUsage.
int UsageError(const Command& command);

// Checks that what the command printed reached stdout: exitCode, or kFileError
// after saying so.
int WithOutputWritten(int exitCode);
// Runs the command; an exception it lets through is printed and gives kFileError.
int RunCommand(const Command& command, const Args& args);

// A whole decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(const std::string& text, int low = INT_MIN, int high = INT_MAX);

} // namespace cli
