// vemora-cli restore GENERATION OUT.vmr: writes a generation out as a
// document. What is not a document is refused; a file at OUT is kept as a
// generation of its own before it is replaced, as the organiser's save does.
#include "cli/Command.h"
#include "model/GenerationSummary.h"
#include "platform/FileIO.h"
#include "backup/SaveBackups.h"

#include <chrono>

namespace cli {
namespace {

int Run(const Args& args);
const Command kRestore{"restore", "restore GENERATION OUT.vmr", Run};
const CommandRegistration registration(kRestore);

int Run(const Args& args) {
    if (args.size() != 2) return UsageError(kRestore);
    const std::string& generation = args[0];
    const std::string& out = args[1];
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
