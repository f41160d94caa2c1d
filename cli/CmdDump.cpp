// vemora-cli dump [--old] FILE: the whole document as JSON on stdout.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DocumentJson.h"

#include <iostream>

namespace cli {
namespace {

int Run(const Args& args);
const Command kDump{"dump", "dump [--old] FILE", Run};
const CommandRegistration registration(kDump);

int Run(const Args& args) {
    const bool old = !args.empty() && args[0] == "--old";
    if (args.size() != (old ? 2u : 1u)) return UsageError(kDump);
    Session session;
    if (!session.Load(args.back(), old)) return kFileError;
    std::cout << DocumentToJson(session.doc().records).dump(2) << '\n';
    return kOk;
}

} // namespace
} // namespace cli
