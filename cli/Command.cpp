// The command table and what every command shares: messages, numbers, and
// running a command with its failures turned into exit codes.
#include "cli/Command.h"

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

int RunCommand(const Command& command, const Args& args) {
    try {
        return WithOutputWritten(command.run(args));
    } catch (const std::exception& e) {
        Error(e.what());
        return kFileError;
    }
}

} // namespace cli
