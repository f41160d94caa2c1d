// vemora-cli backups FILE.vmr: the generations the organiser kept of the
// document, newest first, one JSON object a line.
#include "cli/Command.h"
#include "model/GenerationSummary.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

namespace cli {
namespace {

struct Backups final : DeclaredCommand {
    std::string file;
    void Declare(CLI::App& app) override {
        app.add_option("FILE.vmr", file, "the document whose generations are listed")->required();
    }
    int Run() override;
};
const CommandRegistration registration({"backups", "backups FILE.vmr", nullptr, Declared<Backups>});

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

int Backups::Run() {
    const std::string root = backup::DefaultBackupRoot();
    if (root.empty()) {
        Error("ユーザーのデータ フォルダがわかりません（XDG_DATA_HOME も HOME もありません）");
        return kFileError;
    }
    for (const CGenerationSummary& summary : SummarizeGenerations(backup::CBackupStore(root), file))
        // A name that is not UTF-8 shows with replacement characters rather than failing the list.
        std::cout << LineOf(summary).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return kOk;
}

} // namespace
} // namespace cli
