// vemora-cli: the command-line companion of the organiser.
#include "cli/Command.h"

#include <iostream>

namespace {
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
        return cli::WithOutputWritten(cli::kOk);
    }
    const cli::Args args(argv + 2, argv + argc);
    for (const cli::Command& c : cli::Commands())
        if (name == c.name) return cli::RunCommand(c, args);
    return Usage();
}
