// vemora-cli export FILE OUT: writes the text export of a ".vmr" file to OUT.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "model/TextExport.h"
#include "platform/FileIO.h"

namespace cli {
namespace {

int Run(const Args& args);
const Command kExport{"export", "export FILE OUT", Run};
const CommandRegistration registration(kExport);

int Run(const Args& args) {
    if (args.size() != 2) return UsageError(kExport);
    Session session;
    if (!session.Load(args[0])) return kFileError;
    try {
        WriteFileAtomically(args[1], FormatTextExport(session.doc()));
    } catch (const CFileException& e) {
        Error(e.what());
        return kFileError;
    }
    return kOk;
}

} // namespace
} // namespace cli
