// vemora-cli: the command-line companion of the organiser.
#include "cli/Command.h"
#include "cli/RulesOption.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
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

std::optional<calendar::RuleSet> TakeRulesOption(Args& args) {
    calendar::RuleSet rules = calendar::RuleSet::lawInForce;
    for (auto it = std::find(args.begin(), args.end(), "--rules"); it != args.end();
         it = std::find(it, args.end(), "--rules")) {
        const std::string value = it + 1 == args.end() ? std::string() : *(it + 1);
        if (value == "law") {
            rules = calendar::RuleSet::lawInForce;
        } else if (value == "2000") {
            rules = calendar::RuleSet::year2000;
        } else {
            Error("--rules must be law or 2000" + (value.empty() ? std::string() : ": " + value));
            return std::nullopt;
        }
        it = args.erase(it, it + 2);
    }
    return rules;
}

} // namespace cli

namespace {
// Output that never reached its file (a full disk, say) makes the run fail.
int WithOutputWritten(int exitCode) {
    std::cout.flush();
    if (exitCode == cli::kOk && (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))) {
        cli::Error("標準出力に書き込めません");
        return cli::kFileError;
    }
    return exitCode;
}

void PrintUsage(std::ostream& out) {
    out << "usage: vemora-cli COMMAND [ARGS]\ncommands:\n";
    for (const cli::Command& c : cli::Commands()) out << "  " << c.usage << '\n';
}

int Usage() {
    PrintUsage(std::cerr);
    return cli::kUsage;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintUsage(std::cout);
        return WithOutputWritten(cli::kOk);
    }
    const cli::Args args(argv + 2, argv + argc);
    for (const cli::Command& c : cli::Commands())
        if (name == c.name) {
            try {
                return WithOutputWritten(c.run(args));
            } catch (const std::exception& e) {
                cli::Error(e.what());
                return cli::kFileError;
            }
        }
    return Usage();
}
