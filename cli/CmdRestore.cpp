// vemora-cli restore GENERATION OUT.vmr: writes a generation out as a
// document. What is not a document is refused; a file at OUT is kept as a
// generation of its own before it is replaced, as the organiser's save does.
#include "cli/Command.h"
#include "model/GenerationSummary.h"
#include "platform/FileIO.h"
#include "backup/SaveBackups.h"

#include <CLI/CLI.hpp>

#include <chrono>

namespace cli {
namespace {

struct Restore final : DeclaredCommand {
    std::string generation, out;
    void Declare(CLI::App& app) override {
        app.add_option("GENERATION", generation, "a generation that backups lists")->required();
        app.add_option("OUT.vmr", out, "the document to write")->required();
    }
    int Run() override;
};
const CommandRegistration registration({"restore", "restore GENERATION OUT.vmr", nullptr, Declared<Restore>});

int Restore::Run() {
    const std::string bytes = ReadWholeFile(generation);
    ReadDocumentBytes(bytes, generation); // throws for what is no document
    backup::CSaveBackups backups;
    backups.SetRoot(backup::DefaultBackupRoot());
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    if (const auto warning = backups.BeforeSave(out, bytes, now)) Error(*warning);
    WriteFileAtomically(out, bytes);
    return kOk;
}

} // namespace
} // namespace cli
