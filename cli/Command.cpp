// The command table and what every command shares: messages, numbers, and
// running a command with its failures turned into exit codes.
#include "cli/Command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>

namespace cli {

namespace {
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}
} // namespace

CommandRegistration::CommandRegistration(const Command& command) { Registry().push_back(command); }

const std::vector<Command>& Commands() {
    std::sort(Registry().begin(), Registry().end(),
              [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    return Registry();
}

void Error(const std::string& message) { std::cerr << "vemora-cli: " << message << '\n'; }

std::optional<int> ParseNumber(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

int UsageError(const Command& command) {
    std::cerr << "usage: vemora-cli " << command.usage << '\n';
    return kUsage;
}

int WithOutputWritten(int exitCode) {
    std::cout.flush();
    if (exitCode == kOk && (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))) {
        Error("標準出力に書き込めません");
        return kFileError;
    }
    return exitCode;
}

namespace {

// The help of a command opens with its own usage line, as bad usage shows it.
class UsageFormatter : public CLI::Formatter {
public:
    explicit UsageFormatter(std::string usage) : m_usage(std::move(usage)) {}
    std::string make_usage(const CLI::App*, std::string) const override {
        return "usage: vemora-cli " + m_usage + "\n";
    }

private:
    std::string m_usage;
};

// The arguments parsed into the command and its run; nothing but what the
// parser says is wrong or the help reaches the user otherwise.
int ParseAndRun(const Command& command, const Args& args) {
    CLI::App app(std::string(), std::string("vemora-cli ") + command.name);
    app.formatter(std::make_shared<UsageFormatter>(command.usage));
    // Options begin with "-" on Windows as well: "/" begins a path there too.
    app.allow_windows_style_options(false);
    const std::unique_ptr<DeclaredCommand> declared = command.declared();
    declared->Declare(app);
    // Every option and flag counts once: a second "--page" is refused, not taken.
    for (CLI::Option* option : app.get_options()) option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    Args reversed(args.rbegin(), args.rend()); // the parser takes them from the back
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return kOk;
    } catch (const CLI::ParseError& e) {
        Error(e.what());
        return UsageError(command);
    }
    return declared->Run();
}

} // namespace

int RunCommand(const Command& command, const Args& args) {
    try {
        return WithOutputWritten(command.declared ? ParseAndRun(command, args) : command.run(args));
    } catch (const std::exception& e) {
        Error(e.what());
        return kFileError;
    }
}

} // namespace cli
