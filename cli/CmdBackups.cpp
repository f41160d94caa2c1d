// vemora-cli backups FILE.vmr: the generations the organiser kept of the
// document, newest first, one JSON object a line.
#include "cli/Command.h"
#include "model/GenerationSummary.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace cli {
namespace {

int Run(const Args& args);
const Command kBackups{"backups", "backups FILE.vmr", Run};
const CommandRegistration registration(kBackups);

nlohmann::json LineOf(const CGenerationSummary& summary) {
    nlohmann::json line{{"path", summary.generation.path},
                        {"time", backup::IsoTime(summary.generation.time)},
                        {"size", summary.generation.size}};
    if (const auto& counts = summary.counts) {
        line["titles"] = counts->titles;
        line["contacts"] = counts->contacts;
        line["timetables"] = counts->timetables;
        line["refuellings"] = counts->refuellings;
    } else {
        line["error"] = summary.problem;
    }
    return line;
}

int Run(const Args& args) {
    if (args.size() != 1) return UsageError(kBackups);
    const std::string root = backup::DefaultBackupRoot();
    if (root.empty()) {
        Error("ユーザーのデータ フォルダがわかりません（XDG_DATA_HOME も HOME もありません）");
        return kFileError;
    }
    for (const CGenerationSummary& summary : SummarizeGenerations(backup::CBackupStore(root), args[0]))
        // A name that is not UTF-8 shows with replacement characters rather than failing the list.
        std::cout << LineOf(summary).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return kOk;
}

} // namespace
} // namespace cli
