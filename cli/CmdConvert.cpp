// vemora-cli convert [--old] IN OUT: loads IN and saves it as a current ".vmr".
#include "cli/CliSession.h"
#include "cli/Command.h"

namespace cli {
namespace {

int Run(const Args& args);
const Command kConvert{"convert", "convert [--old] IN OUT", Run};
const CommandRegistration registration(kConvert);

int Run(const Args& args) {
    const bool old = !args.empty() && args[0] == "--old";
    const Args files(args.begin() + (old ? 1 : 0), args.end());
    if (files.size() != 2) return UsageError(kConvert);
    Session session;
    if (!session.Load(files[0], old)) return kFileError;
    return session.Save(files[1]) ? kOk : kFileError;
}

} // namespace
} // namespace cli
