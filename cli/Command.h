// The commands of vemora-cli. Each command lives in a file of its own and
// registers itself with a static CommandRegistration.
//
// A command declares its arguments to the parser (a DeclaredCommand): each
// option and argument is named once, in Declare, bound to a member of the
// command, and the parser takes "--page 2" and "--page=2" alike, refuses
// what is missing, unknown or given twice, and answers "--help". A command
// that hands its arguments on as they are (render) takes them as Args.
#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace cli {

// Exit codes shared by every command.
enum ExitCode { kOk = 0, kFileError = 1, kUsage = 2 };

using Args = std::vector<std::string>; // the arguments after the command name

// A command whose arguments the parser reads: Declare binds them to the
// command's members, Run runs once they hold what was given.
class DeclaredCommand {
public:
    virtual ~DeclaredCommand() = default;
    virtual void Declare(CLI::App& app) = 0;
    virtual int Run() = 0;
};

// The maker of a DeclaredCommand for the command table: Declared<CFuel>.
template <class T>
std::unique_ptr<DeclaredCommand> Declared() {
    return std::make_unique<T>();
}

struct Command {
    const char* name;
    const char* usage; // one line, e.g. "dump [--old] FILE"
    // Exactly one of the two: a command that takes its arguments as given,
    // or one that declares them.
    int (*run)(const Args& args) = nullptr;
    std::unique_ptr<DeclaredCommand> (*declared)() = nullptr;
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
// Runs the command: a declared one once its arguments have been parsed (bad
// usage is told with the usage line and gives kUsage; "--help" prints the
// help on stdout). An exception it lets through is printed and gives
// kFileError.
int RunCommand(const Command& command, const Args& args);

// A whole decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(const std::string& text, int low = INT_MIN, int high = INT_MAX);

} // namespace cli
