// vemora-cli: the command-line companion of the organiser.
#include "cli/Command.h"
#include "cli/SystemProcess.h"

#include <iostream>

namespace {
// The stream is a parameter because requested help goes to standard output and misuse to standard
// error.
void PrintUsage(std::ostream& out) {
    out << "usage: vemora-cli COMMAND [ARGS]\n"
           "       vemora-cli COMMAND --help\n"
           "       vemora-cli --version\n"
           "commands:\n";
    for (const cli::Command& c : cli::Commands()) out << "  " << c.usage << '\n';
}

int Usage() {
    PrintUsage(std::cerr);
    return cli::kUsage;
}
} // namespace

int main(int argc, char** argv) {
    cli::Args args = cli::ProgramArguments(argc, argv);
    if (args.empty()) return Usage();
    // A copy, since the erase below shifts the elements and a reference to the front would then no
    // longer name the command.
    const std::string name = args.front();
    if (name == "--help" || name == "-h") {
        PrintUsage(std::cout);
        return cli::WithOutputWritten(cli::kOk);
    }
    if (name == "--version") {
        std::cout << "vemora-cli " VEMORA_VERSION "\n";
        return cli::WithOutputWritten(cli::kOk);
    }
    // Leaves what follows the command: "render a --mode 0" passes on a, --mode and 0.
    args.erase(args.begin());
    for (const cli::Command& c : cli::Commands())
        if (name == c.name) return cli::RunCommand(c, args);
    return Usage();
}
