// vemora-cli fuel FILE --page P [--ref-price N]: the fuel list of a page as
// the list pane shows it, then the totals box and the head of every car of
// the page (TAB-separated, UTF-8).
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "fuel/NenpiList.h"
#include "fuel/NenpiTotals.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

struct Fuel final : DeclaredCommand {
    std::string file;
    int page = 0;
    int refPrice = 85; // the default of the reference-price setting
    void Declare(CLI::App& app) override {
        app.add_option("FILE", file, "the document")->required();
        app.add_option("--page", page, "the fuel page")->required();
        app.add_option("--ref-price", refPrice, "the reference price per litre (85 unless given)");
    }
    int Run() override;
};
const CommandRegistration registration({"fuel", "fuel FILE --page P [--ref-price N]", nullptr, Declared<Fuel>});

void PrintLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    std::printf("%s\n", line.c_str());
}

int Fuel::Run() {
    Session session;
    if (!session.Load(file)) return kFileError;
    CVemoraDoc& doc = session.doc();
    doc.view.s_nenpipage = page;
    doc.settings.refPrice = refPrice;

    fuel::CNenpiRowList list;
    fuel::FillNenpiList(list, doc);
    for (const fuel::CNenpiRow& row : list.rows())
        PrintLine({"row", row.texts.date.ToUtf8(), row.texts.yen.ToUtf8(), row.texts.ryou.ToUtf8(),
                   row.texts.kyori.ToUtf8(), std::to_string(row.icon)});
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page != doc.view.s_nenpipage) continue;
        const fuel::CNenpiTotalsTexts totals = fuel::FormatTotals(fuel::SumNenpiTotals(car));
        PrintLine({"totals", totals.efficiency.ToUtf8(), totals.distance.ToUtf8(), totals.cost.ToUtf8()});
        PrintLine({"name", car.carName.ToUtf8(), fuel::FuelTypeName(car.fuelType).ToUtf8()});
    }
    return kOk;
}

} // namespace
} // namespace cli
